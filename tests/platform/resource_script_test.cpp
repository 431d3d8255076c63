/*
 * Feeds resource-script text to ParseResourceScript and checks what it builds: dialogs keyed by
 * number with their controls, string tables keyed by number, and file resources keyed by type and
 * number. A parse succeeds when result.script is set. When it fails, result.script is empty and
 * result.error holds a message that starts with "line N:".
 */
#include "platform/ui/resource_script.h"

#include <gtest/gtest.h>

namespace {

using platform::ui::ParseResourceScript;

// One script holds each construct: both comment kinds, an #include, a DIALOGEX with seven controls
// of several forms, a STRINGTABLE with and without a comma, and BITMAP and AVI file lines.
TEST(ResourceScriptTest, ReadsDialogsWithEveryControlFormStringsAndFiles) {
  const auto result = ParseResourceScript(R"(// a comment
#include "resource.h"
1002 DIALOGEX 0, 0, 225, 97
STYLE DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Message"
FONT 8, "MS Shell Dlg", 0, 0, 0x1
BEGIN
    LTEXT           "",1004,41,7,177,64
    CONTROL         "Do not show this message again.",1002,"Button",
                    BS_AUTOCHECKBOX | WS_TABSTOP,10,76,141,14
    DEFPUSHBUTTON   "Continue",IDOK,166,76,50,14
    EDITTEXT        1017,196,189,58,12,ES_AUTOHSCROLL | ES_READONLY | NOT WS_TABSTOP
    CONTROL         "",IDC_STATIC,"Static",SS_ETCHEDHORZ,8,207,247,1
    CTEXT           "Say ""hello""\n",-1,0,0,10,10,NOT WS_VISIBLE, WS_EX_TRANSPARENT
    CONTROL         2022,2035,"Static",SS_BITMAP,7,11,67,193
END

STRINGTABLE
BEGIN
    101 "Legal notice"
    102, "Second"
END

/* pictures
   and clips */
2025 BITMAP "bitmaps/splash.bmp"
108 AVI "clips/progress.avi"
)");
  // Streaming result.error means a parse failure shows its message, not just a false assertion.
  ASSERT_TRUE(result.script) << result.error;
  const auto& script = *result.script;
  ASSERT_EQ(script.dialogs.count(1002), 1u);
  const auto& dialog = script.dialogs.at(1002);
  EXPECT_EQ(dialog.cx, 225);
  EXPECT_EQ(dialog.cy, 97);
  // The five operands match the five names on the STYLE line, each looked up as a constant and
  // ORed together.
  EXPECT_EQ(dialog.style, 0x40u | 0x80u | 0x80000000u | 0x00C00000u | 0x00080000u);
  EXPECT_EQ(dialog.caption, "Message");
  EXPECT_EQ(dialog.font_face, "MS Shell Dlg");
  EXPECT_EQ(dialog.font_points, 8);
  ASSERT_EQ(dialog.items.size(), 7u);
  const auto& items = dialog.items;
  EXPECT_EQ(items[0].class_name, "Static");
  EXPECT_EQ(items[0].style, 0x50020000u);
  EXPECT_EQ(items[1].style, 0x50000000u | 0x3u | 0x10000u);
  EXPECT_EQ(items[1].text, "Do not show this message again.");
  EXPECT_EQ(items[2].id, 1);
  EXPECT_EQ(items[2].style & 0xF, 1u);
  EXPECT_EQ(items[3].class_name, "Edit");
  EXPECT_EQ(items[3].style & 0x10000u, 0u) << "NOT takes the default tab stop away";
  EXPECT_EQ(items[3].style & 0x800u, 0x800u);
  EXPECT_EQ(items[4].id, -1);
  EXPECT_EQ(items[4].style & 0xFFu, 0x10u);
  // Inside a quoted string, a doubled quote gives one quote and \n gives a newline.
  EXPECT_EQ(items[5].text, "Say \"hello\"\n");
  EXPECT_EQ(items[5].style & 0x10000000u, 0u);
  EXPECT_EQ(items[5].ex_style, 0x20u);
  // Control numbers run x, y, width, height, so LTEXT's 41,7,177,64 gives x 41 and cy 64.
  EXPECT_EQ((std::pair{items[0].x, items[0].cy}), (std::pair{41, 64}));
  // A number in the text position becomes the text "#" followed by that number.
  EXPECT_EQ(items[6].text, "#2022");
  EXPECT_EQ(script.strings.at(101), "Legal notice");
  EXPECT_EQ(script.strings.at(102), "Second");
  EXPECT_EQ(script.files.at({"BITMAP", 2025}), "bitmaps/splash.bmp");
  EXPECT_EQ(script.files.at({"AVI", 108}), "clips/progress.avi");
}

TEST(ResourceScriptTest, MistakesAreReportedWithTheirLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"1 DIALOGEX 0, 0, 10\nBEGIN END", "line 2: ',' expected"},
      {"1 DIALOGEX 0,0,1,1\nSTYLE WS_NOSUCH\nBEGIN END", "line 2: unknown constant WS_NOSUCH"},
      {"1 DIALOGEX 0,0,1,1\nBEGIN\n  BLINKY \"x\",1,0,0,1,1\nEND", "line 3: unknown control"},
      {"1 DIALOGEX 0,0,1,1\nBEGIN\n  LTEXT \"x\",1,0,0,1,1\n", "line 4: END expected"},
      {"STRINGTABLE\nBEGIN\n 1 \"unterminated\nEND", "line 3: unterminated string"},
      {"/* never closed", "line 1: unterminated comment"},
      {"5 BITMAP", "line 1: a file name expected"},
      {"5 BITMAP \"a\" @", "line 1: unexpected character '@'"},
  };
  for (const auto& c : cases) {
    const auto result = ParseResourceScript(c.text);
    EXPECT_FALSE(result.script) << c.text;
    // rfind at position 0 tests for a prefix: the error must begin with the expected text, and
    // anything may follow it.
    EXPECT_EQ(result.error.rfind(c.error, 0), 0u) << c.text << " -> " << result.error;
  }
  // An empty script is not a mistake and still yields a script.
  EXPECT_TRUE(ParseResourceScript("").script);
}

}  // namespace
