// Window styles and the option values of the window calls (show commands, position flags,
// relations, window-data indices), with the original platform's values.
#pragma once

#include <cstdint>

#include "platform_types.h"

namespace platform::ui {

// Styles (GWL_STYLE).
inline constexpr uint32_t kWsOverlapped = 0x00000000;
inline constexpr uint32_t kWsPopup = 0x80000000;
inline constexpr uint32_t kWsChild = 0x40000000;
inline constexpr uint32_t kWsMinimize = 0x20000000;
inline constexpr uint32_t kWsVisible = 0x10000000;
inline constexpr uint32_t kWsDisabled = 0x08000000;
inline constexpr uint32_t kWsClipSiblings = 0x04000000;
inline constexpr uint32_t kWsClipChildren = 0x02000000;
inline constexpr uint32_t kWsMaximize = 0x01000000;
inline constexpr uint32_t kWsBorder = 0x00800000;
inline constexpr uint32_t kWsDlgFrame = 0x00400000;
inline constexpr uint32_t kWsCaption = kWsBorder | kWsDlgFrame;
inline constexpr uint32_t kWsVScroll = 0x00200000;
inline constexpr uint32_t kWsHScroll = 0x00100000;
inline constexpr uint32_t kWsSysMenu = 0x00080000;
inline constexpr uint32_t kWsThickFrame = 0x00040000;
inline constexpr uint32_t kWsGroup = 0x00020000;
inline constexpr uint32_t kWsTabStop = 0x00010000;
inline constexpr uint32_t kWsMinimizeBox = 0x00020000;
inline constexpr uint32_t kWsMaximizeBox = 0x00010000;
inline constexpr uint32_t kWsOverlappedWindow =
    kWsOverlapped | kWsCaption | kWsSysMenu | kWsThickFrame | kWsMinimizeBox | kWsMaximizeBox;

// Dialog styles share the low 16 bits with other classes' own styles; the window system itself
// does not read them. Dialog creation turns DS_MODALFRAME into WS_EX_DLGMODALFRAME.
inline constexpr uint32_t kDsSetFont = 0x40;
inline constexpr uint32_t kDsModalFrame = 0x80;

// Extended styles (GWL_EXSTYLE).
inline constexpr uint32_t kWsExDlgModalFrame = 0x00000001;
inline constexpr uint32_t kWsExNoParentNotify = 0x00000004;
inline constexpr uint32_t kWsExTopmost = 0x00000008;
inline constexpr uint32_t kWsExTransparent = 0x00000020;
inline constexpr uint32_t kWsExToolWindow = 0x00000080;
inline constexpr uint32_t kWsExWindowEdge = 0x00000100;
inline constexpr uint32_t kWsExClientEdge = 0x00000200;
inline constexpr uint32_t kWsExControlParent = 0x00010000;
inline constexpr uint32_t kWsExStaticEdge = 0x00020000;

// Position and size argument of CreateWindowEx asking for the system's choice.
inline constexpr int kCwUseDefault = static_cast<int>(0x80000000u);

// ShowWindow commands.
inline constexpr int kSwHide = 0;
inline constexpr int kSwShowNormal = 1;
inline constexpr int kSwShowMinimized = 2;
inline constexpr int kSwShowMaximized = 3;
inline constexpr int kSwMaximize = 3;
inline constexpr int kSwShowNoActivate = 4;
inline constexpr int kSwShow = 5;
inline constexpr int kSwMinimize = 6;
inline constexpr int kSwShowMinNoActive = 7;
inline constexpr int kSwShowNa = 8;
inline constexpr int kSwRestore = 9;
inline constexpr int kSwShowDefault = 10;
inline constexpr int kSwForceMinimize = 11;

// SetWindowPos flags.
inline constexpr unsigned kSwpNoSize = 0x0001;
inline constexpr unsigned kSwpNoMove = 0x0002;
inline constexpr unsigned kSwpNoZOrder = 0x0004;
inline constexpr unsigned kSwpNoRedraw = 0x0008;
inline constexpr unsigned kSwpNoActivate = 0x0010;
inline constexpr unsigned kSwpFrameChanged = 0x0020;
inline constexpr unsigned kSwpShowWindow = 0x0040;
inline constexpr unsigned kSwpHideWindow = 0x0080;
inline constexpr unsigned kSwpNoOwnerZOrder = 0x0200;
inline constexpr unsigned kSwpNoSendChanging = 0x0400;
// Set by the window system in WM_WINDOWPOSCHANGED when the client area kept its place or size.
inline constexpr unsigned kSwpNoClientSize = 0x0800;
inline constexpr unsigned kSwpNoClientMove = 0x1000;

// SetWindowPos insert-after values.
inline constexpr PLATFORM_HWND kHwndTop = 0;
inline constexpr PLATFORM_HWND kHwndBottom = 1;

// GetWindow relations.
inline constexpr unsigned kGwHwndFirst = 0;
inline constexpr unsigned kGwHwndLast = 1;
inline constexpr unsigned kGwHwndNext = 2;
inline constexpr unsigned kGwHwndPrev = 3;
inline constexpr unsigned kGwOwner = 4;
inline constexpr unsigned kGwChild = 5;

// GetAncestor relations.
inline constexpr unsigned kGaParent = 1;
inline constexpr unsigned kGaRoot = 2;
inline constexpr unsigned kGaRootOwner = 3;

// ChildWindowFromPointEx flags.
inline constexpr unsigned kCwpAll = 0x0000;
inline constexpr unsigned kCwpSkipInvisible = 0x0001;
inline constexpr unsigned kCwpSkipDisabled = 0x0002;

// Get/SetWindowLongPtr indices. Non-negative indices address the class's extra window bytes.
inline constexpr int kGwlpWndProc = -4;
inline constexpr int kGwlpId = -12;
inline constexpr int kGwlStyle = -16;
inline constexpr int kGwlExStyle = -20;
inline constexpr int kGwlpUserData = -21;
// The extra bytes of dialog windows, as on the 64-bit original, and the slots in them.
inline constexpr int kDlgWindowExtra = 48;
inline constexpr int kDwlpMsgResult = 0;
inline constexpr int kDwlpDlgProc = 8;
inline constexpr int kDwlpUser = 16;

}  // namespace platform::ui
