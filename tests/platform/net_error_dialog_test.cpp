// The Internet error dialog: what it answers for each answer of the service with nobody at the
// screen and with a script at the login dialog, the one line it writes, and the logins it keeps.
#include "platform/net/internet_error_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "outside/services/imagery_service.h"
#include "platform/base/environment.h"
#include "tests/platform/net_raw_server.h"
#include "tests/support/test_support.h"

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

// The body of an answer, read to its end.
std::string BodyOf(HttpRequest& request) {
  std::string body;
  char block[65536];
  while (true) {
    const auto got = request.Read(block, sizeof block);
    if (!got || *got == 0)
      return body;
    body.append(block, *got);
  }
}

TEST(InternetErrorDialogTest, ALoginEnteredAtTheDialogIsSetSentAgainAndKept) {
  services::ImageryService service;
  ASSERT_TRUE(service.Start());
  test_support::UseUiScript(
      "caption \"Enter Network Password\": type 1003 \"mapuser\"; type 1004 \"secret\"; click 1\n"
      "caption \"Enter Network Password\": type 1003 \"mapuser\"; type 1004 \"secret\"; "
      "key escape\n"
      "caption \"Enter Network Password\": type 1003 \"mapuser\"; type 1004 \"secret\"; click 1\n");
  const std::string proxy = "127.0.0.1:" + std::to_string(service.port());
  const struct {
    const char* what;
    services::ServiceFaults faults;
    int answer;
    const char* line_end;
  } cases[] = {
      {"a server login, OK",
       {.require_server_login = true},
       kDialogRetry,
       "entered [answered OK, 12032]\n"},
      {"a proxy login, Escape",
       {.require_proxy_login = true},
       kDialogCancelled,
       "cancelled [answered Cancel, 1223]\n"},
      {"a proxy login, OK",
       {.require_proxy_login = true},
       kDialogRetry,
       "entered [answered OK, 12032]\n"},
  };
  for (const auto& c : cases) {
    service.SetFaults(c.faults);
    auto session = InternetSession::Open("DialogTest", proxy);
    auto request =
        session->Connect("imagery.example", 80)->OpenRequest({"GET", "ogcmap.ashx", "", {}});
    ASSERT_TRUE(request->Send().ok()) << c.what;
    testing::internal::CaptureStderr();
    EXPECT_EQ(InternetErrorDlg(0, *request, kErrorIncorrectPassword,
                               kFlagsGenerateData | kFlagsChangeOptions),
              c.answer)
        << c.what;
    const std::string line = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(line.ends_with(c.line_end)) << c.what << ": " << line;
    EXPECT_EQ(line.find("secret"), std::string::npos) << c.what;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << c.what << ": " << line;

    // Sent again, the request carries the login it was given, or asks again without one.
    ASSERT_TRUE(request->Send().ok()) << c.what;
    EXPECT_EQ(request->status_code(), c.answer == kDialogRetry ? 200 : 407) << c.what;
  }
  const auto recorded = service.requests().All();
  ASSERT_EQ(recorded.size(), 6u);
  const auto header = [&](size_t index, std::string_view name) -> std::string {
    for (const auto& [key, value] : recorded[index].headers) {
      if (key == name)
        return value;
    }
    return "";
  };
  EXPECT_EQ(header(0, "Authorization"), "");
  EXPECT_EQ(header(1, "Authorization"), "Basic bWFwdXNlcjpzZWNyZXQ=");
  // The server's login is kept: later requests to that server carry it without asking.
  EXPECT_EQ(header(2, "Authorization"), "Basic bWFwdXNlcjpzZWNyZXQ=");
  EXPECT_EQ(header(3, "Proxy-Authorization"), "");
  EXPECT_EQ(header(5, "Proxy-Authorization"), "Basic bWFwdXNlcjpzZWNyZXQ=");

  // A new session through the same proxy logs in with what was kept.
  service.SetFaults({.require_server_login = true, .require_proxy_login = true});
  auto session = InternetSession::Open("DialogTest", proxy);
  auto request = session->Connect("IMAGERY.example", 80)
                     ->OpenRequest({"GET",
                                    "ogcmap.ashx?request=GetMap&layers=doq&bbox=0,0,1,1&"
                                    "width=8&height=8&srs=EPSG:26916",
                                    "",
                                    {}});
  ASSERT_TRUE(request->Send().ok());
  EXPECT_EQ(request->status_code(), 200);
  EXPECT_EQ(request->ContentType(), "image/jpeg");
  EXPECT_FALSE(BodyOf(*request).empty());
}

TEST(InternetErrorDialogTest, TheLoginDialogShowsTheRealmAndOffersTheKeptUserName) {
  services::ImageryService service;
  ASSERT_TRUE(service.Start());
  service.SetFaults({.require_server_login = true});
  // Each rule matches only what the dialog should show: the realm, then the kept user name.
  test_support::UseUiScript(
      "text \"imagery\": type 1003 \"mapuser\"; type 1004 \"wrong\"; click 1\n"
      "text \"mapuser\": type 1004 \"secret\"; click 1\n");
  platform::SetEnvironmentValue("PLATFORM_UI_SCRIPT_WAIT_MS", "300");
  auto session = InternetSession::Open("DialogTest", "127.0.0.1:" + std::to_string(service.port()));
  auto request =
      session->Connect("imagery.example", 80)->OpenRequest({"GET", "ogcmap.ashx", "", {}});
  testing::internal::CaptureStderr();
  for (int asked = 0; asked < 2; ++asked) {
    ASSERT_TRUE(request->Send().ok());
    EXPECT_EQ(request->status_code(), 401);
    EXPECT_EQ(InternetErrorDlg(0, *request, kErrorIncorrectPassword,
                               kFlagsGenerateData | kFlagsChangeOptions),
              kDialogRetry)
        << "dialog " << asked;
  }
  testing::internal::GetCapturedStderr();
  ASSERT_TRUE(request->Send().ok());
  EXPECT_EQ(request->status_code(), 200);
}

}  // namespace
