/*
 * Measures and scales the active map's visible width through its altitude, and exports its view as
 * a GIF in the temporary folder. GetMapWidth switches the control to miles for its reading and
 * then restores the unit, so SetMapWidth can scale the altitude by the ratio of wanted to current
 * width. ExportMapImage first presses the standard toolbar button on older engines. It then tries
 * the clipboard copy and falls back to a saved web page whose map image is kept while its other
 * files are deleted.
 */
#include "routewell/engine/map_export.h"

#include <algorithm>
#include <cmath>

#include "platform/base/files.h"
#include "platform/com/variant.h"
#include "platform/gfx/image_file.h"
#include "platform/gfx/startup.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
#include "routewell/engine/engine_members.h"
#include "routewell/engine/engine_services.h"
#include "routewell/engine/engine_state.h"

namespace routewell {
namespace {

using platform::com::DispatchDriver;
using platform::com::Variant;

constexpr int32_t kMiles = 0;
constexpr double kMinimumWidth = 1;
constexpr double kMaximumWidth = 24000;

// Saves the bitmap that the engine copied to the clipboard as a GIF; nothing when the clipboard
// cannot be opened or holds no bitmap.
void SaveClipboardBitmap(const std::string& path) {
  if (!platform::ui::OpenClipboard(TheEngineState().host_window))
    return;
  if (const platform::gfx::Bitmap* bitmap =
          platform::ui::GetClipboardData(platform::ui::kCfBitmap)) {
    // Graphics support is started only around the save; the save's error text is discarded.
    const platform::gfx::ScopedGraphicsStartup graphics;
    std::string error;
    platform::gfx::SaveImageFile(*bitmap, path, &error);
  }
  platform::ui::CloseClipboard();
}

// Exports the view as a saved web page and keeps only its map image; its path.
std::string ExportWebPage(const DispatchDriver& map, const std::string& folder, int32_t height,
                          int32_t width) {
  const std::string page = folder + "\\mpmi.html";
  const DispatchDriver pages(map.GetObject(members::kMapSavedWebPages));
  const auto view = map.GetObject(members::kMapViewLocation);
  const DispatchDriver added(pages.CallObject(
      members::kAddWebPage,
      {Variant::Text(page), Variant::Object(view), Variant::Text(""), Variant::Bool(true),
       Variant::Bool(false), Variant::Bool(false), Variant::I4(width + 2), Variant::I4(height + 2),
       Variant::Bool(false), Variant::Bool(false), Variant::Bool(false), Variant::Bool(false)}));
  // Only image_map.gif of the export is kept; the page, the overview image and the page entry
  // added to the collection are removed.
  platform::DeleteFile(page);
  platform::DeleteFile(folder + "\\mpmi_files\\image_overview.gif");
  if (added)
    added.Call(members::kDelete);
  return folder + "\\mpmi_files\\image_map.gif";
}

}  // namespace

double GetMapWidth() {
  const EngineState& state = TheEngineState();
  const int32_t unit = state.map_control->GetDistanceUnit();
  state.map_control->SetDistanceUnit(kMiles);
  // Pixel size is read in miles: 0.05 miles × 800 pixels gives a width of 40 miles.
  const double pixel_size = state.active_map.GetR8(members::kMapPixelSize);
  const int32_t pixels = state.active_map.GetI4(members::kMapWidth);
  state.map_control->SetDistanceUnit(unit);
  return pixel_size * pixels;
}

double ClampMapWidth(double target) {
  // std::clamp would pass a NaN through unchanged, hence the check; 30000 becomes 24000 and 0.2
  // becomes 1.
  return std::isnan(target) ? kMinimumWidth : std::clamp(target, kMinimumWidth, kMaximumWidth);
}

void SetMapWidth(double target) {
  const DispatchDriver& map = TheEngineState().active_map;
  const double altitude = map.GetR8(members::kMapAltitude);
  // Width grows with altitude: at altitude 1000 and 40 miles wide, a target of 20 gives altitude
  // 500.
  map.Put(members::kMapAltitude, Variant::R8(altitude * ClampMapWidth(target) / GetMapWidth()));
}

void ExportMapImage(int32_t height, int32_t width, std::string& result, int16_t flag) {
  const EngineState& state = TheEngineState();
  const DispatchDriver& map = state.active_map;
  map.Put(members::kMapOption, Variant::I4(flag != 0 ? 1 : 0));
  // The press goes through as a click, a button-down then a button-up, each sent synchronously.
  if (state.engine_version < 16 && state.standard_toolbar_button != 0) {
    platform::ui::SendMessage(state.standard_toolbar_button, platform::ui::kWmLButtonDown, 0, 0);
    platform::ui::SendMessage(state.standard_toolbar_button, platform::ui::kWmLButtonUp, 0, 0);
  }
  const auto folder = TemporaryFolder();
  if (!folder)
    return;
  const std::string clipboard_image = *folder + "\\mainmap.gif";
  if (state.engine_version > 14) {
    map.Call(members::kCopyMap);
    SaveClipboardBitmap(clipboard_image);
  }
  // Any mainmap.gif already present is delivered, also when no copy was made.
  if (platform::FileExists(clipboard_image)) {
    result = clipboard_image;
    return;
  }
  map.Put(members::kMapOption, Variant::I4(flag != 0 ? 1 : 0));
  result = ExportWebPage(map, *folder, height, width);
}

}  // namespace routewell
