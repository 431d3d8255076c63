/*
 * Drives the SysAnimate32 control with a generated three-frame clip under a manual clock, so that
 * frames change only when a test advances time by one frame period and pumps messages. The tests
 * cover opening and closing clips, sizing or centring the window, playing a frame range with
 * repeat counts, the start and stop notices sent to the parent, and drawing. Drawing covers how
 * the key colour is painted in the parent's background colour or brush.
 */
#include <gtest/gtest.h>

#include <string>

#include "controls_test_support.h"
#include "platform/base/clock.h"
#include "platform/ui/controls/animation_control.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
#include "platform/ui/painting.h"
#include "platform/ui/window.h"
#include "platform/ui/window_geometry.h"
#include "tools/resource_art/avi_writer.h"

namespace {

using namespace platform::ui;
using namespace controls_test;
namespace gfx = platform::gfx;
using gfx::Rgb;

// Pixels in this colour show the background when the control is transparent.
const gfx::ColorRef kKey = Rgb(255, 0, 255);
const gfx::ColorRef kFrameColors[] = {Rgb(200, 0, 0), Rgb(0, 200, 0), Rgb(0, 0, 200)};
// One frame period in milliseconds; the clip stores it in microseconds.
constexpr unsigned kPeriodMs = 50;

// Three 8 by 6 frames on the key colour, each with a 4 by 4 square of its own colour at (2, 1).
std::string ThreeFrameClip() {
  AviClip clip{8, 6, kPeriodMs * 1000, {}};
  for (const gfx::ColorRef color : kFrameColors) {
    auto frame = *gfx::Bitmap::Create(8, 6, 24);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 8; ++x)
        frame.SetPixel(x, y, x >= 2 && x < 6 && y >= 1 && y < 5 ? color : kKey);
    clip.frames.push_back(std::move(frame));
  }
  return resource_art::WriteAviClip(clip);
}

intptr_t Open(PLATFORM_HWND animation, const std::string& bytes) {
  // The message carries a pointer to this local source, so the control must read the bytes during
  // the send.
  const AnimationSource source{reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
  return SendMessage(animation, kAcmOpen, 0, reinterpret_cast<intptr_t>(&source));
}

void Tick() {
  // Moves time exactly one frame period, so each tick makes at most one frame due.
  platform::AdvanceClock(kPeriodMs);
  Pump();
}

class AnimationControlTest : public testing::Test {
 protected:
  // Starts on a manual clock, so the control's timers fire only when a test calls Tick.
  void SetUp() override { platform::UseManualClock(1'000'000); }
};

TEST_F(AnimationControlTest, OpensClipsFromBytesAndRefusesDamagedOnes) {
  ControlParent parent;
  const PLATFORM_HWND sized = parent.Add("SysAnimate32", "", 0, 10, 10, 50, 50, 1);
  const PLATFORM_HWND centred = parent.Add("SysAnimate32", "", kAcsCenter, 70, 10, 50, 50, 2);
  const std::string clip = ThreeFrameClip();
  EXPECT_EQ(CurrentAnimationFrame(sized), -1);
  EXPECT_NE(Open(sized, clip), 0);
  EXPECT_NE(Open(centred, clip), 0);
  EXPECT_EQ(CurrentAnimationFrame(sized), 0);
  gfx::Rect client;
  GetClientRect(sized, &client);
  // Without centring, opening shrinks the control to the frame size.
  EXPECT_EQ(client, (gfx::Rect{0, 0, 8, 6})) << "sized to the frame";
  GetClientRect(centred, &client);
  EXPECT_EQ(client, (gfx::Rect{0, 0, 50, 50}));

  // A failed open still closes the clip opened before it.
  EXPECT_EQ(Open(sized, clip.substr(0, clip.size() / 2)), 0);
  EXPECT_EQ(CurrentAnimationFrame(sized), -1) << "the old clip is closed";
  const AnimationSource nothing{nullptr, 10};
  EXPECT_EQ(SendMessage(sized, kAcmOpen, 0, reinterpret_cast<intptr_t>(&nothing)), 0);
  // A zero source only closes the clip, and that counts as success.
  EXPECT_NE(SendMessage(centred, kAcmOpen, 0, 0), 0) << "no source closes the clip";
  EXPECT_EQ(CurrentAnimationFrame(centred), -1);
  EXPECT_EQ(SendMessage(centred, kAcmPlay, 1, MakeLparam(0, -1)), 0) << "nothing to play";
  EXPECT_EQ(CurrentAnimationFrame(parent.hwnd()), -1) << "not an animation control";
}

TEST_F(AnimationControlTest, ClipAndTimerEndWithTheWindow) {
  ControlParent parent;
  const PLATFORM_HWND animation = parent.Add("SysAnimate32", "", 0, 10, 10, 50, 50, 1);
  Open(animation, ThreeFrameClip());
  SendMessage(animation, kAcmPlay, static_cast<uintptr_t>(-1), MakeLparam(0, 2));
  parent.TakeNotices();
  DestroyWindow(animation);
  // After the window is destroyed, the control has no frame to report, and a later tick sends no
  // notice, so its timer is gone too.
  EXPECT_EQ(CurrentAnimationFrame(animation), -1);
  Tick();
  EXPECT_TRUE(parent.TakeNotices().empty());
}

TEST_F(AnimationControlTest, PlaysTheRangeOnTheClockAndStopsAfterTheRepeats) {
  ControlParent parent;
  const PLATFORM_HWND animation = parent.Add("SysAnimate32", "", 0, 10, 10, 50, 50, 4);
  Open(animation, ThreeFrameClip());
  // Plays frames 1 to the last frame twice; 0xFFFF stands for the last frame.
  EXPECT_NE(SendMessage(animation, kAcmPlay, 2, MakeLparam(1, 0xFFFF)), 0);
  EXPECT_NE(SendMessage(animation, kAcmIsPlaying, 0, 0), 0);
  auto notices = parent.TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(SentOf(notices[0]), (Sent{kWmCommand, 4, kAcnStart, animation}));
  std::vector<int> frames{CurrentAnimationFrame(animation)};
  Pump();  // nothing is due before the period has passed
  EXPECT_EQ(CurrentAnimationFrame(animation), 1);
  for (int i = 0; i < 4; ++i) {
    Tick();
    frames.push_back(CurrentAnimationFrame(animation));
  }
  // Play shows frame 1 at once; ticks show 2, 1, 2, then the fourth tick finds both repeats done
  // and stops on frame 2.
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 1, 2, 2}));
  EXPECT_EQ(SendMessage(animation, kAcmIsPlaying, 0, 0), 0);
  EXPECT_EQ(parent.TakeCodes(), (std::vector<unsigned>{kAcnStop}));
  Tick();
  EXPECT_EQ(CurrentAnimationFrame(animation), 2) << "stays on the last frame";
}

TEST_F(AnimationControlTest, PlaysForeverUntilStopped) {
  ControlParent parent;
  const PLATFORM_HWND animation = parent.Add("SysAnimate32", "", 0, 10, 10, 50, 50, 4);
  Open(animation, ThreeFrameClip());
  SendMessage(animation, kAcmPlay, static_cast<uintptr_t>(-1), MakeLparam(0, 2));
  for (int i = 0; i < 10; ++i)
    Tick();
  // Playing 0 to 2 without end, ten ticks from frame 0 land on 10 mod 3, which is frame 1.
  EXPECT_EQ(CurrentAnimationFrame(animation), 10 % 3);
  EXPECT_NE(SendMessage(animation, kAcmStop, 0, 0), 0);
  Tick();
  EXPECT_EQ(CurrentAnimationFrame(animation), 1);
  EXPECT_EQ(parent.TakeCodes(), (std::vector<unsigned>{kAcnStart, kAcnStop}));
  SendMessage(animation, kAcmStop, 0, 0);
  // Stopping a control that is not playing sends no stop notice.
  EXPECT_TRUE(parent.TakeNotices().empty()) << "not playing";
}

TEST_F(AnimationControlTest, RefusesRangesOutsideTheClip) {
  ControlParent parent;
  const PLATFORM_HWND animation = parent.Add("SysAnimate32", "", 0, 10, 10, 50, 50, 4);
  Open(animation, ThreeFrameClip());
  // Rejects a start past the last index 2, an end past it, and a start after the end.
  for (const intptr_t range : {MakeLparam(3, 3), MakeLparam(0, 3), MakeLparam(2, 1)})
    EXPECT_EQ(SendMessage(animation, kAcmPlay, 1, range), 0) << range;
  EXPECT_NE(SendMessage(animation, kAcmPlay, 0, MakeLparam(2, 2)), 0);
  EXPECT_EQ(CurrentAnimationFrame(animation), 2) << "a repeat count of 0 only shows the frame";
  EXPECT_TRUE(parent.TakeNotices().empty());
}

TEST_F(AnimationControlTest, AutoPlayStartsOnOpen) {
  ControlParent parent;
  const PLATFORM_HWND animation = parent.Add("SysAnimate32", "", kAcsAutoPlay, 10, 10, 50, 50, 4);
  Open(animation, ThreeFrameClip());
  EXPECT_NE(SendMessage(animation, kAcmIsPlaying, 0, 0), 0);
  Tick();
  EXPECT_EQ(CurrentAnimationFrame(animation), 1);
}

TEST_F(AnimationControlTest, DrawsTheFrameCentredAndTheKeyColourInTheParentsBackground) {
  ControlParent parent;
  const PLATFORM_HWND plain = parent.Add("SysAnimate32", "", kAcsCenter, 10, 10, 20, 16, 1);
  const PLATFORM_HWND transparent =
      parent.Add("SysAnimate32", "", kAcsCenter | kAcsTransparent, 40, 10, 20, 16, 2);
  const std::string clip = ThreeFrameClip();
  Open(plain, clip);
  Open(transparent, clip);
  // Shows frame 1 in the plain control only; the transparent one stays on frame 0.
  SendMessage(plain, kAcmPlay, 0, MakeLparam(1, 1));
  // Centred: the 8 by 6 frame starts at (6, 5).
  auto picture = Render(parent);
  // In the 20 by 16 client the frame is offset by ((20-8)/2, (16-6)/2) = (6, 5), so (9, 7) lies
  // inside the square at frame pixel (3, 2).
  EXPECT_EQ(PixelAt(picture, plain, 6 + 3, 5 + 2), kFrameColors[1]);
  EXPECT_EQ(PixelAt(picture, plain, 6, 5), kKey);
  EXPECT_EQ(PixelAt(picture, plain, 2, 2), GetSysColor(kColor3dFace));
  EXPECT_EQ(PixelAt(picture, transparent, 6 + 3, 5 + 2), kFrameColors[0]);
  // The same key pixel is painted in the face colour when the control is transparent.
  EXPECT_EQ(PixelAt(picture, transparent, 6, 5), GetSysColor(kColor3dFace));

  const Hgdiobj brush = CreateSolidBrush(Rgb(9, 9, 9));
  // The parent answers the control's colour request by setting the background colour and returning
  // a brush. Key pixels then take that background colour, and the area outside the frame is filled
  // with the brush.
  parent.SetAnswer(kWmCtlColorStatic, [brush](uintptr_t wparam, intptr_t) {
    DeviceContextOf(static_cast<Hdc>(wparam))->SetBkColor(Rgb(1, 2, 3));
    return std::optional<intptr_t>(brush);
  });
  picture = Render(parent);
  EXPECT_EQ(PixelAt(picture, transparent, 6, 5), Rgb(1, 2, 3));
  EXPECT_EQ(PixelAt(picture, transparent, 2, 2), Rgb(9, 9, 9));
}

}  // namespace
