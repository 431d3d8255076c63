/*
 * Answers two queries about a host window for the exports: the cursor position in the window's
 * client coordinates, bounded by the window's outer size, and whether any menu-bar item's text
 * contains a fixed substring. Both functions keep no state and only read through platform UI
 * calls.
 */
#include "routewell/window_link/window_queries.h"

#include <array>
#include <string_view>

#include "platform/ui/input_injection.h"
#include "platform/ui/menu.h"
#include "platform/ui/window_coordinates.h"
#include "platform/ui/window_geometry.h"

namespace routewell {

platform::gfx::Point MousePositionIn(PLATFORM_HWND window) {
  constexpr platform::gfx::Point kOutside{-1, -1};
  platform::gfx::Rect outer;
  platform::gfx::Point cursor;
  // If any of the three calls fails, the result is the outside marker. Only the rect's width and
  // height are used, so its screen origin does not matter.
  if (!platform::ui::GetWindowRect(window, &outer) || !platform::ui::GetCursorPos(&cursor) ||
      !platform::ui::ScreenToClient(window, &cursor)) {
    return kOutside;
  }
  // The bounds use >, so a cursor exactly at the outer width counts as inside: with an outer width
  // of 800, a client x of 800 is returned as it is.
  if (cursor.x < 0 || cursor.y < 0 || cursor.x > outer.width() || cursor.y > outer.height())
    return kOutside;
  return cursor;
}

bool HasCartocrateMenu(PLATFORM_HWND window) {
  const platform::ui::MenuHandle menu = platform::ui::GetMenu(window);
  if (menu == 0)
    return false;
  const int count = platform::ui::GetMenuItemCount(menu);
  // A count of zero or below runs no iterations, giving false.
  for (int position = 0; position < count; ++position) {
    std::array<char, 256> text{};  // item texts are read up to 255 characters
    const int length =
        platform::ui::GetMenuString(menu, static_cast<unsigned>(position), text.data(),
                                    static_cast<int>(text.size()), platform::ui::kMfByPosition);
    // The view covers only the length the call reported, so the rest of the zeroed buffer is
    // ignored. The test is a substring match, so an item such as "Cartocrate Tools" matches.
    if (std::string_view(text.data(), static_cast<size_t>(length)).find("Cartocra") !=
        std::string_view::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace routewell
