/*
 * Tests the small XML reader and writer. FindElementText returns the first element whose local
 * name matches exactly, with any prefix or default namespace. Its outcome is found, not found or
 * refused, and refused always comes with empty text. The reader must also refuse any document type
 * declaration quickly and refuse documents over kMaxXmlBytes. EscapeXmlText must round-trip
 * through the reader.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/net/xml_text.h"

namespace {

using platform::net::ElementText;
using platform::net::EscapeXmlText;
using platform::net::FindElementText;
using platform::net::XmlRead;

// From these cases: the text joins plain text and CDATA while skipping the text of nested child
// elements ("x<y>z"), and the match is on name alone, so the first <b> wins over a deeper one.
// Names are case-sensitive. Malformed or empty input and undeclared entities are refused rather
// than reported as not found.
TEST(NetXmlTest, FindsTheFirstElementByLocalNameInAnyNamespace) {
  const struct Case {
    const char* xml;
    const char* name;
    XmlRead outcome;
    const char* text;
  } cases[] = {
      {"<s:E xmlns:s='u'><s:B><R xmlns='n'><Capture>2004-03-05T00:00:00</Capture></R></s:B></s:E>",
       "Capture", XmlRead::kFound, "2004-03-05T00:00:00"},
      {"<a><b>first</b><c><b>second</b></c></a>", "b", XmlRead::kFound, "first"},
      {"<a><b>x<![CDATA[<y>]]>z<i>inner</i></b></a>", "b", XmlRead::kFound, "x<y>z"},
      {"<a><b>&lt;&amp;&#65;</b></a>", "b", XmlRead::kFound, "<&A"},
      {"<a><capture>lower case is another name</capture></a>", "Capture", XmlRead::kNotFound, ""},
      {"<a><b>unclosed</a>", "b", XmlRead::kRefused, ""},
      {"", "b", XmlRead::kRefused, ""},
      {"<a><b>&undeclared;</b></a>", "b", XmlRead::kRefused, ""},
  };
  for (const Case& c : cases) {
    const auto found = FindElementText(c.xml, c.name);
    EXPECT_EQ(found.outcome, c.outcome) << c.xml;
    EXPECT_EQ(found.text, c.text) << c.xml;
  }
}

// The first document defines twelve levels of entities, each referring ten times to the one below,
// so expanding &lol12; would produce 10^12 copies. The other two documents name an external entity
// and an external DTD. Each must be refused, with no text, within one second.
TEST(NetXmlTest, DocumentTypeDeclarationsAreRefusedSoNoEntityIsEverExpanded) {
  std::string laughs = "<?xml version='1.0'?>\n<!DOCTYPE lolz [\n<!ENTITY lol 'lol'>\n";
  for (int level = 1; level <= 12; ++level) {
    laughs += "<!ENTITY lol" + std::to_string(level) + " '";
    for (int i = 0; i < 10; ++i)
      laughs += level == 1 ? "&lol;" : "&lol" + std::to_string(level - 1) + ";";
    laughs += "'>\n";
  }
  laughs += "]>\n<lolz><Capture>&lol12;</Capture></lolz>";
  const char* external =
      "<?xml version='1.0'?><!DOCTYPE a [<!ENTITY x SYSTEM 'file:///etc/passwd'>]>"
      "<a><Capture>&x;</Capture></a>";
  const char* remote_dtd =
      "<?xml version='1.0'?><!DOCTYPE a SYSTEM 'http://192.0.2.1/evil.dtd'><a><Capture>1"
      "</Capture></a>";
  for (const std::string& xml : {laughs, std::string(external), std::string(remote_dtd)}) {
    const auto start = std::chrono::steady_clock::now();
    const auto found = FindElementText(xml, "Capture");
    EXPECT_EQ(found.outcome, XmlRead::kRefused) << xml.substr(0, 60);
    EXPECT_TRUE(found.text.empty());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  }
}

TEST(NetXmlTest, DocumentsOverTheSizeCapAreRefusedUnread) {
  // The document is over the cap by only a few bytes and its <b> comes first, yet it is still
  // refused, so the size check happens before any parsing.
  std::string big = "<a><b>1</b>";
  big += std::string(platform::net::kMaxXmlBytes, ' ');
  big += "</a>";
  EXPECT_EQ(FindElementText(big, "b").outcome, XmlRead::kRefused);
}

// The five markup characters become entities, tab and newline are kept, and the control bytes 0x01
// and 0x1F are dropped. That is why reading the escaped text back gives the original without them.
TEST(NetXmlTest, EscapedTextReadsBackAsItWasAndDropsWhatXmlCannotCarry) {
  const std::string text = "a<b> & \"c\" 'd'\tline\n";
  const std::string escaped = EscapeXmlText(text + "\x01\x1F");
  EXPECT_EQ(escaped, "a&lt;b&gt; &amp; &quot;c&quot; &apos;d&apos;\tline\n");
  const ElementText read = FindElementText("<v>" + escaped + "</v>", "v");
  ASSERT_EQ(read.outcome, XmlRead::kFound);
  EXPECT_EQ(read.text, text);
}

}  // namespace
