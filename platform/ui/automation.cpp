/*
 * Answers modal dialogs when nobody is at the screen. AnswerIdleDialog is called for an idle
 * dialog. It loads the rule script named by PLATFORM_UI_SCRIPT once, then runs the actions of the
 * first unused matching rule. With a script but no match, it waits up to ScriptWait; after that it
 * asks on the terminal when PLATFORM_UI_INTERACTIVE is 1, and otherwise gives the dialog's default
 * answer. All shared state is one AutomationState guarded by its mutex, with notes per dialog
 * handle set by SetDefaultAnswer and NoteDialogOpened. Actions run with the lock released, because
 * TakeSnapshot, called after each one, takes the same mutex.
 */
#include "platform/ui/automation.h"
#include "platform/ui/controls/button_control.h"
#include "platform/ui/controls/edit_control.h"
#include "platform/ui/controls/list_box_control.h"
#include "platform/ui/controls/tab_control.h"

#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/environment.h"
#include "platform/gfx/image_file.h"
#include "platform/ui/automation_script.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
#include "platform/ui/painting.h"
#include "platform/ui/window.h"
#include "platform/ui/window_class.h"
#include "platform/ui/window_geometry.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"
#include "platform/ui/window_tree.h"

namespace platform::ui {
namespace {

constexpr unsigned kWmNotifyMessage = kWmNotify;
constexpr int kTcnSelChange = -551;

using Clock = std::chrono::steady_clock;

// default_given records that a default answer was already sent, so the next idle call ends the
// dialog instead. idle_since starts the script's waiting time.
struct DialogNotes {
  DefaultAnswer default_answer = DefaultAnswer::kEscape;
  bool answered_by_default = false;
  bool default_given = false;
  Clock::time_point idle_since = Clock::now();
};

// 'used' parallels 'rules' index by index. A rule is spent after one match unless it is marked
// always.
struct AutomationState {
  std::mutex mutex;
  bool loaded = false;
  bool have_script = false;
  std::vector<AutomationRule> rules;
  std::vector<bool> used;
  std::map<PLATFORM_HWND, DialogNotes> dialogs;
  int snapshot_number = 0;
};

// Never destroyed: libraries' objects that end at process exit may still reach it.
AutomationState& State() {
  static auto* const state = new AutomationState;
  return *state;
}

// 'loaded' is set before reading, so a missing or broken script is reported once and not retried
// for each dialog.
void LoadScript(AutomationState& state) {
  if (state.loaded)
    return;
  state.loaded = true;
  const auto path = GetEnvironmentValue("PLATFORM_UI_SCRIPT");
  if (!path || path->empty())
    return;
  std::ifstream file(*path);
  if (!file) {
    std::cerr << "ui script " << *path << ": cannot be read; dialogs get their default answers\n";
    return;
  }
  std::stringstream text;
  text << file.rdbuf();
  AutomationScriptResult parsed = ParseAutomationScript(text.str());
  if (!parsed.error.empty()) {
    std::cerr << "ui script " << *path << ": " << parsed.error
              << "; dialogs get their default answers\n";
    return;
  }
  state.have_script = true;
  state.rules = std::move(parsed.rules);
  state.used.assign(state.rules.size(), false);
}

std::string TextOf(PLATFORM_HWND window) {
  // The extra byte leaves room for the null that GetWindowText writes. The string is then cut to
  // the count actually copied.
  std::string text(static_cast<size_t>(GetWindowTextLength(window)) + 1, '\0');
  text.resize(
      static_cast<size_t>(GetWindowText(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Drops each mnemonic '&' and keeps the character after it: "&Save" gives Save and "&&" gives a
// single &. A final lone '&' is kept.
std::string WithoutPrefixes(const std::string& text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size())
      ++i;
    plain += text[i];
  }
  return plain;
}

std::string ClassOf(PLATFORM_HWND window) {
  // GetClassName cuts names to fit the 64-byte buffer with its null.
  char name[64] = {};
  GetClassName(window, name, sizeof name);
  return name;
}

bool IsPasswordEdit(PLATFORM_HWND control) {
  return ClassOf(control) == "Edit" && (GetWindowLongPtr(control, kGwlStyle) & kEsPassword) != 0;
}

std::vector<PLATFORM_HWND> Controls(PLATFORM_HWND dialog) {
  std::vector<PLATFORM_HWND> controls;
  // Only direct children are visited, in z order. Controls nested inside other controls are not.
  for (PLATFORM_HWND child = GetWindow(dialog, kGwChild); child != 0;
       child = GetWindow(child, kGwHwndNext)) {
    controls.push_back(child);
  }
  return controls;
}

bool Matches(const AutomationRule& rule, PLATFORM_HWND dialog) {
  switch (rule.match) {
    case AutomationRule::Match::kAny:
      return true;
    case AutomationRule::Match::kCaption:
      return GlobMatches(rule.pattern, TextOf(dialog));
    case AutomationRule::Match::kTemplate:
      // DialogTemplateId identifies the template the dialog was made from, compared here with the
      // rule's number.
      return DialogTemplateId(dialog) == rule.template_id;
    case AutomationRule::Match::kText:
      for (const PLATFORM_HWND control : Controls(dialog)) {
        if (GlobMatches(rule.pattern, WithoutPrefixes(TextOf(control))))
          return true;
      }
      return false;
  }
  return false;
}

PLATFORM_HWND FindTarget(PLATFORM_HWND dialog, const ControlTarget& target) {
  // An id takes precedence over text. GetDlgItem gives 0 for an unknown id, the same as no text
  // match.
  if (target.id)
    return GetDlgItem(dialog, *target.id);
  for (const PLATFORM_HWND control : Controls(dialog)) {
    if (GlobMatches(target.text, WithoutPrefixes(TextOf(control))))
      return control;
  }
  return 0;
}

void Click(PLATFORM_HWND control) {
  // Buttons get BM_CLICK. Other controls get a left press and release at the centre of their
  // client area.
  if (ClassOf(control) == "Button") {
    SendMessage(control, kBmClick, 0, 0);
    return;
  }
  gfx::Rect client;
  GetClientRect(control, &client);
  // lParam packs x in the low 16 bits and y in the high: a 100 by 40 client area gives 50 | (20 <<
  // 16). A wParam of 1 on the press marks the left button as down.
  const intptr_t point = (client.width() / 2) | ((client.height() / 2) << 16);
  SendMessage(control, kWmLButtonDown, 1, point);
  SendMessage(control, kWmLButtonUp, 0, point);
}

void Select(PLATFORM_HWND dialog, PLATFORM_HWND control, const AutomationAction& action) {
  const std::string kind = ClassOf(control);
  const int id = GetDlgCtrlID(control);
  if (kind == "ListBox") {
    intptr_t index = action.index.value_or(-1);
    // Without an index, the exact item text is looked up. The search starts at -1, so the whole
    // list is searched.
    if (!action.index) {
      index = SendMessage(control, kLbFindStringExact, static_cast<uintptr_t>(-1),
                          reinterpret_cast<intptr_t>(action.text.c_str()));
    }
    SendMessage(control, kLbSetCurSel, static_cast<uintptr_t>(index), 0);
    // The change is reported as a user's click would report it: WM_COMMAND with the control id in
    // the low word, LBN_SELCHANGE in the high word, and the control in lParam.
    SendMessage(dialog, kWmCommand, static_cast<uintptr_t>(id & 0xFFFF) | (kLbnSelChange << 16),
                static_cast<intptr_t>(control));
  } else if (kind == "SysTabControl32" && action.index) {
    SendMessage(control, kTcmSetCurSel, static_cast<uintptr_t>(*action.index), 0);
    // A header of sender, id and code is sent by address. It lives on the stack, so it is valid
    // only during the SendMessage call. A tab control is selected only by index; a text selection
    // does nothing for it.
    struct {
      PLATFORM_HWND from;
      uintptr_t id;
      int code;
    } header{control, static_cast<uintptr_t>(id), kTcnSelChange};
    SendMessage(dialog, kWmNotifyMessage, static_cast<uintptr_t>(id),
                reinterpret_cast<intptr_t>(&header));
  }
}

void Perform(PLATFORM_HWND dialog, const AutomationAction& action) {
  using Kind = AutomationAction::Kind;
  if (action.kind == Kind::kKey) {
    // "escape" sends the Escape key and any other text sends Enter. Both go through
    // IsDialogMessage, so the dialog's own key handling picks the button.
    const Msg key{dialog, kWmKeyDown, action.text == "escape" ? 0x1Bu : 0x0Du, 0, 0, {}};
    IsDialogMessage(dialog, &key);
    return;
  }
  if (action.kind == Kind::kClose) {
    SendMessage(dialog, kWmClose, 0, 0);
    return;
  }
  if (action.kind == Kind::kAnswer) {
    for (const PLATFORM_HWND control : Controls(dialog)) {
      std::string text = WithoutPrefixes(TextOf(control));
      for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      // The lowered button text is compared with action.text as given. Every matching button is
      // clicked, not just the first.
      if (ClassOf(control) == "Button" && text == action.text)
        Click(control);
    }
    return;
  }
  const PLATFORM_HWND control = FindTarget(dialog, action.target);
  if (control == 0) {
    // A target that is not found is reported and skipped, and the remaining actions still run.
    std::cerr << "ui script: no control "
              << (action.target.id ? std::to_string(*action.target.id)
                                   : "\"" + action.target.text + "\"")
              << " in \"" << TextOf(dialog) << "\"\n";
    return;
  }
  switch (action.kind) {
    case Kind::kClick:
      Click(control);
      break;
    case Kind::kCheck:
    case Kind::kUncheck:
      // Clicks only when the state differs, so checking a box that is already checked does
      // nothing. Any nonzero BM_GETCHECK counts as checked.
      if ((SendMessage(control, kBmGetCheck, 0, 0) != 0) != (action.kind == Kind::kCheck)) {
        Click(control);
      }
      break;
    case Kind::kType:
      SetWindowText(control, action.text.c_str());
      break;
    case Kind::kSelect:
      Select(dialog, control, action);
      break;
    default:
      break;
  }
}

void PerformAll(PLATFORM_HWND dialog, const std::vector<AutomationAction>& actions) {
  for (const AutomationAction& action : actions) {
    // Stops once an earlier action has destroyed or ended the dialog, so no action goes to a
    // window that is gone.
    if (!IsWindow(dialog) || IsDialogEnded(dialog))
      return;
    Perform(dialog, action);
    if (IsWindow(dialog))
      TakeSnapshot(dialog);
  }
}

bool AskOnTerminal(PLATFORM_HWND dialog) {
  const auto interactive = GetEnvironmentValue("PLATFORM_UI_INTERACTIVE");
  // The terminal is used only when the variable is exactly "1" and stdin is a terminal. Otherwise
  // false is returned, so the caller falls back to the default answer.
  if (!interactive || *interactive != "1" || isatty(STDIN_FILENO) == 0)
    return false;
  std::cerr << "\n[" << TextOf(dialog) << "]\n";
  for (const PLATFORM_HWND control : Controls(dialog)) {
    if (!IsWindowVisible(control))
      continue;
    std::string text = WithoutPrefixes(TextOf(control));
    if (IsPasswordEdit(control))
      text.assign(text.size(), '*');  // a terminal shows a password no more than the edit does
    std::cerr << "  " << GetDlgCtrlID(control) << " " << ClassOf(control)
              << (text.empty() ? "" : " \"" + text + "\"") << "\n";
  }
  for (;;) {
    std::cerr << "action (empty: default answer)> " << std::flush;
    std::string line;
    // End of input or an empty line gives false, and the caller then gives the default answer. A
    // line that does not parse prints its error and asks again.
    if (!std::getline(std::cin, line) || line.empty())
      return false;
    std::string error;
    if (auto actions = ParseAutomationActions(line, &error)) {
      PerformAll(dialog, *actions);
      return true;
    }
    std::cerr << error << "\n";
  }
}

void GiveDefaultAnswer(PLATFORM_HWND dialog, DialogNotes& notes) {
  if (notes.default_given) {
    // The dialog ignored its default answer: end it, so that nobody waits forever.
    EndDialog(dialog, kIdCancel);
    return;
  }
  notes.default_given = true;
  notes.answered_by_default = true;
  // kDefaultButton presses Enter. Every other answer presses Escape, and only kEscape is reported
  // on stderr.
  if (notes.default_answer == DefaultAnswer::kDefaultButton) {
    const Msg enter{dialog, kWmKeyDown, 0x0D, 0, 0, {}};
    IsDialogMessage(dialog, &enter);
    return;
  }
  if (notes.default_answer == DefaultAnswer::kEscape)
    std::cerr << "dialog \"" << TextOf(dialog) << "\": nobody at the screen; closed with Escape\n";
  const Msg escape{dialog, kWmKeyDown, 0x1B, 0, 0, {}};
  IsDialogMessage(dialog, &escape);
}

std::chrono::milliseconds ScriptWait() {
  const auto text = GetEnvironmentValue("PLATFORM_UI_SCRIPT_WAIT_MS");
  // Defaults to 5000 ms when the variable is unset. atol turns text that is not a number into 0,
  // which means no waiting.
  return std::chrono::milliseconds(text ? std::atol(text->c_str()) : 5000);
}

}  // namespace

void SetDefaultAnswer(PLATFORM_HWND dialog, DefaultAnswer answer) {
  std::lock_guard lock(State().mutex);
  // operator[] creates notes for a dialog that has not been seen yet.
  State().dialogs[dialog].default_answer = answer;
}

bool AnsweredByDefault(PLATFORM_HWND dialog) {
  std::lock_guard lock(State().mutex);
  const auto found = State().dialogs.find(dialog);
  return found != State().dialogs.end() && found->second.answered_by_default;
}

void NoteDialogOpened(PLATFORM_HWND dialog) {
  std::lock_guard lock(State().mutex);
  State().dialogs[dialog].idle_since = Clock::now();
}

void AnswerIdleDialog(PLATFORM_HWND dialog) {
  AutomationState& state = State();
  std::vector<AutomationAction> actions;
  bool have_script = false;
  DialogNotes* notes = nullptr;
  {
    std::lock_guard lock(state.mutex);
    LoadScript(state);
    have_script = state.have_script;
    // std::map keeps element addresses when other entries are inserted, so the pointer can still
    // be used after the lock is released.
    notes = &state.dialogs[dialog];
    // Rules are tried in script order, and the first unused one that matches wins.
    for (size_t i = 0; i < state.rules.size(); ++i) {
      if (state.used[i] || !Matches(state.rules[i], dialog))
        continue;
      if (!state.rules[i].always)
        state.used[i] = true;
      actions = state.rules[i].actions;
      break;
    }
  }
  if (!actions.empty()) {
    PerformAll(dialog, actions);
    std::lock_guard lock(state.mutex);
    // The idle time starts over after the actions, so a dialog still open waits again before
    // getting a default answer.
    state.dialogs[dialog].idle_since = Clock::now();
    return;
  }
  // Each call waits at most 20 × 5 ms, or until a message arrives, then returns so the caller's
  // loop keeps running. Without a script, the dialog goes straight to the terminal or the default
  // answer.
  if (have_script && !notes->default_given && Clock::now() - notes->idle_since < ScriptWait()) {
    // Let workers and timers change the dialog before deciding that no rule will match.
    Msg peek;
    // kPmNoRemove leaves any message in the queue for the dialog's own loop.
    for (int i = 0; i < 20 && !PeekMessage(&peek, 0, 0, 0, kPmNoRemove); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return;
  }
  // The terminal is asked only before the first default answer. After that, GiveDefaultAnswer ends
  // the dialog.
  if (!notes->default_given && AskOnTerminal(dialog))
    return;
  GiveDefaultAnswer(dialog, *notes);
}

void TakeSnapshot(PLATFORM_HWND window) {
  const auto directory = GetEnvironmentValue("PLATFORM_UI_SNAPSHOTS");
  if (!directory || directory->empty())
    return;
  const auto picture = RenderWindow(window);
  if (!picture)
    return;
  std::string name = TextOf(window);
  if (name.empty())
    name = "template-" + std::to_string(DialogTemplateId(window));
  // Each character that is not a letter or digit becomes '-': "Save As..." gives Save-As---.
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)))
      c = '-';
  }
  int number = 0;
  {
    std::lock_guard lock(State().mutex);
    // The counter is raised under the lock, so snapshots taken at the same time still get distinct
    // numbers.
    number = ++State().snapshot_number;
  }
  char prefix[16];
  // %03d gives 007- for the seventh picture, so the files sort in the order they were taken up to
  // 999.
  std::snprintf(prefix, sizeof prefix, "%03d-", number);
  std::string error;
  if (!gfx::SaveImageFile(*picture, *directory + "/" + prefix + name + ".png", &error)) {
    std::cerr << "ui snapshot: " << error << "\n";
  }
}

}  // namespace platform::ui
