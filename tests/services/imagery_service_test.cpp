#include "outside/services/imagery_service.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/net/soap_client.h"
#include "platform/net/xml_text.h"
#include "tests/platform/net_service_process.h"
#include "tests/platform/net_test_client.h"
#include "tests/services/jpeg_decode.h"
#include "tests/support/test_support.h"

namespace {

using net_test::Fetch;
using net_test::Fetched;
using net_test::GetMapObject;
using platform::net::FindElementText;
using platform::net::XmlRead;

class ImageryServiceTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(service_.Start()); }

  Fetched Get(const std::string& object) {
    auto fetched = Fetch("127.0.0.1", service_.port(), object);
    EXPECT_TRUE(fetched.ok()) << (fetched.ok() ? "" : fetched.error().text);
    return fetched.ok() ? *fetched : Fetched{};
  }

  platform::net::SoapAnswer Capture(const std::string& lon, const std::string& lat, int theme,
                                    const std::string& action = "GetTileMetaFromLonLatPt") {
    platform::net::SoapPost post;
    post.host = "127.0.0.1";
    post.port = service_.port();
    post.path = "/TerraService2.asmx";
    post.header_lines = "SoapAction: \"http://imagery.skyplate.localhost/" + action +
                        "\"\nContent-Type: text/xml; charset=utf-8\r\n";
    post.body =
        "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:msr=\"http://imagery.skyplate.localhost/\"><soapenv:Body>"
        "<msr:GetTileMetaFromLonLatPt><msr:point><msr:Lon>" +
        lon + "</msr:Lon><msr:Lat>" + lat + "</msr:Lat></msr:point><msr:theme>" +
        std::to_string(theme) +
        "</msr:theme><msr:scale>Scale8m</msr:scale>"
        "</msr:GetTileMetaFromLonLatPt></soapenv:Body></soapenv:Envelope>";
    auto answer = platform::net::PostSoap(post);
    EXPECT_TRUE(answer.ok());
    return answer.ok() ? *answer : platform::net::SoapAnswer{};
  }

  services::ImageryService service_;
};

TEST_F(ImageryServiceTest, GetMapAnswersAreJpegsOfTheAskedSize) {
  const struct Case {
    std::string object;
    int width, height;
  } cases[] = {
      {GetMapObject("doq", 500000, 4000000, 501000, 4001000, 800, 600), 800, 600},
      {GetMapObject("drg", 500000, 4000000, 501000, 4001000, 1, 1), 1, 1},
      {GetMapObject("UrbanArea", 500000, 4000000, 500300, 4000100, 333, 77), 333, 77},
      {"ogcmap.ashx?request=getmap&LAYERS=DOQ&SRS=EPSG:4326&BBOX=-83.6,42.2,-83.5,42.3&"
       "WIDTH=64&HEIGHT=48",
       64, 48},
      {"any/path.aspx?REQUEST=GetMap&layers=drg,doq&srs=EPSG:32617&bbox=0,0,10,10&width=17&"
       "height=9&format=IMAGE/JPEG",
       17, 9},
  };
  for (const Case& c : cases) {
    const Fetched answer = Get(c.object);
    EXPECT_EQ(answer.status, 200) << c.object;
    EXPECT_EQ(answer.content_type, "image/jpeg") << c.object;
    const auto image = services_test::DecodeJpeg(answer.body);
    ASSERT_TRUE(image.has_value()) << c.object;
    EXPECT_EQ(image->width, c.width);
    EXPECT_EQ(image->height, c.height);
  }
}

TEST_F(ImageryServiceTest, ImagesDependOnlyOnLayerAndBoxAndNeighboursJoin) {
  const std::string object = GetMapObject("doq", 500000, 4000000, 502000, 4001000, 160, 80);
  const std::string first = Get(object).body;
  EXPECT_EQ(Get(object).body, first);
  EXPECT_NE(Get(GetMapObject("doq", 500100, 4000000, 502100, 4001000, 160, 80)).body, first);
  EXPECT_NE(Get(GetMapObject("drg", 500000, 4000000, 502000, 4001000, 160, 80)).body, first);

  // The western half of a box, drawn on its own, shows what the whole box shows there.
  const auto whole = services_test::DecodeJpeg(first);
  const auto west = services_test::DecodeJpeg(
      Get(GetMapObject("doq", 500000, 4000000, 501000, 4001000, 80, 80)).body);
  ASSERT_TRUE(whole && west);
  double difference = 0;
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 80 * 3; ++x)
      difference += std::abs(whole->rgb[(y * 160) * 3 + x] - west->rgb[(y * 80) * 3 + x]);
  }
  EXPECT_LT(difference / (80 * 80 * 3), 4.0);
}

TEST_F(ImageryServiceTest, RequestsThatCannotBeDrawnGetAnExceptionReport) {
  const std::string base = "ogcmap.ashx?version=1.1.1&request=GetMap";
  const struct Case {
    std::string query;
    const char* code;  // the code attribute, or "" for none
  } cases[] = {
      {"&Layers=nope&SRS=EPSG:26916&BBOX=0,0,1,1&width=8&height=8", "LayerNotDefined"},
      {"&SRS=EPSG:26916&BBOX=0,0,1,1&width=8&height=8", "LayerNotDefined"},
      {"&Layers=doq,nope&SRS=EPSG:26916&BBOX=0,0,1,1&width=8&height=8", "LayerNotDefined"},
      {"&Layers=doq&SRS=CRS:84&BBOX=0,0,1,1&width=8&height=8", "InvalidSRS"},
      {"&Layers=doq&SRS=EPSG:26916&BBOX=0,0,1,1&width=8&height=8&format=image/png",
       "InvalidFormat"},
      {"&Layers=doq&SRS=EPSG:26916&BBOX=0,0,1,1&width=8&height=8&Styles=fancy", "StyleNotDefined"},
      {"&Layers=doq&SRS=EPSG:26916&BBOX=0,0,1&width=8&height=8", ""},
      {"&Layers=doq&SRS=EPSG:26916&BBOX=1,0,0,1&width=8&height=8", ""},
      {"&Layers=doq&SRS=EPSG:26916&BBOX=0,0,nan,1&width=8&height=8", ""},
      {"&Layers=doq&SRS=EPSG:26916&BBOX=0,0,1e999,1&width=8&height=8", ""},
      {"&Layers=doq&SRS=EPSG:4326&BBOX=170,0,190,1&width=8&height=8", ""},
      {"&Layers=doq&SRS=EPSG:26916&BBOX=0,0,1,1&width=0&height=8", ""},
      {"&Layers=doq&SRS=EPSG:26916&BBOX=0,0,1,1&width=16385&height=8", ""},
      {"&Layers=doq&SRS=EPSG:26916&BBOX=0,0,1,1&width=8&height=-8", ""},
      {"&Layers=doq&SRS=EPSG:26916&BBOX=0,0,1,1&width=8x&height=8", ""},
      {"&Layers=doq&SRS=EPSG:26916&BBOX=0,0,1,1&width=8", ""},
  };
  for (const Case& c : cases) {
    const Fetched answer = Get(base + c.query);
    EXPECT_EQ(answer.status, 200) << c.query;
    EXPECT_EQ(answer.content_type, "application/vnd.ogc.se_xml") << c.query;
    EXPECT_EQ(FindElementText(answer.body, "ServiceException").outcome, XmlRead::kFound) << c.query;
    const std::string code_attribute = std::string("code=\"") + c.code + "\"";
    EXPECT_EQ(answer.body.find(code_attribute) != std::string::npos, *c.code != '\0')
        << c.query << "\n"
        << answer.body;
  }
  // Text from the request is escaped, so the report stays well-formed.
  const Fetched escaped = Get(base + "&Layers=%3Cx%3E%26&SRS=EPSG:1&BBOX=0,0,1,1&width=1&height=1");
  EXPECT_EQ(FindElementText(escaped.body, "ServiceException").text, "Layer '<x>&' is not defined.");
}

TEST_F(ImageryServiceTest, CapabilitiesListLayersStylesFormatsAndSystems) {
  const struct Case {
    std::string query;
    const char* content_type;
    const char* root;
    const char* system;
  } cases[] = {
      {"ogcmap.ashx?SERVICE=WMS&VERSION=1.1.1&REQUEST=GetCapabilities",
       "application/vnd.ogc.wms_xml", "<WMT_MS_Capabilities version=\"1.1.1\">",
       "<SRS>EPSG:26916</SRS>"},
      {"ogcmap.ashx?service=WMS&request=getcapabilities&version=1.3.0", "text/xml",
       "<WMS_Capabilities version=\"1.3.0\"", "<CRS>EPSG:26916</CRS>"},
      // Without a version the highest is answered, as WMS negotiation has it.
      {"ogcmap.ashx?SERVICE=WMS&REQUEST=GetCapabilities", "text/xml",
       "<WMS_Capabilities version=\"1.3.0\"", "<CRS>EPSG:4326</CRS>"},
  };
  for (const Case& c : cases) {
    const Fetched answer = Get(c.query);
    EXPECT_EQ(answer.status, 200) << c.query;
    EXPECT_EQ(answer.content_type, c.content_type) << c.query;
    for (const std::string& part :
         {std::string(c.root), std::string(c.system), std::string("<Name>doq</Name>"),
          std::string("<Name>drg</Name>"), std::string("<Name>UrbanArea</Name>"),
          std::string("<Title>Urban colour photographs</Title>"),
          std::string("<Style><Name>default</Name>"), std::string("<Format>image/jpeg</Format>"),
          "xlink:href=\"http://127.0.0.1:" + std::to_string(service_.port()) + "/ogcmap.ashx?\""}) {
      EXPECT_NE(answer.body.find(part), std::string::npos) << c.query << ": " << part;
    }
  }
}

TEST_F(ImageryServiceTest, Version130BoxesAreLatitudeFirstInGeographicSystems) {
  const std::string old_style =
      Get("ogcmap.ashx?REQUEST=GetMap&VERSION=1.1.1&LAYERS=doq&SRS=EPSG:4326&BBOX=-83.6,42.2,-83.5,"
          "42.3&WIDTH=32&HEIGHT=32")
          .body;
  const std::string new_style =
      Get("ogcmap.ashx?REQUEST=GetMap&VERSION=1.3.0&LAYERS=doq&CRS=EPSG:4326&BBOX=42.2,-83.6,42.3,"
          "-83.5&WIDTH=32&HEIGHT=32&STYLES=")
          .body;
  ASSERT_TRUE(services_test::DecodeJpeg(old_style));
  EXPECT_EQ(new_style, old_style);
}

TEST_F(ImageryServiceTest, CaptureDatesAreFixedPerTileWithDocumentedSpecialAreas) {
  const auto date = [](const platform::net::SoapAnswer& answer) {
    return FindElementText(answer.body, "Capture");
  };
  const auto first = date(Capture("-83.500000", "42.250000", 1));
  ASSERT_EQ(first.outcome, XmlRead::kFound);
  EXPECT_EQ(date(Capture("-83.500000", "42.250000", 1)).text, first.text);
  EXPECT_EQ(date(Capture("-83.500100", "42.250100", 1)).text, first.text);  // same tile
  const auto urban = date(Capture("-83.500000", "42.250000", 4));
  ASSERT_EQ(urban.outcome, XmlRead::kFound);
  EXPECT_GE(std::atoi(urban.text.c_str()), 2002);

  EXPECT_EQ(date(Capture("-100.500000", "40.500000", 1)).text, "1970-01-01T00:00:00");
  const auto no_tile = Capture("-101.500000", "40.500000", 2);
  EXPECT_EQ(no_tile.status, 200);
  EXPECT_EQ(date(no_tile).outcome, XmlRead::kNotFound);
  EXPECT_EQ(FindElementText(no_tile.body, "TileExists").text, "false");

  const struct Fault {
    platform::net::SoapAnswer answer;
    const char* code;
  } faults[] = {
      {Capture("-102.500000", "40.500000", 1), "soap:Server"},
      {Capture("-83.5", "42.25", 1, "GetPlaceList"), "soap:Client"},
      {Capture("east", "42.25", 1), "soap:Client"},
      {Capture("-83.5", "42.25", 9), "soap:Client"},
  };
  for (const Fault& fault : faults) {
    EXPECT_EQ(fault.answer.status, 500);
    EXPECT_EQ(fault.answer.content_type, "text/xml; charset=utf-8");
    EXPECT_EQ(FindElementText(fault.answer.body, "faultcode").text, fault.code);
  }
}

TEST_F(ImageryServiceTest, EveryRequestIsRecorded) {
  Get("ogcmap.ashx?request=GetMap&Layers=x%20y");
  Capture("-83.500000", "42.250000", 1);
  const auto recorded = service_.requests().All();
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(recorded[0].request_line, "GET /ogcmap.ashx?request=GetMap&Layers=x%20y HTTP/1.1");
  EXPECT_EQ(recorded[0].path, "/ogcmap.ashx");
  EXPECT_EQ(recorded[0].query, "request=GetMap&Layers=x%20y");
  EXPECT_EQ(recorded[1].method, "POST");
  EXPECT_NE(recorded[1].body.find("<msr:Lon>-83.500000</msr:Lon>"), std::string::npos);
  bool has_action = false;
  for (const auto& [name, value] : recorded[1].headers)
    has_action |= name == "SoapAction" &&
                  value == "\"http://imagery.skyplate.localhost/GetTileMetaFromLonLatPt\"";
  EXPECT_TRUE(has_action);
}

TEST(ImageryServiceProgramTest, ServesOnThePortItPrintsAndStopsOnTerminate) {
  net_test::ServiceProcess service;
  ASSERT_GT(service.port(), 0);
  const auto answer =
      Fetch("127.0.0.1", service.port(), GetMapObject("drg", 0, 0, 100, 100, 10, 10));
  ASSERT_TRUE(answer.ok());
  EXPECT_EQ(answer->content_type, "image/jpeg");
  EXPECT_TRUE(service.Stop());

  const auto bad = test_support::RunProgram("imagery-service", "--port 99999");
  EXPECT_EQ(bad.exit_code, 2);
  EXPECT_NE(bad.output.find("imagery-service: --port: Value 99999 not in range 0 to 65535\n"
                            "Run with --help for the options."),
            std::string::npos)
      << bad.output;
}

}  // namespace
