#include "platform/net/internet_error_dialog.h"

#include <iostream>
#include <string>
#include <string_view>

#include "platform/net/net_error.h"

namespace platform::net {
namespace {

constexpr int kStatusProxyAuthenticationRequired = 407;
// A challenge is quoted in the report line; a server sends what it likes, so it is kept short.
constexpr size_t kLongestQuotedChallenge = 200;

// A server's text as it may stand in one line on a terminal: no control characters.
std::string Printable(std::string_view text) {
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

int Report(const std::string& asked, int answer, std::string_view answer_name) {
  std::cerr << "internet error dialog: " << asked << " [answered " << answer_name << ", " << answer
            << "]\n";
  return answer;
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
  const bool proxy = status == kStatusProxyAuthenticationRequired;
  const char* challenge_name = proxy ? "Proxy-Authenticate" : "WWW-Authenticate";
  const auto challenge = request.Header(challenge_name);
  if (!challenge)
    return Report(
        call + "status " + std::to_string(status) + " without a " + challenge_name + " line",
        kDialogNothingToAsk, "nothing to ask");

  const Endpoint where = proxy ? request.proxy().value_or(request.target()) : request.target();
  return Report(call + (proxy ? "proxy" : "server") + " login (user name, password) for " +
                    EndpointText(where) + ", " + Printable(*challenge) + ": nobody at the screen",
                kDialogCancelled, "Cancel");
}

}  // namespace platform::net
