// System metrics: the screen and the sizes of window parts, fixed to the classic look. The
// values are listed in docs/platform.md.
#pragma once

#include "platform/gfx/geometry.h"

namespace platform::ui {

inline constexpr int kSmCxScreen = 0;
inline constexpr int kSmCyScreen = 1;
inline constexpr int kSmCxVScroll = 2;
inline constexpr int kSmCyHScroll = 3;
inline constexpr int kSmCyCaption = 4;
inline constexpr int kSmCxBorder = 5;
inline constexpr int kSmCyBorder = 6;
inline constexpr int kSmCxDlgFrame = 7;
inline constexpr int kSmCyDlgFrame = 8;
inline constexpr int kSmCxIcon = 11;
inline constexpr int kSmCyIcon = 12;
inline constexpr int kSmCyMenu = 15;
inline constexpr int kSmCxSize = 30;
inline constexpr int kSmCySize = 31;
inline constexpr int kSmCxFrame = 32;
inline constexpr int kSmCyFrame = 33;
inline constexpr int kSmCxMinTrack = 34;
inline constexpr int kSmCyMinTrack = 35;
inline constexpr int kSmCxEdge = 45;
inline constexpr int kSmCyEdge = 46;
inline constexpr int kSmCxSmIcon = 49;
inline constexpr int kSmCySmIcon = 50;
inline constexpr int kSmCxMinimized = 57;
inline constexpr int kSmCyMinimized = 58;
inline constexpr int kSmCxMaxTrack = 59;
inline constexpr int kSmCyMaxTrack = 60;
inline constexpr int kSmCxMaximized = 61;
inline constexpr int kSmCyMaximized = 62;

// The value of a metric; 0 for one the platform does not know, as on the original.
int GetSystemMetrics(int index);

// The work area, in screen coordinates: where windows are placed and kept (the original's
// SPI_GETWORKAREA). The headless desktop has no taskbar, so it is the whole screen.
gfx::Rect GetWorkArea();

}  // namespace platform::ui
