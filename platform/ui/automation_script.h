// Automation scripts: how a dialog or message box is answered when nobody sits at the screen.
// A script is a list of rules, one a line:
//
//   [always] MATCHER : ACTION [; ACTION]...
//
// MATCHER is `caption "GLOB"`, `text "GLOB"` (any control's text, or a message box's message),
// `template N` (the dialog template's number) or `any`; globs take * and ?. ACTION is one of
// `click TARGET`, `check TARGET`, `uncheck TARGET`, `type TARGET "TEXT"`,
// `select TARGET N|"TEXT"`, `key escape|enter`, `close`, `answer BUTTON` (OK, Cancel, Yes, No,
// Retry, Abort, Ignore), where TARGET is a control's number or its text in quotes. When a
// dialog waits for input, the first unused rule that matches it runs, and is used up unless it
// starts with `always`. '#' starts a comment line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

struct ControlTarget {
  std::optional<int> id;  // a control's number, or
  std::string text;       // its text (when no number is given)
};

struct AutomationAction {
  enum class Kind { kClick, kCheck, kUncheck, kType, kSelect, kKey, kClose, kAnswer };
  Kind kind = Kind::kClick;
  ControlTarget target;
  std::string text;          // typed text, list line, key name or button name
  std::optional<int> index;  // list line by position
};

struct AutomationRule {
  enum class Match { kCaption, kText, kTemplate, kAny };
  Match match = Match::kAny;
  std::string pattern;
  int template_id = 0;
  bool always = false;
  std::vector<AutomationAction> actions;
};

struct AutomationScriptResult {
  std::vector<AutomationRule> rules;
  std::string error;  // "line N: why"; empty when the whole script parsed
};

AutomationScriptResult ParseAutomationScript(std::string_view text);

// Parses one line of actions ("check 1002; click 1"), as typed on a terminal.
std::optional<std::vector<AutomationAction>> ParseAutomationActions(std::string_view text,
                                                                    std::string* error);

// Whether 'text' matches a glob with * (any run) and ? (any one character), ignoring case.
bool GlobMatches(std::string_view pattern, std::string_view text);

}  // namespace platform::ui
