// Searches: addresses with their match quality, one object by its text, places by name.
#include <gtest/gtest.h>

#include "tests/engine/engine_fixture.h"

namespace engine_test {
namespace {

using platform::com::DispatchDriver;
using platform::com::DispatchRef;
using platform::com::Variant;

// Checks the map's search members on a new map per test: an address search gives a collection
// whose count and quality value are read, and whose item 1 gives a location and an address. A
// find-by-text member gives a single object or nothing, and two name searches give collections
// whose display names are compared. Distances between found locations come from the map's
// measuring member.
constexpr int kCount = 0x6000019;
constexpr int kQuality = 0x6002201;

class EngineSearchTest : public EngineTest {
 protected:
  void SetUp() override {
    StartEngine();
    map_ = NewMap(1);
  }
  // The street text of the found object's address, or "(none)" when the object has no address.
  std::string StreetOf(const DispatchRef& found) {
    const DispatchRef address = DispatchDriver(found).GetObject(0x6000902);
    return address ? DispatchDriver(address).GetText(0x6002601) : "(none)";
  }
  double MilesBetween(const DispatchRef& a, const DispatchRef& b) {
    return map_.Call(0x6020203, {Variant::Object(a), Variant::Object(b)}).r8();
  }
  DispatchDriver map_;
};

TEST_F(EngineSearchTest, AddressSearchesRateTheirMatches) {
  struct Case {
    std::vector<std::string> fields;  // street, city, other city, state, postal code
    int32_t quality;
    int32_t count;
    std::string first_street;
  };
  // In this table every case with no results rates 4, and forms that differ only in case,
  // punctuation, street type or state abbreviation still rate 1.
  const Case cases[] = {
      {{"151 Main St", "Alder Creek", "", "Washington", "98101"}, 1, 1, "151 Main St"},
      {{"12 Main St", "Birchfield", "", "", ""}, 1, 1, "12 Main St"},
      {{"151 Main St", "", "Alder Creek", "", ""}, 1, 1, "151 Main St"},  // the other city
      {{"Main St", "", "", "", ""}, 2, 2, "Main St"},
      {{"151 Main St", "Birchfield", "", "", ""}, 3, 2, "151 Main St"},  // no good match
      {{"999 Pine St", "Alder Creek", "", "", ""}, 3, 1, "Pine St"},     // beyond the range
      {{"1 Nowhere Rd", "", "", "", ""}, 4, 0, ""},
      // Street types, case and punctuation in other written forms.
      {{"151 MAIN STREET", "alder creek", "", "", ""}, 1, 1, "151 Main St"},
      {{"12 Main St.", "Birchfield", "", "", ""}, 1, 1, "12 Main St"},
      // A near miss: the closest names, those in the city asked for first.
      {{"151 Mian St", "Alder Creek", "", "", ""}, 3, 2, "151 Main St"},
      {{"151 Main Ave", "Alder Creek", "", "", ""}, 3, 2, "151 Main St"},
      {{"", "", "", "", "98004"}, 1, 1, ""},
      {{"", "Alder Creek", "", "Washington", ""}, 1, 1, ""},
      // A state by its postal abbreviation.
      {{"151 Main St", "Alder Creek", "", "WA", ""}, 1, 1, "151 Main St"},
      {{"", "Alder Creek", "", " wa ", ""}, 1, 1, ""},
      {{"", "Alder Creek", "", "OR", ""}, 4, 0, ""},
      {{"", "Alder Creek", "", "Oregon", ""}, 4, 0, ""},
  };
  for (const Case& c : cases) {
    std::vector<Variant> arguments;
    for (const std::string& field : c.fields)
      arguments.push_back(Variant::Text(field));
    // Each search in the table gets a sixth argument; the later searches pass only the five
    // fields.
    arguments.push_back(Variant::I4(244));
    const DispatchDriver results(map_.CallObject(0x602020D, arguments));
    EXPECT_EQ(results.GetI4(kQuality), c.quality) << c.fields[0] << "|" << c.fields[1];
    // Asserted so that a wrong count stops the loop before item 1 is read.
    ASSERT_EQ(results.GetI4(kCount), c.count) << c.fields[0] << "|" << c.fields[1];
    if (c.count > 0) {
      EXPECT_EQ(StreetOf(results.GetObject(0, {Variant::I4(1)})), c.first_street) << c.fields[0];
    }
  }
  // The house number lies along its side's range: 151 is half-way along Main St's 101-199.
  const DispatchDriver results(
      map_.CallObject(0x602020D, {Variant::Text("151 Main St"), Variant::Text("Alder Creek"),
                                  Variant::Text(""), Variant::Text(""), Variant::Text("")}));
  // 151 is 50 of the 98 steps from 101 to 199, about 0.51 of the block, expected near longitude
  // -122.3245.
  const DispatchRef location =
      DispatchDriver(results.GetObject(0, {Variant::I4(1)})).GetObject(0x6000016);
  EXPECT_LT(MilesBetween(location, LocationAt(map_, 47.6, -122.3245)), 0.01);
  // Odd numbers lie on the left (north) of Main St going east, even ones on the right.
  const DispatchRef even =
      DispatchDriver(
          DispatchDriver(map_.CallObject(
                             0x602020D, {Variant::Text("150 Main St"), Variant::Text("Alder Creek"),
                                         Variant::Text(""), Variant::Text(""), Variant::Text("")}))
              .GetObject(0, {Variant::I4(1)}))
          .GetObject(0x6000016);
  // A point 0.001° north of the odd number's position: the odd house must lie nearer to it than
  // the even one.
  const DispatchRef north = LocationAt(map_, 47.601, -122.3245);
  EXPECT_LT(MilesBetween(location, north), MilesBetween(even, north));
}

TEST_F(EngineSearchTest, FindByTextGivesOneObjectOrNothing) {
  // Finding by text with three more arguments gives the named place, with type value -1 and its
  // street address.
  const DispatchDriver grill(map_.CallObject(
      0x6020228,
      {Variant::Text("Harbor Grill"), Variant::I4(0), Variant::I4(0), Variant::Bool(false)}));
  EXPECT_EQ(grill.GetText(-800), "Harbor Grill");
  EXPECT_EQ(grill.GetI4(0x6000701), -1);
  EXPECT_EQ(StreetOf(grill.object()), "151 Main St");

  // A town and a full address each come back as one object, with type values 8 and 1; the address
  // text is the full form with state and postal code.
  const DispatchDriver town(map_.CallObject(0x6020228, {Variant::Text("Alder Creek, Washington")}));
  EXPECT_EQ(town.GetI4(0x6000701), 8);
  const DispatchDriver address(
      map_.CallObject(0x6020228, {Variant::Text("43 Birch St, Birchfield")}));
  EXPECT_EQ(address.GetI4(0x6000701), 1);
  EXPECT_EQ(address.GetText(-800), "43 Birch St, Birchfield, Washington 98004");

  // A state the town is not in, or empty text, gives no object rather than an error.
  EXPECT_FALSE(map_.CallObject(0x6020228, {Variant::Text("Alder Creek, Oregon")}));
  EXPECT_FALSE(map_.CallObject(0x6020228, {Variant::Text("")}));
}

TEST_F(EngineSearchTest, FindPlacesByNameAndArea) {
  // Runs one search member on one text and returns its results' display names in order.
  const auto names = [this](int member, const char* text) {
    const DispatchDriver results(map_.CallObject(member, {Variant::Text(text)}));
    std::vector<std::string> found;
    for (int32_t i = 1; i <= results.GetI4(kCount); ++i) {
      found.push_back(DispatchDriver(results.GetObject(0, {Variant::I4(i)})).GetText(-800));
    }
    return found;
  };
  using Names = std::vector<std::string>;
  // 0x602020C matches "alder" regardless of case and leaves out the town, while 0x6020231 for
  // "Alder Creek" gives the museum and the town itself.
  EXPECT_EQ(names(0x602020C, "alder"),
            (Names{"Alder Diner (Alder Creek, King County, Washington)",
                   "Alder Creek Museum (Alder Creek, King County, Washington)"}));
  EXPECT_EQ(names(0x6020231, "Alder Creek"),
            (Names{"Alder Creek Museum (Alder Creek, King County, Washington)",
                   "Alder Creek (King County, Washington)"}));
  // A state after the comma limits the area: Washington keeps one museum, Oregon gives none and
  // rates 4.
  EXPECT_EQ(names(0x602020C, "Museum, Washington").size(), 1u);
  EXPECT_EQ(names(0x602020C, "Museum, Oregon"), Names{});
  EXPECT_EQ(
      DispatchDriver(map_.CallObject(0x602020C, {Variant::Text("Museum, Oregon")})).GetI4(kQuality),
      4);
  // Digits look for area codes: a state code with zeros standing for the rest.
  EXPECT_EQ(
      names(0x6020231, "53000, King County, Washington"),
      (Names{"53033010100 (King County, Washington)", "53033010200 (King County, Washington)",
             "53033010300 (King County, Washington)", "53033020100 (King County, Washington)"}));
  // A longer prefix narrows to the one matching code; 50000 matches nothing, and 0x602020C finds
  // nothing for digits alone.
  EXPECT_EQ(names(0x6020231, "530330102"), Names{"53033010200 (King County, Washington)"});
  EXPECT_EQ(names(0x6020231, "50000, King County, Washington"), Names{});
  EXPECT_EQ(names(0x602020C, "53000"), Names{});
}

}  // namespace
}  // namespace engine_test
