// The "SysAnimate32" window class: plays a silent AVI clip on a timer. Styles, messages and
// notifications with the original's values.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform_types.h"

namespace platform::ui {

// ACS_CENTER centres the frame in the control; without it ACM_OPEN sizes the control's client
// area to the frame. ACS_TRANSPARENT shows the clip's background colour (the first frame's
// top-left pixel) in the background colour the parent sets on the context while answering
// WM_CTLCOLORSTATIC (the dialog face colour by default). ACS_AUTOPLAY plays a clip, over and
// over, as soon as it is opened.
inline constexpr uint32_t kAcsCenter = 0x0001;
inline constexpr uint32_t kAcsTransparent = 0x0002;
inline constexpr uint32_t kAcsAutoPlay = 0x0004;

// What ACM_OPEN takes in lparam on this platform. The original names a resource of a module
// (wparam and lparam) or a file; here the caller passes the clip's bytes, which need only live
// until ACM_OPEN returns. wparam is ignored.
struct AnimationSource {
  const uint8_t* data = nullptr;
  size_t size = 0;
};

// Messages.
//   ACM_OPEN(wparam ignored, lparam AnimationSource* or null): closes the clip shown, then opens
//     the given one (null: none) showing its first frame; non-zero on success, 0 for a clip
//     that does not read.
//   ACM_PLAY(wparam repeat count, -1 for ever; lparam MAKELONG(from, to), to 0xFFFF for the last
//     frame): plays the frames from..to at the clip's rate, on a window timer; non-zero on
//     success, 0 without a clip or for a range outside it. A repeat count of 0 only shows
//     'from'.
//   ACM_STOP: stops, leaving the current frame shown. ACM_ISPLAYING: non-zero while playing.
inline constexpr unsigned kAcmOpen = 0x0464;
inline constexpr unsigned kAcmPlay = 0x0465;
inline constexpr unsigned kAcmStop = 0x0466;
inline constexpr unsigned kAcmIsPlaying = 0x0468;

// Notifications (WM_COMMAND): playing started and stopped (by ACM_STOP, at the end of the
// repeats, or by opening another clip).
inline constexpr unsigned kAcnStart = 1;
inline constexpr unsigned kAcnStop = 2;

// This platform's own, for tests and snapshots: the index of the frame an animation control
// shows, -1 without a clip or for any other window. Call it on the control's thread.
int CurrentAnimationFrame(PLATFORM_HWND window);

}  // namespace platform::ui
