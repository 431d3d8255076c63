// The Internet error dialog with nobody at the screen: what it answers for each answer of the
// service, and the one line it writes.
#include "platform/net/internet_error_dialog.h"

#include <gtest/gtest.h>

#include "outside/services/imagery_service.h"
#include "tests/platform/net_raw_server.h"

namespace {

using namespace platform::net;

struct Asked {
  int answer;
  std::string line;
  RequestOptions options;
};

// Sends a request for imagery.example through `proxy_port`, shows the dialog for its answer.
Asked AskAbout(int proxy_port, uint32_t error = kErrorIncorrectPassword) {
  auto session = InternetSession::Open("DialogTest", "127.0.0.1:" + std::to_string(proxy_port));
  auto request =
      session->Connect("imagery.example", 80)->OpenRequest({"GET", "ogcmap.ashx", "", {}});
  EXPECT_TRUE(request->Send().ok());
  testing::internal::CaptureStderr();
  const int answer = InternetErrorDlg(7, *request, error, kFlagsGenerateData | kFlagsChangeOptions);
  return {answer, testing::internal::GetCapturedStderr(), request->options()};
}

TEST(InternetErrorDialogTest, LoginsAreCancelledAndAnswersWithoutChallengeAskNothing) {
  services::ImageryService service;
  ASSERT_TRUE(service.Start());
  const std::string proxy = "127.0.0.1:" + std::to_string(service.port());
  const struct {
    const char* what;
    services::ServiceFaults faults;
    uint32_t error;
    int answer;
    std::string line;
  } cases[] = {
      {"a server login",
       {.require_server_login = true},
       kErrorIncorrectPassword,
       kDialogCancelled,
       "internet error dialog: error 12014, flags 6, owner 7: server login (user name, "
       "password) for imagery.example:80, Basic realm=\"imagery\": nobody at the screen "
       "[answered Cancel, 1223]\n"},
      {"a proxy login",
       {.require_proxy_login = true},
       kErrorIncorrectPassword,
       kDialogCancelled,
       "internet error dialog: error 12014, flags 6, owner 7: proxy login (user name, "
       "password) for " +
           proxy +
           ", Basic realm=\"imagery proxy\": nobody at the screen [answered Cancel, 1223]\n"},
      {"a server login without challenge",
       {.require_server_login = true, .omit_login_challenge = true},
       kErrorIncorrectPassword,
       kDialogNothingToAsk,
       "internet error dialog: error 12014, flags 6, owner 7: status 401 without a "
       "WWW-Authenticate line [answered nothing to ask, 0]\n"},
      {"an answer that asks for no login",
       {},
       kErrorIncorrectPassword,
       kDialogNothingToAsk,
       "internet error dialog: error 12014, flags 6, owner 7: status 200 asks for no login "
       "[answered nothing to ask, 0]\n"},
      {"an error without a dialog",
       {.require_server_login = true},
       12045,
       static_cast<int>(kErrorInvalidParameter),
       "internet error dialog: error 12045, flags 6, owner 7: no dialog for this error "
       "[answered invalid parameter, 87]\n"},
  };
  for (const auto& c : cases) {
    service.SetFaults(c.faults);
    const Asked asked = AskAbout(service.port(), c.error);
    EXPECT_EQ(asked.answer, c.answer) << c.what;
    EXPECT_EQ(asked.line, c.line) << c.what;
    EXPECT_FALSE(asked.options.user_name || asked.options.password ||
                 asked.options.proxy_user_name || asked.options.proxy_password)
        << c.what;
  }
}

TEST(InternetErrorDialogTest, AChallengeIsQuotedOnOneLineWhateverItHolds) {
  const net_test::RawServer server(
      {"HTTP/1.1 401 No\r\nWWW-Authenticate: Basic realm=\"a\x1b[2Jb\tc\"\r\nContent-Length: "
       "0\r\n\r\n",
       0});
  const Asked asked = AskAbout(server.port());
  EXPECT_EQ(asked.answer, kDialogCancelled);
  EXPECT_NE(asked.line.find("Basic realm=\"a?[2Jb?c\": nobody"), std::string::npos) << asked.line;
  EXPECT_EQ(asked.line.find('\n'), asked.line.size() - 1);
}

}  // namespace
