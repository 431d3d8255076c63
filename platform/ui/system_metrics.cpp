/*
 * Answers system-metric queries with fixed values for the classic look on a 1920 by 1080 screen,
 * and 0 for any index not listed. The work area is the whole screen.
 */
#include "platform/ui/system_metrics.h"

namespace platform::ui {
namespace {

// The classic look on a 1920 by 1080 screen.
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
// Used both for the frame metrics and for the maximized size, so the two change together.
constexpr int kFrame = 4;

}  // namespace

int GetSystemMetrics(int index) {
  switch (index) {
    case kSmCxScreen:
      return kScreenWidth;
    case kSmCyScreen:
      return kScreenHeight;
    case kSmCxVScroll:
    case kSmCyHScroll:
      return 16;
    case kSmCyCaption:
    case kSmCxSize:
    case kSmCySize:
      return 18;
    case kSmCxBorder:
    case kSmCyBorder:
      return 1;
    case kSmCxDlgFrame:
    case kSmCyDlgFrame:
      return 3;
    case kSmCxIcon:
    case kSmCyIcon:
      return 32;
    case kSmCyMenu:
      return 19;
    case kSmCxFrame:
    case kSmCyFrame:
      return kFrame;
    case kSmCxMinTrack:
      return 112;
    case kSmCyMinTrack:
      return 27;
    case kSmCxEdge:
    case kSmCyEdge:
      return 2;
    case kSmCxSmIcon:
    case kSmCySmIcon:
      return 16;
    case kSmCxMinimized:
      return 160;
    case kSmCyMinimized:
      return 24;
    case kSmCxMaxTrack:
    case kSmCxMaximized:
      // The screen plus one frame on each side: 1920 + 2 * 4 = 1928 wide, and 1080 + 8 = 1088 tall
      // for the height cases below.
      return kScreenWidth + 2 * kFrame;
    case kSmCyMaxTrack:
    case kSmCyMaximized:
      return kScreenHeight + 2 * kFrame;
    default:
      return 0;
  }
}

gfx::Rect GetWorkArea() {
  return {0, 0, kScreenWidth, kScreenHeight};
}

}  // namespace platform::ui
