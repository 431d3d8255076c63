/*
 * Tests the save-file chooser by driving it from a script file named in PLATFORM_UI_SCRIPT. SetUp
 * puts two matching .tab files, differing only in case, and one unrelated file into a scratch
 * folder. UseScript rewrites the script and points the variable at it, and Options gives every
 * test the same chooser settings. Each script line pairs a caption or message-text pattern with
 * the actions taken when that window appears. The tests check the path returned, or std::nullopt
 * when the chooser ends with Escape.
 */
#include "platform/ui/file_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/environment.h"
#include "tests/support/test_support.h"

namespace {

using platform::ui::GetSaveFileName;
using platform::ui::SaveFileOptions;

class SaveFileDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    test_support::WriteFile(folder_ + "a.tab", "old");
    test_support::WriteFile(folder_ + "B.TAB", "old");
    test_support::WriteFile(folder_ + "notes.txt", "x");
    platform::SetEnvironmentValue("PLATFORM_UI_SCRIPT_WAIT_MS", "100");
  }

  void UseScript(const std::string& text) {
    test_support::WriteFile(folder_ + "script.txt", text);
    platform::SetEnvironmentValue("PLATFORM_UI_SCRIPT", folder_ + "script.txt");
  }

  SaveFileOptions Options() const {
    return {0, "Save premium image raster as...", "MapInfo (*.tab)|*.tab||", "tab", folder_, true};
  }

  const std::string folder_ = test_support::ScratchDirectory();
};

// Selecting index 1 and then typing "new" yields folder_ + "new.tab", so the default extension is
// added to a typed name that has none.
TEST_F(SaveFileDialogTest, ListsTheMatchingFilesAndCompletesATypedName) {
  UseScript(
      "caption \"Save premium*\": select 1120 1\n"
      "caption \"Save premium*\": type 1152 \"new\"; click 1\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(GetSaveFileName(Options()), folder_ + "new.tab");
  testing::internal::GetCapturedStderr();

  UseScript("caption \"Save premium*\": select 1120 2\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(GetSaveFileName(Options()), std::nullopt) << "only two lines: a.tab and B.TAB";
  EXPECT_NE(testing::internal::GetCapturedStderr().find("closed with Escape"), std::string::npos);
}

// The first OK on a.tab raises the replace question; No keeps the chooser open, so the second
// attempt, typing just "a", is completed to a.tab and accepted after Yes.
TEST_F(SaveFileDialogTest, AnExistingFileIsChosenOnlyAfterYes) {
  UseScript(
      "caption \"Save premium*\": select 1120 \"a.tab\"; click 1\n"
      "text \"*a.tab already exists.*Do you want to replace it?\": answer No\n"
      "caption \"Save premium*\": type 1152 \"a\"; click 1\n"
      "text \"*already exists*\": answer Yes\n");
  EXPECT_EQ(GetSaveFileName(Options()), folder_ + "a.tab");
  EXPECT_EQ(test_support::ReadFile(folder_ + "a.tab"), "old") << "choosing writes nothing";
}

TEST_F(SaveFileDialogTest, AMissingFolderIsRefusedAndTheChooserStaysOpen) {
  UseScript(
      "caption \"Save premium*\": type 1152 \"nowhere/x\"; click 1\n"
      "text \"*nowhere*folder does not exist*\": answer OK\n"
      "caption \"Save premium*\": type 1152 \"sub/../x.TAB\"; click 1\n");
  // The refused "nowhere/x" leaves the chooser open; "sub/../x.TAB" folds to x.TAB in the folder,
  // keeping its case and getting no second extension.
  EXPECT_EQ(GetSaveFileName(Options()), folder_ + "x.TAB");
}

TEST_F(SaveFileDialogTest, NobodyAtTheScreenCancels) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(GetSaveFileName(Options()), std::nullopt);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "dialog \"Save premium image raster as...\": nobody at the screen; closed with "
            "Escape\n");
}

}  // namespace
