// The Internet error dialog: what a caller shows when an answer asks for credentials (status 401
// from the server, 407 from a proxy), in the shape and with the values of the original's
// Internet library.
//
// Contract:
//   - error kErrorIncorrectPassword with an answer of 401 or 407 that carries its challenge
//     line (WWW-Authenticate, Proxy-Authenticate) shows the login dialog (login_dialog.h) for
//     that server or proxy and realm, owned by `owner`. OK answers kDialogRetry; with
//     kFlagsChangeOptions what was entered is set on the request (kUserName/kPassword for 401,
//     kProxyUserName/kProxyPassword for 407), so that the caller may Send it again, and kept for
//     the process's later requests to that server or through that proxy (password_cache.h).
//     Cancel, Escape, the close box and nobody at the screen answer kDialogCancelled and change
//     nothing.
//   - Nothing to ask (the answer is not 401 or 407, or has no challenge line for it): no
//     dialog, kDialogNothingToAsk, nothing changed.
//   - An error with no dialog of its own: no dialog, kErrorInvalidParameter.
//   - Every call writes one line on standard error saying what was asked and how it was
//     answered; no credentials ever appear in it.
#pragma once

#include <cstdint>

#include "platform/net/http_session.h"
#include "platform_types.h"

namespace platform::net {

// ERROR_INTERNET_INCORRECT_PASSWORD: the answer asks for credentials.
inline constexpr uint32_t kErrorIncorrectPassword = 12014;

// FLAGS_ERROR_UI_FLAGS_CHANGE_OPTIONS: store what the user entered in the request's options.
inline constexpr uint32_t kFlagsChangeOptions = 0x02;
// FLAGS_ERROR_UI_FLAGS_GENERATE_DATA: read what the dialog shows (host, realm) from the request.
inline constexpr uint32_t kFlagsGenerateData = 0x04;

// ERROR_SUCCESS: there was nothing to ask.
inline constexpr int kDialogNothingToAsk = 0;
// ERROR_CANCELLED: the user cancelled, or nobody was there to answer.
inline constexpr int kDialogCancelled = 1223;
// ERROR_INTERNET_FORCE_RETRY: the user entered credentials and chose OK.
inline constexpr int kDialogRetry = 12032;

// Whether an answer's status asks for credentials: 401 from the server, 407 from a proxy.
inline bool AsksForLogin(int status) {
  return status == 401 || status == 407;
}

// Shows the dialog for `error` about `request`'s answer, owned by `owner` (0: no owner), and
// returns its answer as above.
int InternetErrorDlg(PLATFORM_HWND owner, HttpRequest& request, uint32_t error, uint32_t flags);

}  // namespace platform::net
