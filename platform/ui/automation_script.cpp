/*
 * Turns automation script text into rules, and one typed line into actions, with a small
 * hand-written parser over a Cursor. ParseAutomationScript cuts the text into lines, skips blank
 * and '#' lines, and hands each line to Rule. Rule reads an optional "always", a matcher and a
 * ':', then calls Actions, which reads Action calls separated by ';' and requires nothing after
 * them. The deepest failing step writes the reason, and the script parser adds the line number to
 * it. GlobMatches stands apart and matches captions and texts against patterns.
 */
#include "platform/ui/automation_script.h"

#include <cctype>
#include <charconv>

namespace platform::ui {
namespace {

// Reads tokens from one line, keeping a position; every reader except SkipSpaces skips whitespace
// first, so tokens may be separated by any amount of it.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  void SkipSpaces() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_])))
      ++at_;
  }
  bool AtEnd() {
    SkipSpaces();
    return at_ >= text_.size();
  }
  bool Consume(char c) {
    SkipSpaces();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  // Takes letters, digits and '-' and lowercases them, so keywords, verbs, key and button names
  // are case-insensitive ("Answer OK" gives "answer" and "ok"); gives an empty string when none
  // follow.
  std::string Word() {
    SkipSpaces();
    std::string word;
    while (at_ < text_.size() &&
           (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '-')) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(text_[at_++])));
    }
    return word;
  }
  // A backslash takes the next character as it is, so "a\"b" yields a"b; without a closing quote
  // the result is nothing.
  std::optional<std::string> Quoted() {
    SkipSpaces();
    if (at_ >= text_.size() || text_[at_] != '"')
      return std::nullopt;
    std::string value;
    for (++at_; at_ < text_.size(); ++at_) {
      if (text_[at_] == '\\' && at_ + 1 < text_.size()) {
        value += text_[++at_];
      } else if (text_[at_] == '"') {
        ++at_;
        return value;
      } else {
        value += text_[at_];
      }
    }
    return std::nullopt;
  }
  // from_chars accepts a leading '-' but not '+', and fails on out-of-range values; on failure the
  // position stays where it was, after the spaces.
  std::optional<int> Number() {
    SkipSpaces();
    int value = 0;
    const auto result = std::from_chars(text_.data() + at_, text_.data() + text_.size(), value);
    if (result.ec != std::errc())
      return std::nullopt;
    at_ = static_cast<size_t>(result.ptr - text_.data());
    return value;
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

// A number is tried first, so `click 1` targets control 1 while `click "1"` targets the control
// whose text is 1.
std::optional<ControlTarget> Target(Cursor& cursor) {
  if (auto number = cursor.Number())
    return ControlTarget{number, {}};
  if (auto text = cursor.Quoted())
    return ControlTarget{std::nullopt, *text};
  return std::nullopt;
}

std::optional<AutomationAction> Action(Cursor& cursor, std::string* error) {
  using Kind = AutomationAction::Kind;
  const std::string verb = cursor.Word();
  AutomationAction action;
  const auto need_target = [&]() {
    auto target = Target(cursor);
    if (!target)
      *error = "'" + verb + "' needs a control number or \"text\"";
    return target;
  };
  if (verb == "click" || verb == "check" || verb == "uncheck") {
    action.kind = verb == "click" ? Kind::kClick : verb == "check" ? Kind::kCheck : Kind::kUncheck;
    auto target = need_target();
    if (!target)
      return std::nullopt;
    action.target = *target;
  } else if (verb == "type" || verb == "select") {
    action.kind = verb == "type" ? Kind::kType : Kind::kSelect;
    auto target = need_target();
    if (!target)
      return std::nullopt;
    action.target = *target;
    if (auto text = cursor.Quoted()) {
      action.text = *text;
    } else if (auto index = verb == "select" ? cursor.Number() : std::nullopt) {
      action.index = index;
    } else {
      *error = "'" + verb + "' needs a \"text\"" + (verb == "select" ? " or a line number" : "");
      return std::nullopt;
    }
  } else if (verb == "key") {
    action.kind = Kind::kKey;
    action.text = cursor.Word();
    if (action.text != "escape" && action.text != "enter") {
      *error = "'key' takes escape or enter";
      return std::nullopt;
    }
  } else if (verb == "close") {
    action.kind = Kind::kClose;
  } else if (verb == "answer") {
    action.kind = Kind::kAnswer;
    action.text = cursor.Word();
    static constexpr std::string_view kButtons[] = {"ok",    "cancel", "yes",   "no",
                                                    "retry", "abort",  "ignore"};
    bool known = false;
    for (const auto button : kButtons)
      known = known || action.text == button;
    if (!known) {
      *error = "'answer' takes OK, Cancel, Yes, No, Retry, Abort or Ignore";
      return std::nullopt;
    }
  } else {
    *error = verb.empty() ? "an action expected" : "unknown action '" + verb + "'";
    return std::nullopt;
  }
  return action;
}

// At least one action is required, and text left over, as in `click 1 click 2`, fails the whole
// line.
std::optional<std::vector<AutomationAction>> Actions(Cursor& cursor, std::string* error) {
  std::vector<AutomationAction> actions;
  do {
    auto action = Action(cursor, error);
    if (!action)
      return std::nullopt;
    actions.push_back(std::move(*action));
  } while (cursor.Consume(';'));
  if (!cursor.AtEnd()) {
    *error = "unexpected text after an action";
    return std::nullopt;
  }
  return actions;
}

std::optional<AutomationRule> Rule(std::string_view line, std::string* error) {
  Cursor cursor(line);
  AutomationRule rule;
  std::string word = cursor.Word();
  // "always" is only recognised as the first word, before the matcher.
  if (word == "always") {
    rule.always = true;
    word = cursor.Word();
  }
  if (word == "caption" || word == "text") {
    rule.match = word == "caption" ? AutomationRule::Match::kCaption : AutomationRule::Match::kText;
    auto pattern = cursor.Quoted();
    if (!pattern) {
      *error = "'" + word + "' needs a \"pattern\"";
      return std::nullopt;
    }
    rule.pattern = *pattern;
  } else if (word == "template") {
    rule.match = AutomationRule::Match::kTemplate;
    auto id = cursor.Number();
    if (!id) {
      *error = "'template' needs a number";
      return std::nullopt;
    }
    rule.template_id = *id;
  } else if (word != "any") {
    *error = "a rule starts with caption, text, template or any";
    return std::nullopt;
  }
  if (!cursor.Consume(':')) {
    *error = "':' expected before the actions";
    return std::nullopt;
  }
  auto actions = Actions(cursor, error);
  if (!actions)
    return std::nullopt;
  rule.actions = std::move(*actions);
  return rule;
}

}  // namespace

AutomationScriptResult ParseAutomationScript(std::string_view text) {
  AutomationScriptResult result;
  int line_number = 0;
  size_t start = 0;
  // Using <= gives the text after the last newline its own line; empty text or a trailing newline
  // yields one empty line, skipped as blank.
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++line_number;
    // '\r' counts as blank for lines ending in CRLF; '#' makes a comment only as the first
    // non-blank character.
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || line[first] == '#')
      continue;
    std::string error;
    auto rule = Rule(line, &error);
    if (!rule) {
      // A single bad line drops every rule already read, so a failing script leaves no rules to
      // run.
      result.rules.clear();
      result.error = "line " + std::to_string(line_number) + ": " + error;
      return result;
    }
    result.rules.push_back(std::move(*rule));
  }
  return result;
}

// Takes actions alone, with no matcher or ':' before them.
std::optional<std::vector<AutomationAction>> ParseAutomationActions(std::string_view text,
                                                                    std::string* error) {
  Cursor cursor(text);
  return Actions(cursor, error);
}

// Matches left to right, remembering only the last '*'; on a mismatch that star takes one more
// text character and matching restarts after it. For "*.txt" against "a.txt", '.' fails on 'a',
// the star takes 'a', and the rest matches.
bool GlobMatches(std::string_view pattern, std::string_view text) {
  const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  size_t p = 0, t = 0, star = std::string_view::npos, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(text[t]))) {
      ++p;
      ++t;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  // Stars left at the end match the empty rest, so "abc*" matches "abc".
  while (p < pattern.size() && pattern[p] == '*')
    ++p;
  return p == pattern.size();
}

}  // namespace platform::ui
