#include "tests/routewell/window_pixels.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/ui/client_dc.h"
#include "platform/ui/window_geometry.h"

namespace routewell_test {

using platform::gfx::Bitmap;
using platform::gfx::Rect;

platform::gfx::ColorRef Pattern(int x, int y, int seed) {
  return platform::gfx::Rgb(static_cast<uint8_t>(x * 7 + seed), static_cast<uint8_t>(y * 5),
                            static_cast<uint8_t>(77 + seed));
}

void PaintPattern(PLATFORM_HWND window, int seed) {
  Rect client;
  platform::ui::GetClientRect(window, &client);
  const platform::ui::ClientDc dc(window);
  for (int y = 0; y < client.height(); ++y) {
    for (int x = 0; x < client.width(); ++x)
      dc.get()->FillRect({x, y, x + 1, y + 1}, Pattern(x, y, seed));
  }
}

Bitmap ClientPixels(PLATFORM_HWND window) {
  Rect client;
  platform::ui::GetClientRect(window, &client);
  Bitmap copy = *Bitmap::Create(std::max(client.width(), 1), std::max(client.height(), 1), 24);
  const platform::ui::ClientDc dc(window);
  const platform::gfx::Point origin = dc.get()->origin();
  for (int y = 0; y < client.height(); ++y) {
    for (int x = 0; x < client.width(); ++x)
      copy.SetPixel(x, y, dc.get()->bitmap().GetPixel(origin.x + x, origin.y + y));
  }
  return copy;
}

int Differences(const Bitmap& a, const Bitmap& b, Rect* bounds) {
  int count = 0;
  Rect found{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.GetPixel(x, y) == b.GetPixel(x, y))
        continue;
      ++count;
      found = {std::min(found.left, x), std::min(found.top, y), std::max(found.right, x + 1),
               std::max(found.bottom, y + 1)};
    }
  }
  if (bounds != nullptr)
    *bounds = found;
  return count;
}

}  // namespace routewell_test
