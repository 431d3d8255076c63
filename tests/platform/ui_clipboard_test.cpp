// The clipboard: one bitmap, opened by one thread at a time.
#include <gtest/gtest.h>

#include <thread>

#include "platform/gfx/bitmap.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/window.h"
#include "platform/ui/window_styles.h"
#include "ui_recorder.h"

namespace {

using namespace platform::ui;

// A 3 by 2, 24-bit bitmap with pixel (1, 1) set to red, so a round trip can be checked through
// that one pixel.
platform::gfx::Bitmap RedPixelBitmap() {
  std::optional<platform::gfx::Bitmap> bitmap = platform::gfx::Bitmap::Create(3, 2, 24);
  bitmap->SetPixel(1, 1, platform::gfx::Rgb(255, 0, 0));
  return std::move(*bitmap);
}

TEST(ClipboardTest, ABitmapGoesOnAndComesBack) {
  const PLATFORM_HWND window = ui_test::MakeWindow(kWsPopup);
  EXPECT_FALSE(SetClipboardData(kCfBitmap, RedPixelBitmap())) << "not open";
  ASSERT_TRUE(OpenClipboard(window));
  ASSERT_TRUE(EmptyClipboard());
  // Only kCfBitmap is accepted; the next format number is refused.
  EXPECT_FALSE(SetClipboardData(kCfBitmap + 1, RedPixelBitmap()));
  ASSERT_TRUE(SetClipboardData(kCfBitmap, RedPixelBitmap()));
  ASSERT_TRUE(CloseClipboard());

  // Whether a format is available can be asked while the clipboard is closed, but the data itself
  // only while it is open.
  EXPECT_TRUE(IsClipboardFormatAvailable(kCfBitmap));
  EXPECT_FALSE(IsClipboardFormatAvailable(1));
  EXPECT_EQ(GetClipboardData(kCfBitmap), nullptr) << "closed";
  ASSERT_TRUE(OpenClipboard(0));
  const platform::gfx::Bitmap* bitmap = GetClipboardData(kCfBitmap);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->width(), 3);
  EXPECT_EQ(bitmap->GetPixel(1, 1), platform::gfx::Rgb(255, 0, 0));
  EXPECT_EQ(GetClipboardData(1), nullptr);
  // Emptying drops the bitmap, so its data and its availability go together.
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_EQ(GetClipboardData(kCfBitmap), nullptr);
  EXPECT_FALSE(IsClipboardFormatAvailable(kCfBitmap));
  EXPECT_TRUE(CloseClipboard());
  // A second close fails, and emptying needs the clipboard open.
  EXPECT_FALSE(CloseClipboard());
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_FALSE(OpenClipboard(0xDEADBEEF));
}

TEST(ClipboardTest, OneThreadAtATimeAndAnEndingThreadClosesIt) {
  ASSERT_TRUE(OpenClipboard(0));
  // One thread may open it twice, yet a single CloseClipboard below frees it for another thread.
  EXPECT_TRUE(OpenClipboard(0)) << "the same thread may open it again";
  bool opened_elsewhere = true;
  std::thread([&] { opened_elsewhere = OpenClipboard(0); }).join();
  EXPECT_FALSE(opened_elsewhere);
  ASSERT_TRUE(CloseClipboard());

  // This thread opens the clipboard and ends without closing it, yet the main thread can open it
  // afterwards.
  std::thread([] { ASSERT_TRUE(OpenClipboard(0)); }).join();
  EXPECT_TRUE(OpenClipboard(0)) << "closed when the thread that had it open ended";
  EXPECT_TRUE(CloseClipboard());
}

}  // namespace
