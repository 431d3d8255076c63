/*
 * Tests the SOAP post path end to end. TileMetaBody and TileMetaPost build one capture-date
 * request, and all three tests use it. The first test sends it to a raw server with a canned reply
 * and compares the exact request bytes and the parsed reply. The second checks that replies larger
 * than kMaxSoapAnswerBytes are refused. The third runs the request against the in-process imagery
 * service and reads both a capture date and a SOAP fault.
 */
#include <gtest/gtest.h>

#include <string>

#include "outside/services/imagery_service.h"
#include "platform/net/soap_client.h"
#include "platform/net/xml_text.h"
#include "tests/platform/net_raw_server.h"

namespace {

using namespace platform::net;

// The same namespace appears in the envelope's xmlns:msr and in the SoapAction header, so both are
// built from this one constant to keep them in step.
const char kNamespace[] = "http://imagery.skyplate.localhost/";

// The capture-date request body exactly as the map export forms it.
std::string TileMetaBody(const char* lon, const char* lat, int theme) {
  return std::string(
             "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\""
             " xmlns:msr=\"") +
         kNamespace +
         "\">\n<soapenv:Header/>\n<soapenv:Body>\n<msr:GetTileMetaFromLonLatPt>\n"
         "  <msr:point>\n         <msr:Lon>" +
         lon + "</msr:Lon>\n         <msr:Lat>" + lat +
         "</msr:Lat>\n  </msr:point>\n  <msr:theme>" + std::to_string(theme) +
         "</msr:theme>\n  <msr:scale>Scale8m</msr:scale>\n</msr:GetTileMetaFromLonLatPt>\n"
         "</soapenv:Body>\n</soapenv:Envelope>";
}

// The first header line is given with a bare newline and the second with CRLF, yet the expected
// request in the first test shows both sent with CRLF, so PostSoap must normalise header line
// ends.
SoapPost TileMetaPost(int port, const std::string& body) {
  SoapPost post;
  post.host = "imagery.skyplate.localhost";
  post.port = port;
  post.path = "/TerraService2.asmx";
  post.user_agent = "AerolithMapInfo";
  post.header_lines = std::string("SoapAction: \"") + kNamespace +
                      "GetTileMetaFromLonLatPt\"\nContent-Type: text/xml; charset=utf-8\r\n";
  post.body = body;
  return post;
}

TEST(NetSoapTest, ThePostReachesTheServiceByteForByte) {
  // The canned body "<a>1</a" is exactly the 7 bytes that Content-Length declares and is not
  // well-formed XML, so the test also shows that PostSoap hands the body back unparsed.
  net_test::RawServer server(
      {"HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\n"
       "Content-Length: 7\r\n\r\n<a>1</a",
       0});
  const std::string body = TileMetaBody("-83.500000", "42.250000", 1);
  const auto answer = PostSoap(TileMetaPost(server.port(), body));
  ASSERT_TRUE(answer.ok()) << answer.error().text;
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->content_type, "text/xml; charset=utf-8");
  EXPECT_EQ(answer->body, "<a>1</a");
  const std::string expected =
      "POST /TerraService2.asmx HTTP/1.0\r\n"
      "Host: imagery.skyplate.localhost:" +
      std::to_string(server.port()) +
      "\r\n"
      "User-Agent: AerolithMapInfo\r\n"
      "Accept: text/*\r\n"
      "SoapAction: \"http://imagery.skyplate.localhost/GetTileMetaFromLonLatPt\"\r\n"
      "Content-Type: text/xml; charset=utf-8\r\n"
      "Content-Length: " +
      std::to_string(body.size()) +
      "\r\n"
      "\r\n" +
      body;
  EXPECT_EQ(server.LastRequest(), expected);
}

TEST(NetSoapTest, AnswersOverTheCapAreRefused) {
  // The first reply states its oversize length in Content-Length. The second has no length and is
  // HTTP/1.0, so its body runs until the connection closes. Both must fail with
  // kErrorInvalidServerResponse rather than be cut short.
  const std::string big(kMaxSoapAnswerBytes + 1, 'x');
  for (const std::string& answer :
       {"HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(big.size()) + "\r\n\r\n" + big,
        "HTTP/1.0 200 OK\r\n\r\n" + big}) {
    net_test::RawServer server({answer, 0});
    const auto result = PostSoap(TileMetaPost(server.port(), "<x/>"));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().code, kErrorInvalidServerResponse);
  }
}

// A 19-character capture text with 'T' at index 10 matches a date-time of the form
// 2004-03-05T00:00:00. The second point draws a SOAP fault, which still counts as a successful
// post (ok() is true) but carries status 500.
TEST(NetSoapTest, CaptureDatesComeBackFromTheServiceAndFaultsAsStatus500) {
  services::ImageryService service;
  ASSERT_TRUE(service.Start());
  const auto answer =
      PostSoap(TileMetaPost(service.port(), TileMetaBody("-83.500000", "42.250000", 1)));
  ASSERT_TRUE(answer.ok()) << answer.error().text;
  EXPECT_EQ(answer->status, 200);
  const ElementText capture = FindElementText(answer->body, "Capture");
  ASSERT_EQ(capture.outcome, XmlRead::kFound);
  EXPECT_EQ(capture.text.size(), 19u);
  EXPECT_EQ(capture.text[10], 'T');

  const auto fault =
      PostSoap(TileMetaPost(service.port(), TileMetaBody("-102.500000", "40.500000", 1)));
  ASSERT_TRUE(fault.ok());
  EXPECT_EQ(fault->status, 500);
  EXPECT_EQ(FindElementText(fault->body, "faultcode").text, "soap:Server");
}

}  // namespace
