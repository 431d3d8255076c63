// The premium request bodies as they go on the wire, and the Base64 they carry.
#include <gtest/gtest.h>

#include <string>

#include "platform/net/base64.h"
#include "skyplate/premium/soap_envelope.h"

namespace {

using platform::net::Base64Decode;
using platform::net::Base64Encode;
using platform::net::Base64Lines;
using namespace PremiumImageryService;

// The envelope opening that every expected body starts with. Bodies are compared as whole strings,
// so any change in the order of the four namespace declarations, their quoting or their spacing
// fails every envelope test below.
constexpr char kEnvelopeStart[] =
    "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:soapenc=\"http://schemas.xmlsoap.org/soap/encoding/\"><soap:Body>";

// Gives a fixed, uneven byte pattern: byte i is i * 7 + 3 cut to 8 bits. For example, i = 0 gives
// 3, i = 1 gives 10, and i = 37 gives 262 - 256 = 6. Blobs of different lengths share a prefix, so
// the cases differ only in length.
Blob Bytes(size_t count) {
  Blob bytes(count);
  for (size_t i = 0; i < count; ++i)
    bytes[i] = static_cast<uint8_t>(i * 7 + 3);
  return bytes;
}

// The table shows that a break follows each complete 57-byte block of input, not each 76
// characters of output. 56 bytes encode to 19 groups, 76 characters with padding, and get no
// break. 57 bytes are 19 full groups and end with CR LF and an empty last line. 114 bytes get two
// breaks.
TEST(PremiumBase64Test, LinesBreakAfterEvery76CharactersAndOnlyThen) {
  const struct {
    size_t bytes;
    std::vector<size_t> lines;  // lengths of the lines, the last without CR LF
    // This field is needed beside the lengths because zero bytes give the empty text, whose single
    // line is also 0 long but has no break.
    bool ends_with_break;
  } cases[] = {
      {0, {0}, false},      {1, {4}, false},        {56, {76}, false},        {57, {76, 0}, true},
      {58, {76, 4}, false}, {100, {76, 60}, false}, {114, {76, 76, 0}, true},
  };
  for (const auto& c : cases) {
    const Blob bytes = Bytes(c.bytes);
    const std::string text = Base64Encode(bytes, Base64Lines::kBrokenAt76);
    std::vector<size_t> lines;
    // Each CR LF closes a line. Whatever follows the last one is pushed as the final line, so a
    // text that ends in CR LF yields a trailing 0.
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
      lines.push_back(end - start);
    lines.push_back(text.size() - start);
    EXPECT_EQ(lines, c.lines) << c.bytes << " bytes";
    EXPECT_EQ(text.ends_with("\r\n"), c.ends_with_break) << c.bytes << " bytes";
    // Decoding must skip the line breaks and give back exactly the bytes that were encoded.
    EXPECT_EQ(Base64Decode(text), bytes) << c.bytes << " bytes";
  }
  // Six bytes make two full groups, so no padding is added. The expected text shows the standard
  // alphabet's '/' and no break in one-line mode.
  EXPECT_EQ(Base64Encode(std::string_view("lemur?"), Base64Lines::kOneLine), "bGVtdXI/");
  // Two bytes fill one group short by one, so one '=' pads it.
  EXPECT_EQ(Base64Encode(std::string_view("ab"), Base64Lines::kOneLine), "YWI=");
}

TEST(PremiumBase64Test, DecodingRefusesWhatIsNotBase64) {
  // Rejected cases: a group short of its padding, too much padding, padding inside a group, data
  // after padding, a '*' beside an allowed space, and a control byte.
  for (const char* text : {"YWI", "Y===", "YW=I", "YWI=YWI=", "YW I*", "YWJj\x01"})
    EXPECT_FALSE(Base64Decode(text).has_value()) << text;
  // Spaces and CR LF are skipped wherever they appear, including at the start and the end.
  EXPECT_EQ(Base64Decode(" YW\r\nI= "), (Blob{'a', 'b'}));
}

TEST(PremiumEnvelopeTest, TransactionsRemainingCarriesTheBase64DirectlyInRequestInfo) {
  // Only this operation puts the Base64 straight inside RequestInfo. The other operations wrap
  // named fields inside it.
  EXPECT_EQ(GetTransactionsRemainingBody(Blob{'a', 'b', 'c'}),
            std::string(kEnvelopeStart) +
                "<GetTransactionsRemaining "
                "xmlns=\"http://premium.skyplate.localhost/webservices/aerolith\">"
                "<RequestInfo>YWJj</RequestInfo></GetTransactionsRemaining>"
                "</soap:Body></soap:Envelope>");
  // The action is the service namespace and the operation name joined by '/'.
  EXPECT_EQ(SoapAction("RequestImage"),
            "http://premium.skyplate.localhost/webservices/aerolith/RequestImage");
}

TEST(PremiumEnvelopeTest, FieldsFollowTheTypeOrderWithNilEmptyAndEscapedValues) {
  // The two characters "{}" at offset 1 are a slot that open() overwrites with the operation name.
  const std::string ns =
      "<{} xmlns=\"http://premium.skyplate.localhost/webservices/aerolith\"><RequestInfo>";
  const auto open = [&](const std::string& operation) {
    // This works on a copy, so ns keeps its slot for the next call.
    std::string text = ns;
    return std::string(kEnvelopeStart) + text.replace(1, 2, operation);
  };
  const auto close = [](const std::string& operation) {
    return "</RequestInfo></" + operation + "></soap:Body></soap:Envelope>";
  };
  const Blob hundred = Bytes(100);
  const std::string hundred_text = Base64Encode(hundred, Base64Lines::kBrokenAt76);
  // 100 bytes encode to 76 characters, a CR LF and 60 more, 138 in all. The element below must
  // carry that break as it is.
  ASSERT_EQ(hundred_text.size(), 76u + 2 + 60);

  // An empty Blob gives an empty element, not a nil one.
  EXPECT_EQ(CheckImageIsAvailableBody({Blob{'x'}, Blob{}}),
            open("CheckImageIsAvailable") +
                "<ImageRequest>eA==</ImageRequest><AuthenticationID></AuthenticationID>" +
                close("CheckImageIsAvailable"));
  // A missing value becomes a self-closed element with xsi:nil="1". The flag is written as
  // lowercase true or false.
  EXPECT_EQ(RequestImageBody({hundred, true, std::nullopt}),
            open("RequestImage") + "<ImageRequest>" + hundred_text +
                "</ImageRequest><MetaDataRequestFlag>true</MetaDataRequestFlag>"
                "<AuthenticationCredentials xsi:nil=\"1\"/>" +
                close("RequestImage"));
  EXPECT_EQ(RequestImageBody({std::nullopt, false, Blob{'x'}}),
            open("RequestImage") +
                "<ImageRequest xsi:nil=\"1\"/><MetaDataRequestFlag>false</MetaDataRequestFlag>"
                "<AuthenticationCredentials>eA==</AuthenticationCredentials>" +
                close("RequestImage"));
  // All five XML special characters are replaced by entities, the apostrophe as &apos;.
  EXPECT_EQ(GetBestImageResolutionBody({Blob{'x'}, std::string("le<mur> & 'co\"")}),
            open("GetBestImageResolution") +
                "<ResolutionRequest>eA==</ResolutionRequest>"
                "<AuthenticationID>le&lt;mur&gt; &amp; &apos;co&quot;</AuthenticationID>" +
                close("GetBestImageResolution"));
  EXPECT_EQ(GetPreviewImageDetailsBody({Blob{'x'}, std::nullopt}),
            open("GetPreviewImageDetails") +
                "<PreviewImageDetailsRequest>eA==</PreviewImageDetailsRequest>"
                "<AuthenticationID xsi:nil=\"1\"/>" +
                close("GetPreviewImageDetails"));
}

}  // namespace
