// The window system's login dialog behind the Internet error dialog: asks for the user name and
// password of a server or proxy, modal, owned by a window. With nobody at the screen it is
// answered like every dialog (see platform/ui/automation.h): by the script, on the terminal, or
// by its default answer, Cancel.
#pragma once

#include <string>

#include "platform_types.h"

namespace platform::net {

// The dialog's caption and its controls' numbers, for scripts:
//   caption "Enter Network Password": type 1003 "user"; type 1004 "password"; click 1
inline constexpr char kLoginDialogCaption[] = "Enter Network Password";
inline constexpr int kLoginWhere = 1001;     // the server's or proxy's host and port
inline constexpr int kLoginRealm = 1002;     // the realm the challenge names
inline constexpr int kLoginUserName = 1003;  // edit
inline constexpr int kLoginPassword = 1004;  // edit, its text shown masked

struct LoginQuestion {
  bool proxy = false;
  std::string where;  // "host:port"
  std::string realm;
  std::string user_name;  // shown to start with
};

struct LoginAnswer {
  enum class How { kEntered, kCancelled, kNobodyThere, kNoAnswer };
  How how = How::kCancelled;
  std::string user_name;  // set when entered
  std::string password;
};

// Shows the dialog and returns how it was answered. The owner is disabled meanwhile; 0, or a
// handle that is no window (any longer), shows it without owner.
LoginAnswer AskForLogin(PLATFORM_HWND owner, const LoginQuestion& question);

}  // namespace platform::net
