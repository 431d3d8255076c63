// Dialogs from templates, run modally with nobody at the screen: default answers, scripts and
// snapshots.
#include "platform/ui/dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "platform/base/environment.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/window.h"
#include "platform/ui/window_class.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"
#include "platform/ui/window_tree.h"
#include "tests/support/test_images.h"
#include "tests/support/test_support.h"

namespace {

using namespace platform::ui;

constexpr unsigned kBmGetCheck = 0x00F0;
constexpr unsigned kBmClick = 0x00F5;

// A minimal clickable control: a click (BM_CLICK or the mouse let go over it) toggles its check
// and tells the parent.
intptr_t TestButtonProc(PLATFORM_HWND window, unsigned message, uintptr_t wparam, intptr_t lparam) {
  // The check state lives in the window's user data as 0 or 1.
  if (message == kBmGetCheck)
    return GetWindowLongPtr(window, kGwlpUserData);
  if (message == kBmClick || message == kWmLButtonUp) {
    // XOR with 1 toggles the check. The parent then receives WM_COMMAND with the control id in
    // wparam and the button's handle in lparam, which is how TestDialogProc learns of the click.
    SetWindowLongPtr(window, kGwlpUserData, GetWindowLongPtr(window, kGwlpUserData) ^ 1);
    SendMessage(GetParent(window), kWmCommand, static_cast<uintptr_t>(GetDlgCtrlID(window)),
                static_cast<intptr_t>(window));
    return 0;
  }
  return DefWindowProc(window, message, wparam, lparam);
}

DialogTemplate TestTemplate() {
  // Static, so the class is registered on the first call only and later calls reuse the atom.
  static const uint16_t atom = RegisterClass({0, TestButtonProc, 0, "TestButton"});
  EXPECT_NE(atom, 0);
  DialogTemplate dialog;
  dialog.id = 77;
  dialog.style = 0x80C80880;
  dialog.caption = "Test dialog";
  dialog.cx = 120;
  dialog.cy = 60;
  // Box 10 is what scripts tick, 20 is the status line a worker writes to, and 1 is the button
  // that scripts click by id or by its text OK.
  dialog.items = {
      {10, "TestButton", "Remember me", 0x50010000, 0, 8, 8, 80, 12},
      {20, "TestButton", "Status", 0x50000000, 0, 8, 24, 80, 12},
      {1, "TestButton", "OK", 0x50010000, 0, 60, 40, 50, 14},
  };
  return dialog;
}

// Ends with IDOK plus 100 when box 10 is ticked; IDCANCEL ends with IDCANCEL.
intptr_t TestDialogProc(PLATFORM_HWND dialog, unsigned message, uintptr_t wparam, intptr_t) {
  // Returns 1 for WM_INITDIALOG and for each WM_COMMAND, and 0 for everything else.
  if (message == kWmInitDialog)
    return 1;
  if (message != kWmCommand)
    return 0;
  // The low 16 bits of wparam hold the control id that TestButtonProc sends.
  const int id = static_cast<int>(wparam & 0xFFFF);
  if (id == platform::kIdOk) {
    // Box 10 reports 0 or 1, so the dialog ends with 1 or 101.
    EndDialog(dialog, 1 + 100 * SendMessage(GetDlgItem(dialog, 10), kBmGetCheck, 0, 0));
  } else if (id == platform::kIdCancel) {
    EndDialog(dialog, platform::kIdCancel);
  }
  return 1;
}

TEST(DialogTest, DialogUnitsFollowTheFontSize) {
  // The expected numbers match 3/2 of a pixel per unit across and 13/8 down at 8 points, rounded
  // down: 225 gives 337.5, so 337, and 97 gives 157.6, so 157. At 16 points the factor doubles, so
  // 4 gives 12.
  EXPECT_EQ(DialogUnitsToPixelsX(225, 8), 337);
  EXPECT_EQ(DialogUnitsToPixelsY(97, 8), 157);
  EXPECT_EQ(DialogUnitsToPixelsX(4, 8), 6);
  EXPECT_EQ(DialogUnitsToPixelsY(8, 8), 13);
  EXPECT_EQ(DialogUnitsToPixelsX(4, 16), 12);
}

TEST(DialogTest, WithNobodyAtTheScreenAModalDialogEndsWithEscapeAndSaysSo) {
  // With no script set, Escape closes the dialog with IDCANCEL and stderr reports it.
  testing::internal::CaptureStderr();
  const intptr_t result = DialogBoxIndirectParam(TestTemplate(), nullptr, 0, TestDialogProc, 0);
  EXPECT_EQ(result, platform::kIdCancel);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "dialog \"Test dialog\": nobody at the screen; closed with Escape\n");
}

TEST(DialogTest, ScriptRulesTickClickAndAreUsedUp) {
  // The first rule matches template 77, ticks box 10 and clicks the button labelled OK, giving
  // 101. The second rule matches the caption pattern and clicks id 1 with the box unticked, giving
  // 1. Each rule answers one dialog and is then used up.
  test_support::UseUiScript(
      "# first the box, then OK\ntemplate 77: check 10; click \"OK\"\n"
      "caption \"Test*\": click 1\n");
  platform::SetEnvironmentValue("PLATFORM_UI_SCRIPT_WAIT_MS", "100");
  EXPECT_EQ(DialogBoxIndirectParam(TestTemplate(), nullptr, 0, TestDialogProc, 0), 101);
  EXPECT_EQ(DialogBoxIndirectParam(TestTemplate(), nullptr, 0, TestDialogProc, 0), 1);
  // Captured and discarded so the default answer's stderr line stays out of the output.
  testing::internal::CaptureStderr();
  EXPECT_EQ(DialogBoxIndirectParam(TestTemplate(), nullptr, 0, TestDialogProc, 0),
            platform::kIdCancel)
      << "no rule left: the default answer";
  testing::internal::GetCapturedStderr();
}

TEST(DialogTest, AScriptWaitsForTheDialogToChangeBeforeGivingUp) {
  // The rule needs the text "Ready", which appears only 100 ms after the dialog opens, so the
  // script must keep waiting rather than give up at once.
  test_support::UseUiScript("text \"Ready\": click 1\n");
  // A worker fills the dialog in a little later, as a background request would.
  const DialogProc proc = [](PLATFORM_HWND dialog, unsigned message, uintptr_t wparam,
                             intptr_t lparam) -> intptr_t {
    if (message == kWmInitDialog) {
      const PLATFORM_HWND status = GetDlgItem(dialog, 20);
      // Detached, so it outlives WM_INITDIALOG and sends WM_SETTEXT from another thread. The
      // literal it points to lives for the whole program.
      std::thread([status] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        SendMessage(status, kWmSetText, 0, reinterpret_cast<intptr_t>("Ready"));
      }).detach();
      return 1;
    }
    return TestDialogProc(dialog, message, wparam, lparam);
  };
  EXPECT_EQ(DialogBoxIndirectParam(TestTemplate(), nullptr, 0, proc, 0), 1);
}

TEST(DialogTest, KeyboardEnterPressesTheDefaultAndEscapeCancels) {
  const PLATFORM_HWND dialog =
      CreateDialogIndirectParam(TestTemplate(), nullptr, 0, TestDialogProc, 0);
  ASSERT_NE(dialog, 0u);
  // Makes id 1 the default button; DM_GETDEFID returns it in its low word.
  SendMessage(dialog, kDmSetDefId, 1, 0);
  EXPECT_EQ(SendMessage(dialog, kDmGetDefId, 0, 0) & 0xFFFF, 1);
  // IsDialogMessage takes the Escape key, cancels, and the EndDialog in TestDialogProc hides the
  // modeless dialog.
  const Msg escape{dialog, kWmKeyDown, 0x1B, 0, 0, {}};
  EXPECT_TRUE(IsDialogMessage(dialog, &escape));
  EXPECT_FALSE(IsWindowVisible(dialog)) << "a modeless dialog is hidden by EndDialog";
  const Msg other{dialog, kWmKeyDown, 'A', 0, 0, {}};
  // A plain letter is no dialog key, so it is left to the caller.
  EXPECT_FALSE(IsDialogMessage(dialog, &other));
  EXPECT_EQ(DialogTemplateId(dialog), 77);
  DestroyWindow(dialog);
}

TEST(DialogTest, SnapshotsAreTakenWhenADialogOpensAndAfterEachAction) {
  const std::string folder = test_support::ScratchDirectory();
  platform::SetEnvironmentValue("PLATFORM_UI_SNAPSHOTS", folder);
  test_support::UseUiScript("any: check 10; click 1\n");
  // One snapshot is taken when the dialog opens, one after ticking box 10 and one after clicking
  // 1. They are numbered in order and named after the caption, with its space turned into a dash.
  EXPECT_EQ(DialogBoxIndirectParam(TestTemplate(), nullptr, 0, TestDialogProc, 0), 101);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".png")
      names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"001-Test-dialog.png", "002-Test-dialog.png",
                                             "003-Test-dialog.png"}));
  // The dialog's 120 units are 180 pixels at 8 points; the picture is 6 pixels wider than that.
  EXPECT_EQ(test_support::LoadImage(folder + "003-Test-dialog.png").width(),
            DialogUnitsToPixelsX(120, 8) + 6);
}

}  // namespace

namespace {

// A failure box may show a path of any length: it still fits the screen, and so it can be
// drawn and ends with its default answer.
TEST(MessageBoxTest, ATextWiderAndTallerThanTheScreenIsWrappedCutAndStillAnswered) {
  // A folder of its own, so only the message boxes' snapshots are counted below.
  const std::string folder = test_support::ScratchDirectory() + "boxes/";
  std::filesystem::create_directories(folder);
  platform::SetEnvironmentValue("PLATFORM_UI_SNAPSHOTS", folder);
  const std::string texts[] = {
      "Cannot open C:\\" + std::string(11000, 'a') + ".jpg",
      std::string(200000, 'b'),
  };
  // Neither text has blanks to wrap at: one is a long path and the other a 200000-character word.
  for (const std::string& text : texts) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(
        platform::MessageBox(0, text, "Aerolith Plus", platform::kMbOk | platform::kMbIconError),
        platform::kIdOk);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[answered OK]"), std::string::npos);
  }
  size_t snapshots = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const auto picture = test_support::LoadImage(entry.path().string());
    // Every snapshot fits the screen, so each box was wrapped and cut to fit it.
    EXPECT_LE(picture.width(), GetSystemMetrics(kSmCxScreen));
    EXPECT_LE(picture.height(), GetSystemMetrics(kSmCyScreen));
    ++snapshots;
  }
  EXPECT_GE(snapshots, 2u);
}

TEST(MessageBoxTest, ScriptsAnswerAndWithNobodyTheDefaultButtonAnswers) {
  testing::internal::CaptureStderr();
  // With no script, kMbDefButton2 makes No, the second button, the answer, and stderr records the
  // text with that answer.
  EXPECT_EQ(platform::MessageBox(
                0, "Overwrite the file?", "Aerolith Plus",
                platform::kMbYesNo | platform::kMbDefButton2 | platform::kMbIconQuestion),
            platform::kIdNo);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "message box \"Aerolith Plus\": Overwrite the file? [answered No]\n");
  // The text pattern answers Yes by name; the caption rule presses Escape, which gives OK in a box
  // whose only button is OK.
  test_support::UseUiScript("text \"Overwrite*\": answer Yes\ncaption \"Only OK\": key escape\n");
  EXPECT_EQ(platform::MessageBox(0, "Overwrite the file?", "Again", platform::kMbYesNo),
            platform::kIdYes);
  EXPECT_EQ(platform::MessageBox(0, "Done.", "Only OK", platform::kMbOk), platform::kIdOk)
      << "Escape answers OK in a box with only OK";
}

}  // namespace
