/*
 * Builds the login dialog from an in-memory template and runs it modally to fill a LoginAnswer.
 * AskForLogin passes a LoginState as the dialog's creation parameter. LoginProc stores it in the
 * dialog's user slot on kWmInitDialog and reads it back on later messages, so the window procedure
 * reaches the question and answer on AskForLogin's stack. After the dialog ends, AskForLogin
 * decides from the return value and AnsweredByDefault whether it was entered, cancelled, left to
 * nobody, or never shown.
 */
#include "platform/net/login_dialog.h"

#include "platform/ui/automation.h"
#include "platform/ui/controls/button_control.h"
#include "platform/ui/controls/edit_control.h"
#include "platform/ui/controls/static_control.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/window.h"
#include "platform/ui/window_state.h"
#include "platform/ui/window_styles.h"
#include "platform/ui/window_tree.h"

namespace platform::net {
namespace {

using namespace platform::ui;

constexpr uint32_t kLabel = kWsChild | kWsVisible | kSsLeft | kSsNoPrefix;
constexpr uint32_t kEdit = kWsChild | kWsVisible | kWsBorder | kWsTabStop | kEsAutoHScroll;
constexpr uint32_t kButton = kWsChild | kWsVisible | kWsTabStop;

DialogTemplate LoginTemplate(bool proxy) {
  DialogTemplate dialog;
  dialog.style = kWsPopup | kWsCaption | kWsSysMenu | kDsModalFrame | kDsSetFont | kDsCenter;
  dialog.caption = kLoginDialogCaption;
  dialog.cx = 232;
  dialog.cy = 112;
  // Each item gives id, class, text, style, a zero field, then x, y, width and height in dialog
  // units. kLoginWhere and kLoginRealm start empty and are filled on init. Labels that show server
  // text carry kSsNoPrefix, so an '&' in them is shown rather than taken as an access key.
  dialog.items = {
      {-1, "Static", "Please type your user name and password.", kLabel, 0, 10, 8, 212, 8},
      {-1, "Static", proxy ? "Proxy:" : "Site:", kLabel, 0, 10, 24, 46, 8},
      {kLoginWhere, "Static", "", kLabel, 0, 60, 24, 162, 8},
      {-1, "Static", "Realm:", kLabel, 0, 10, 36, 46, 8},
      {kLoginRealm, "Static", "", kLabel, 0, 60, 36, 162, 8},
      {-1, "Static", "&User Name:", kWsChild | kWsVisible | kSsLeft, 0, 10, 54, 46, 8},
      {kLoginUserName, "Edit", "", kEdit, 0, 60, 52, 162, 12},
      {-1, "Static", "&Password:", kWsChild | kWsVisible | kSsLeft, 0, 10, 70, 46, 8},
      {kLoginPassword, "Edit", "", kEdit | kEsPassword, 0, 60, 68, 162, 12},
      {kIdOk, "Button", "OK", kButton | kBsDefPushButton, 0, 118, 90, 50, 14},
      {kIdCancel, "Button", "Cancel", kButton, 0, 172, 90, 50, 14},
  };
  return dialog;
}

std::string ControlText(PLATFORM_HWND dialog, int id) {
  const PLATFORM_HWND control = GetDlgItem(dialog, id);
  // Room for one more than the text's length leaves space for the terminator GetWindowText writes;
  // the string is then cut to the count it reports, so an empty or failed read gives an empty
  // string.
  std::string text(static_cast<size_t>(GetWindowTextLength(control)) + 1, '\0');
  text.resize(
      static_cast<size_t>(GetWindowText(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Lives on AskForLogin's stack for the whole modal call. `dialog` is recorded on init so that
// AskForLogin can ask AnsweredByDefault about the window after it ends; it stays 0 if init never
// ran.
struct LoginState {
  const LoginQuestion* question;
  LoginAnswer* answer;
  PLATFORM_HWND dialog = 0;
};

intptr_t LoginProc(PLATFORM_HWND dialog, unsigned message, uintptr_t wparam, intptr_t lparam) {
  // Until kWmInitDialog stores the pointer, the slot holds no state; only the init and command
  // cases dereference `state`.
  auto* state = reinterpret_cast<LoginState*>(GetWindowLongPtr(dialog, kDwlpUser));
  switch (message) {
    case kWmInitDialog: {
      state = reinterpret_cast<LoginState*>(lparam);
      state->dialog = dialog;
      SetWindowLongPtr(dialog, kDwlpUser, lparam);
      // The dialog says itself how nobody answered it: one line for the whole question.
      SetDefaultAnswer(dialog, DefaultAnswer::kEscapeReportedByDialog);
      SetWindowText(GetDlgItem(dialog, kLoginWhere), state->question->where.c_str());
      SetWindowText(GetDlgItem(dialog, kLoginRealm), state->question->realm.c_str());
      SetWindowText(GetDlgItem(dialog, kLoginUserName), state->question->user_name.c_str());
      // Returning 1 lets the dialog system put the focus on the first tab stop, the user name
      // edit. When a user name is offered, the focus goes to the password instead, and 0 keeps the
      // system from moving it.
      if (state->question->user_name.empty())
        return 1;  // the focus goes to the user name
      SetFocus(GetDlgItem(dialog, kLoginPassword));
      return 0;
    }
    case kWmCommand: {
      const int id = static_cast<int>(wparam & 0xFFFF);
      if (id == kIdOk) {
        state->answer->how = LoginAnswer::How::kEntered;
        // The edits are read before EndDialog, while the controls still exist. Cancel and every
        // other way out leave `how` at its default, kCancelled.
        state->answer->user_name = ControlText(dialog, kLoginUserName);
        state->answer->password = ControlText(dialog, kLoginPassword);
      }
      if (id == kIdOk || id == kIdCancel) {
        EndDialog(dialog, id);
        return 1;
      }
      return 0;
    }
    default:
      return 0;
  }
}

}  // namespace

LoginAnswer AskForLogin(PLATFORM_HWND owner, const LoginQuestion& question) {
  LoginAnswer answer;
  LoginState state{&question, &answer};
  // A host may hand over a window it has closed since; the user is asked all the same.
  const PLATFORM_HWND shown_owner = IsWindow(owner) ? owner : 0;
  // -1 means the dialog could not be made. Otherwise only an answer other than OK is checked
  // against AnsweredByDefault, so an OK always stays kEntered.
  if (DialogBoxIndirectParam(LoginTemplate(question.proxy), nullptr, shown_owner, LoginProc,
                             reinterpret_cast<intptr_t>(&state)) == -1) {
    answer.how = LoginAnswer::How::kNoAnswer;
  } else if (answer.how != LoginAnswer::How::kEntered && AnsweredByDefault(state.dialog)) {
    answer.how = LoginAnswer::How::kNobodyThere;
  }
  return answer;
}

}  // namespace platform::net
