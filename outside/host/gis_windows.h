// The desktop GIS's windows as the host program makes them: a frame window with a menu bar,
// its "MDIClient" child filling the frame's client area, and map windows inside that. The
// libraries find them as they find MapInfo's (AL_GetMapInfoClientWindowSize looks for the
// "MDIClient" child; Routewell hooks and subclasses the map windows).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/menu.h"
#include "platform_types.h"

namespace host {

class GisWindows {
 public:
  static constexpr const char* kFrameClass = "GisHostFrame";
  static constexpr const char* kMapClass = "GisHostMapWindow";
  static constexpr const char* kFrameTitle = "MapInfo Professional";
  // The menu bar's items, left to right.
  static constexpr const char* kMenuItems[] = {"&File", "&Edit", "&Map", "&Window", "&Help"};

  // Creates the frame (width by height pixels, at the screen's top-left, visible) with its menu
  // bar and MDI client, on the calling thread; no map window yet. The windows live until the
  // object is dropped, on the same thread.
  explicit GisWindows(int width = 1024, int height = 768);
  GisWindows(const GisWindows&) = delete;
  GisWindows& operator=(const GisWindows&) = delete;
  ~GisWindows();

  // False when a window could not be made (the classes or menu were refused).
  bool ok() const { return frame_ != 0 && mdi_client_ != 0; }

  PLATFORM_HWND frame() const { return frame_; }
  PLATFORM_HWND mdi_client() const { return mdi_client_; }
  platform::ui::MenuHandle menu() const { return menu_; }
  const std::vector<PLATFORM_HWND>& map_windows() const { return maps_; }

  // Opens a map window in the MDI client, with a caption, its client area width by height
  // pixels, cascaded below the earlier ones; 0 on failure.
  PLATFORM_HWND AddMapWindow(std::string_view title, int width, int height);

 private:
  PLATFORM_HWND frame_ = 0;
  PLATFORM_HWND mdi_client_ = 0;
  platform::ui::MenuHandle menu_ = 0;
  std::vector<PLATFORM_HWND> maps_;
};

}  // namespace host
