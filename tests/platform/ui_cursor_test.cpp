// Cursors: the standard ones, cursors from module files, the cursor shown, and WM_SETCURSOR on
// mouse moves.
#include "platform/ui/cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/bmp_codec.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
#include "platform/ui/module_file.h"
#include "platform/ui/window.h"
#include "platform/ui/window_class.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"
#include "tests/support/test_support.h"

namespace {

using namespace platform::ui;

// Encodes a newly created 24-bit bitmap of the given size as BMP bytes, the form the module
// resources below carry.
std::vector<uint8_t> BmpBytes(int width, int height) {
  const std::string bmp =
      platform::gfx::EncodeBmp(*platform::gfx::Bitmap::Create(width, height, 24));
  return {bmp.begin(), bmp.end()};
}

TEST(CursorTest, StandardCursorsAreSharedAndTheArrowIsShownAtFirst) {
  const Hcursor arrow = LoadCursor(kIdcArrow);
  ASSERT_NE(arrow, 0u);
  // Loading a standard cursor twice gives the same handle; an unknown id gives 0.
  EXPECT_EQ(LoadCursor(kIdcArrow), arrow);
  EXPECT_NE(LoadCursor(kIdcHand), arrow);
  EXPECT_EQ(LoadCursor(12345), 0u);
  // Before any SetCursor the arrow is shown, and SetCursor returns the cursor it replaces.
  EXPECT_EQ(GetCursor(), arrow);
  EXPECT_EQ(SetCursor(LoadCursor(kIdcWait)), arrow);
  EXPECT_EQ(GetCursor(), LoadCursor(kIdcWait));
  // Standard cursors cannot be destroyed, and copying one returns the same handle; copying an
  // unknown handle gives 0.
  EXPECT_FALSE(DestroyCursor(arrow));
  EXPECT_EQ(CopyCursor(arrow), arrow);
  EXPECT_EQ(CopyCursor(0x7777), 0u);
  EXPECT_EQ(DescribeCursor(arrow)->standard_id, kIdcArrow);
}

TEST(CursorTest, CursorsLoadFromModuleFilesByNumber) {
  const std::string dir = test_support::ScratchDirectory();
  // BITMAP and CURSOR share number 106, so lookup must go by type as well. Number 107 holds three
  // bytes that are no picture.
  const std::vector<ModuleFileResource> resources = {{"BITMAP", 106, BmpBytes(4, 4)},
                                                     {"CURSOR", 106, BmpBytes(32, 32)},
                                                     {"CURSOR", 107, {1, 2, 3}}};
  test_support::WriteFile(dir + "help.exe", EncodeModuleFile(resources));
  test_support::WriteFile(dir + "broken.exe", "PLATFORM-RESOURCES 1\nCURSOR 106 999\nxx");
  test_support::WriteFile(dir + "other.exe", "MZ");

  const Hcursor hand = LoadModuleCursor(dir + "help.exe", 106);
  ASSERT_NE(hand, 0u);
  ASSERT_TRUE(DescribeCursor(hand)->picture.has_value());
  EXPECT_EQ(DescribeCursor(hand)->picture->width(), 32) << "the CURSOR, not the BITMAP";
  EXPECT_EQ(LoadModuleCursor(dir + "help.exe", 107), 0u) << "not a picture";
  EXPECT_EQ(LoadModuleCursor(dir + "help.exe", 108), 0u);
  EXPECT_EQ(LoadModuleCursor(dir + "broken.exe", 106), 0u);
  EXPECT_EQ(LoadModuleCursor(dir + "other.exe", 106), 0u);
  EXPECT_EQ(LoadModuleCursor(dir + "missing.exe", 106), 0u);

  // A copy of a loaded cursor gets a new handle. After the original is destroyed (which succeeds
  // once and is refused the second time), the copy still describes a 32-high picture.
  const Hcursor copy = CopyCursor(hand);
  ASSERT_NE(copy, 0u);
  EXPECT_NE(copy, hand);
  EXPECT_TRUE(DestroyCursor(hand));
  EXPECT_FALSE(DestroyCursor(hand));
  EXPECT_EQ(DescribeCursor(copy)->picture->height(), 32) << "the copy outlives the original";
}

// Records each WM_SETCURSOR as its window and lparam. A non-zero parent_answer makes top-level
// windows show the wait cursor and return that value.
struct SetCursorLog {
  std::vector<std::pair<PLATFORM_HWND, intptr_t>> seen;
  intptr_t parent_answer = 0;
};
// This is global because a window procedure receives no context. The test points it at its local
// log and must reset it to null before that log goes out of scope.
SetCursorLog* log_ = nullptr;

intptr_t Logging(PLATFORM_HWND window, unsigned message, uintptr_t wparam, intptr_t lparam) {
  if (message == kWmSetCursor && log_ != nullptr) {
    log_->seen.emplace_back(window, lparam);
    // Children always fall through to DefWindowProc, and so do top-level windows while
    // parent_answer is 0.
    if ((GetWindowLongPtr(window, kGwlStyle) & kWsChild) == 0 && log_->parent_answer != 0) {
      SetCursor(LoadCursor(kIdcWait));
      return log_->parent_answer;
    }
  }
  return DefWindowProc(window, message, wparam, lparam);
}

void Pump() {
  Msg msg;
  // Dispatches every queued message and returns as soon as the queue is empty.
  while (PeekMessage(&msg, 0, 0, 0, kPmRemove))
    DispatchMessage(&msg);
}

TEST(CursorTest, AMouseMoveSendsSetCursorToTheWindowUnderItParentFirst) {
  RegisterClass({0, Logging, 0, "Logging"});
  SetCursorLog log;
  log_ = &log;
  const PLATFORM_HWND top =
      CreateWindowEx(0, "Logging", "", kWsPopup | kWsVisible, 0, 0, 200, 200, 0, 0, nullptr);
  const PLATFORM_HWND child =
      CreateWindowEx(0, "Logging", "", kWsChild | kWsVisible, 10, 10, 50, 50, top, 1, nullptr);
  // The hand is set first, so the arrow seen afterwards proves the default replaced it.
  SetCursor(LoadCursor(kIdcHand));
  // (20, 20) lies inside the child, which is placed at (10, 10) and is 50 square.
  SendMouseInput(MouseInput::kMove, 20, 20);
  Pump();
  // The lparam carries the hit-test code (the client area here) in one half and the message that
  // caused it in the other.
  const intptr_t client_move = MakeLparam(static_cast<int>(kHtClient), kWmMouseMove);
  EXPECT_EQ(log.seen, (std::vector<std::pair<PLATFORM_HWND, intptr_t>>{{child, client_move},
                                                                       {top, client_move}}))
      << "the child first, and its default asks the parent";
  EXPECT_EQ(GetCursor(), LoadCursor(kIdcArrow)) << "the default: the arrow";

  log.seen.clear();
  log.parent_answer = 1;
  SendMouseInput(MouseInput::kMove, 25, 25);
  Pump();
  EXPECT_EQ(GetCursor(), LoadCursor(kIdcWait)) << "a parent that answers non-zero decides";

  log.seen.clear();
  // A posted mouse move skips the input path, so no WM_SETCURSOR follows.
  PostMessage(child, kWmMouseMove, 0, MakeLparam(1, 1));
  Pump();
  EXPECT_TRUE(log.seen.empty()) << "only moves taken from the input";
  DestroyWindow(top);
  log_ = nullptr;
}

}  // namespace
