/*
 * Tests the parser of automation scripts and its glob matching. Each line that holds a rule starts
 * with a matcher (caption, text, template or any), may be marked always, and after a colon lists
 * actions parted by semicolons, each action naming its target by control number or by quoted text.
 * ParseAutomationScript returns the rules together with an error string, and any mistake leaves
 * the rules empty. GlobMatches compares a pattern with the whole of a text, ignoring case.
 */
#include "platform/ui/automation_script.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::ui;
using Kind = AutomationAction::Kind;

TEST(AutomationScriptTest, ReadsRulesWithEveryMatcherAndAction) {
  // The comment line and the blank line make no rules, so the four rule lines give exactly four
  // rules.
  const auto result = ParseAutomationScript(R"(# answers for a purchase
caption "Save As": type 1152 "C:\\maps\\out.jpg"; click "Save"
always text "*credits*" : answer Yes
template 1002: check 1002; uncheck "Other"; click 1
any: key escape; close; select 5 2; select 6 "Second line"

)");
  ASSERT_TRUE(result.error.empty()) << result.error;
  ASSERT_EQ(result.rules.size(), 4u);
  const auto& save = result.rules[0];
  EXPECT_EQ(save.match, AutomationRule::Match::kCaption);
  EXPECT_EQ(save.pattern, "Save As");
  EXPECT_FALSE(save.always);
  ASSERT_EQ(save.actions.size(), 2u);
  EXPECT_EQ(save.actions[0].kind, Kind::kType);
  // A target given as a number sets its id, while a quoted target sets its text and leaves the id
  // empty.
  EXPECT_EQ(save.actions[0].target.id, 1152);
  EXPECT_EQ(save.actions[0].text, "C:\\maps\\out.jpg");
  EXPECT_EQ(save.actions[1].target.text, "Save");
  EXPECT_FALSE(save.actions[1].target.id);
  EXPECT_TRUE(result.rules[1].always);
  // The answer is stored in lower case whatever case the script used.
  EXPECT_EQ(result.rules[1].actions[0].text, "yes");
  EXPECT_EQ(result.rules[2].template_id, 1002);
  EXPECT_EQ(result.rules[2].actions[1].kind, Kind::kUncheck);
  const auto& any = result.rules[3];
  EXPECT_EQ(any.match, AutomationRule::Match::kAny);
  EXPECT_EQ(any.actions[0].text, "escape");
  EXPECT_EQ(any.actions[1].kind, Kind::kClose);
  // "select 5 2" stores the index 2, while "select 6 \"Second line\"" stores the text instead.
  EXPECT_EQ(any.actions[2].index, 2);
  EXPECT_EQ(any.actions[3].text, "Second line");
}

TEST(AutomationScriptTest, MistakesNameTheirLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"caption About: click 1", "line 1: 'caption' needs a \"pattern\""},
      {"\n\nany click 1", "line 3: ':' expected before the actions"},
      {"any: press 1", "line 1: unknown action 'press'"},
      {"any: click", "line 1: 'click' needs a control number or \"text\""},
      {"any: key space", "line 1: 'key' takes escape or enter"},
      {"any: answer Maybe", "line 1: 'answer' takes OK, Cancel, Yes, No, Retry, Abort or Ignore"},
      {"any: type 3", "line 1: 'type' needs a \"text\""},
      {"any: click 1 2", "line 1: unexpected text after an action"},
      {"whenever: click 1", "line 1: a rule starts with caption, text, template or any"},
      {"text \"open: click 1", "line 1: 'text' needs a \"pattern\""},
  };
  for (const auto& c : cases) {
    const auto result = ParseAutomationScript(c.text);
    EXPECT_EQ(result.error, c.error) << c.text;
    EXPECT_TRUE(result.rules.empty());
  }
}

TEST(AutomationScriptTest, GlobsMatchWholeTextsIgnoringCase) {
  const struct {
    const char* pattern;
    const char* text;
    bool matches;
  } cases[] = {
      {"About*", "About Aerolith", true},
      {"about aerolith", "About Aerolith", true},
      {"*credits*", "No credits left", true},
      {"A?out", "About", true},
      {"About", "About Aerolith", false},
      {"*", "", true},
      {"", "x", false},
      {"*a*b", "xaxxb", true},
      {"*a*b", "xaxxbc", false},
  };
  for (const auto& c : cases) {
    // A match must cover the whole text: "About" fails on a longer caption, "?" stands for exactly
    // one character, and "*a*b" fails on "xaxxbc" because of the trailing "c".
    EXPECT_EQ(GlobMatches(c.pattern, c.text), c.matches) << c.pattern << " / " << c.text;
  }
}

}  // namespace
