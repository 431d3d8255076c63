/*
 * Implements the animation control over a per-window AnimationState holding the decoded clip, the
 * shown frame and the play range. ACM_OPEN reads the clip's bytes into frames and, unless the
 * control is centred, resizes the window to fit the frame. ACM_PLAY records the range and repeat
 * count and starts a window timer; each WM_TIMER tick moves the frame through NextFrame. Stop
 * kills the timer and notifies the parent. WM_PAINT fills the background with the parent's
 * static-control brush and draws the current frame.
 */
#include "platform/ui/controls/animation_control.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>

#include "platform/ui/avi_clip.h"
#include "platform/ui/controls/control_common.h"
#include "platform/ui/controls/control_drawing.h"
#include "platform/ui/controls/control_notify.h"
#include "platform/ui/controls/control_paint.h"
#include "platform/ui/controls/control_procedures.h"
#include "platform/ui/controls/control_state.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/timers.h"
#include "platform/ui/window_geometry.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"

namespace platform::ui {
namespace {

constexpr uintptr_t kFrameTimer = 1;
// A repeat wparam of -1 truncates to this value, and NextFrame never counts it down.
constexpr uint32_t kForever = 0xFFFFFFFF;
constexpr unsigned kLastFrame = 0xFFFF;

struct AnimationState {
  ControlBasics basics;
  std::optional<AviClip> clip;
  int frame = 0;
  bool playing = false;
  int from = 0;
  int to = 0;
  uint32_t repeats_left = 0;  // kForever: no end
};

int FrameCount(const AnimationState& state) {
  return state.clip ? static_cast<int>(state.clip->frames.size()) : 0;
}

void Stop(AnimationState& state, PLATFORM_HWND window) {
  if (!state.playing)
    return;
  state.playing = false;
  KillTimer(window, kFrameTimer);
  NotifyParent(window, kAcnStop);
}

bool Open(AnimationState& state, PLATFORM_HWND window, const AnimationSource* source) {
  // Stopping first sends ACN_STOP for a clip that was still playing and frees the timer before
  // that clip is dropped.
  Stop(state, window);
  state.clip.reset();
  state.frame = 0;
  Repaint(window);
  if (source == nullptr)
    return true;
  if (source->data == nullptr)
    return false;
  std::string error;
  state.clip = ReadAviClip(std::span(source->data, source->size), &error);
  // A clip that reads but has no frames is treated as unreadable, so any clip kept here has at
  // least one frame, which Paint's indexing and frames.front() rely on.
  if (state.clip && state.clip->frames.empty())
    state.clip.reset();
  if (!state.clip)
    return false;
  const uint32_t style = StyleOf(window);
  if ((style & kAcsCenter) == 0) {
    // AdjustWindowRectEx grows the frame size by what the style and extended style add around the
    // client area, so the client area ends up equal to the frame. For example, a 32x32 clip with a
    // 1-pixel border on each side gives a 34x34 window.
    gfx::Rect outer{0, 0, state.clip->width, state.clip->height};
    AdjustWindowRectEx(&outer, style, false,
                       static_cast<uint32_t>(GetWindowLongPtr(window, kGwlExStyle)));
    SetWindowPos(window, 0, 0, 0, outer.width(), outer.height(),
                 kSwpNoMove | kSwpNoZOrder | kSwpNoActivate);
  }
  return true;
}

bool Play(AnimationState& state, PLATFORM_HWND window, uint32_t repeat, unsigned from,
          unsigned to) {
  const int count = FrameCount(state);
  // With 10 frames, a 'to' of 0xFFFF becomes 9. With no frames the value wraps to a huge unsigned
  // number, which the count == 0 test rejects anyway.
  if (to == kLastFrame)
    to = static_cast<unsigned>(count - 1);
  if (count == 0 || from >= static_cast<unsigned>(count) || to >= static_cast<unsigned>(count) ||
      from > to)
    return false;
  // A repeat of 0 stops any play and only shows 'from'. Otherwise a running play is not stopped
  // first, so no ACN_STOP comes before the new ACN_START.
  if (repeat == 0)
    Stop(state, window);
  state.frame = static_cast<int>(from);
  Repaint(window);
  if (repeat == 0)
    return true;
  state.from = static_cast<int>(from);
  state.to = static_cast<int>(to);
  state.repeats_left = repeat;
  // The clip's rate is in microseconds while the timer takes milliseconds, floored to at least 1:
  // 66666 gives 66 ms, and 500 gives 1 ms.
  const unsigned period = std::max(state.clip->microseconds_per_frame / 1000, 1u);
  if (SetTimer(window, kFrameTimer, period, nullptr) == 0)
    return false;
  state.playing = true;
  NotifyParent(window, kAcnStart);
  return true;
}

void NextFrame(AnimationState& state, PLATFORM_HWND window) {
  if (!state.playing)
    return;
  if (state.frame < state.to) {
    ++state.frame;
  } else {
    // Reaching 'to' ends one pass and repeats_left counts passes. With a repeat of 1 the frames
    // from..to play once, and play stops with 'to' still shown.
    if (state.repeats_left != kForever && --state.repeats_left == 0) {
      Stop(state, window);
      return;
    }
    state.frame = state.from;
  }
  Repaint(window);
}

void Paint(PLATFORM_HWND window, const AnimationState& state) {
  const ControlPaint paint(window, state.basics.font);
  gfx::DeviceContext* dc = paint.dc();
  if (dc == nullptr)
    return;
  FillWithBrush(
      *dc, paint.client(),
      ExchangeControlColors(window, paint.hdc(), kWmCtlColorStatic, GetSysColor(kColor3dFace)));
  if (!state.clip)
    return;
  // The frame is always in range: Open resets it to 0, and Play and NextFrame keep it within
  // from..to, which Play checked against the frame count.
  const gfx::Bitmap& frame = state.clip->frames[static_cast<size_t>(state.frame)];
  const uint32_t style = StyleOf(window);
  gfx::Point at{0, 0};
  if ((style & kAcsCenter) != 0) {
    // For example, a 40-wide frame in a 100-wide client starts at x 30; a frame larger than the
    // client gets a negative offset.
    at = {(paint.client().width() - frame.width()) / 2,
          (paint.client().height() - frame.height()) / 2};
  }
  std::optional<gfx::ColorRef> key;
  if ((style & kAcsTransparent) != 0)
    key = state.clip->frames.front().GetPixel(0, 0);
  DrawPicture(*dc, at, frame, paint.client(), key, dc->GetBkColor());
}

intptr_t HandleAnimation(AnimationState& state, PLATFORM_HWND window, unsigned message,
                         uintptr_t wparam, intptr_t lparam) {
  // Font, enable and erase messages are answered here. Focus messages are noted and then fall
  // through to the switch below.
  if (const auto common = HandleCommonControlMessage(state.basics, window, message, wparam, lparam))
    return *common;
  switch (message) {
    case kAcmOpen: {
      // A failed open still leaves the control closed and repainted, because Open drops the old
      // clip before reading the new one.
      if (!Open(state, window, reinterpret_cast<const AnimationSource*>(lparam)))
        return 0;
      // Auto-play needs a clip that actually opened; a null source returns 1 with no clip.
      if (state.clip && (StyleOf(window) & kAcsAutoPlay) != 0)
        Play(state, window, kForever, 0, kLastFrame);
      return 1;
    }
    case kAcmPlay:
      return Play(state, window, static_cast<uint32_t>(wparam), LoWord(lparam), HiWord(lparam)) ? 1
                                                                                                : 0;
    case kAcmStop:
      Stop(state, window);
      return 1;
    case kAcmIsPlaying:
      return state.playing ? 1 : 0;
    case kWmTimer:
      // Other timer ids are ignored, so the frame moves only on this control's own timer.
      if (wparam == kFrameTimer)
        NextFrame(state, window);
      return 0;
    case kWmPaint:
      Paint(window, state);
      return 0;
    default:
      return DefWindowProc(window, message, wparam, lparam);
  }
}

}  // namespace

intptr_t AnimationProcedure(PLATFORM_HWND window, unsigned message, uintptr_t wparam,
                            intptr_t lparam) {
  return RunControlProcedure<AnimationState>(window, message, wparam, lparam, HandleAnimation);
}

int CurrentAnimationFrame(PLATFORM_HWND window) {
  // A window with no AnimationState, or a control without a clip, gives -1.
  const auto state = StatesOf<AnimationState>().Find(window);
  return state != nullptr && state->clip ? state->frame : -1;
}

}  // namespace platform::ui
