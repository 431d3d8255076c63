/*
 * Turns an answer that asks for credentials into the login dialog and its result codes.
 * InternetErrorDlg accepts only kErrorIncorrectPassword. It reads the status and the matching
 * challenge header from the request, picks the server or proxy endpoint, offers the user name kept
 * for it, and calls AskForLogin. On OK with kFlagsChangeOptions, the entered login goes both into
 * the request's options and into the process's login cache. Every return passes through Report,
 * which writes one line to standard error and hands back the code, so the log and the return value
 * agree.
 */
#include "platform/net/internet_error_dialog.h"

#include <iostream>
#include <string>
#include <string_view>

#include "platform/net/ascii_text.h"
#include "platform/net/login_dialog.h"
#include "platform/net/net_error.h"
#include "platform/net/password_cache.h"

namespace platform::net {
namespace {

constexpr int kStatusProxyAuthenticationRequired = 407;
// A challenge is quoted in the report line; a server sends what it likes, so it is kept short.
constexpr size_t kLongestQuotedChallenge = 200;

// A server's text as it may stand in one line on a terminal: no control characters.
std::string Printable(std::string_view text) {
  // The cut to 200 bytes comes before the scan, so at most 200 bytes are checked; bytes 0x80 and
  // up pass unchanged. Example: "a\tb" becomes "a?b".
  std::string printable(text.substr(0, kLongestQuotedChallenge));
  for (char& c : printable) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
      c = '?';
  }
  return printable;
}

std::string EndpointText(const Endpoint& endpoint) {
  return endpoint.host + ":" + std::to_string(endpoint.port);
}

// The realm a challenge names (`Basic realm="imagery"`), quoted or not; empty when none.
std::string RealmOf(std::string_view challenge) {
  // The match ignores case, yet the value is cut from the unlowered text at the same index, which
  // relies on lowering keeping every byte in place. Example: in `Basic Realm="imagery"`, "realm="
  // is found at 6, the rest starts with a quote, and the text up to the next quote, imagery, is
  // returned. An unquoted value ends at the first comma or space. With no closing quote, find
  // gives npos and the rest of the line is taken.
  const std::string lowered = AsciiLowered(challenge);
  const size_t at = lowered.find("realm=");
  if (at == std::string::npos)
    return {};
  std::string_view rest = challenge.substr(at + 6);
  if (!rest.empty() && rest.front() == '"') {
    rest.remove_prefix(1);
    return Printable(rest.substr(0, rest.find('"')));
  }
  return Printable(rest.substr(0, rest.find_first_of(", ")));
}

// Returns `answer` unchanged so that callers can report and return in one statement; `asked` holds
// only the endpoint, the challenge and the outcome, not the entered user name or password.
int Report(const std::string& asked, int answer, std::string_view answer_name) {
  std::cerr << "internet error dialog: " << asked << " [answered " << answer_name << ", " << answer
            << "]\n";
  return answer;
}

void SetLogin(RequestOptions& options, bool proxy, const LoginAnswer& answer) {
  options.Set(proxy ? Option::kProxyUserName : Option::kUserName, answer.user_name);
  options.Set(proxy ? Option::kProxyPassword : Option::kPassword, answer.password);
}

}  // namespace

int InternetErrorDlg(PLATFORM_HWND owner, HttpRequest& request, uint32_t error, uint32_t flags) {
  const std::string call = "error " + std::to_string(error) + ", flags " + std::to_string(flags) +
                           ", owner " + std::to_string(owner) + ": ";
  if (error != kErrorIncorrectPassword)
    return Report(call + "no dialog for this error", static_cast<int>(kErrorInvalidParameter),
                  "invalid parameter");

  const int status = request.status_code();
  if (!AsksForLogin(status))
    return Report(call + "status " + std::to_string(status) + " asks for no login",
                  kDialogNothingToAsk, "nothing to ask");
  // Only 407 counts as a proxy question; 401, the other status AsksForLogin accepts, is the
  // server's.
  const bool proxy = status == kStatusProxyAuthenticationRequired;
  const char* challenge_name = proxy ? "Proxy-Authenticate" : "WWW-Authenticate";
  const auto challenge = request.Header(challenge_name);
  if (!challenge)
    return Report(
        call + "status " + std::to_string(status) + " without a " + challenge_name + " line",
        kDialogNothingToAsk, "nothing to ask");

  // A 407 on a request with no proxy falls back to the target, so the question and the kept login
  // still name an endpoint.
  const Endpoint where = proxy ? request.proxy().value_or(request.target()) : request.target();
  const std::string asked = call + (proxy ? "proxy" : "server") +
                            " login (user name, password) for " + EndpointText(where) + ", " +
                            Printable(*challenge) + ": ";
  // Only the kept user name is offered; the kept password is not put into the dialog.
  const auto kept = KeptLogin(proxy, where);
  const LoginAnswer answer = AskForLogin(
      owner, {proxy, EndpointText(where), RealmOf(*challenge), kept ? kept->user_name : ""});
  switch (answer.how) {
    case LoginAnswer::How::kEntered:
      // Without kFlagsChangeOptions, OK still answers kDialogRetry but the entered login is
      // dropped: neither the request nor the cache changes.
      if ((flags & kFlagsChangeOptions) != 0) {
        SetLogin(request.options(), proxy, answer);
        KeepLogin(proxy, where, {answer.user_name, answer.password});
      }
      return Report(asked + "entered", kDialogRetry, "OK");
    case LoginAnswer::How::kCancelled:
      return Report(asked + "cancelled", kDialogCancelled, "Cancel");
    case LoginAnswer::How::kNoAnswer:
      return Report(asked + "no answer (the dialog could not be made, or went with its owner)",
                    kDialogCancelled, "Cancel");
    // kNobodyThere leaves the switch and is reported by the line after it, with the same code as
    // Cancel.
    case LoginAnswer::How::kNobodyThere:
      break;
  }
  return Report(asked + "nobody at the screen", kDialogCancelled, "Cancel");
}

}  // namespace platform::net
