// Every table the exports write, read back: the header text, the attribute layout, the rows and
// their map objects; and, where the machine has GDAL, as GDAL's MapInfo driver reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "skyplateres.h"
#include "tests/support/test_support.h"
#include "tools/overview_map/mapinfo_table.h"

namespace {

using MapInfoTable = mapinfo::Table;
using MapObjectKind = mapinfo::ObjectKind;
using mapinfo::TableField;

// With the one-byte record flag that dBase records start with, these widths give records of 1 + 40
// + 40 = 81 bytes.
const std::vector<TableField> kMemberFields = {{"Name", 40}, {"Label", 40}};
// These give records of 1 + 100 + 25 = 126 bytes.
const std::vector<TableField> kSeamlessFields = {{"Table", 100}, {"Description", 25}};

// The header text is built with CRLF line endings. "Fields 2" is fixed, so the text matches only
// two-field lists such as the two above.
std::string HeaderStart(const std::vector<TableField>& fields) {
  std::string text =
      "!table\r\n!version 300\r\n!charset WindowsLatin1\r\n\r\nDefinition Table\r\n"
      "  Type NATIVE Charset \"WindowsLatin1\"\r\n  Fields 2\r\n";
  for (const TableField& field : fields)
    text += "    " + field.name + " Char (" + std::to_string(field.width) + ") ;\r\n";
  return text;
}

// A seamless table's whole header is the field prefix followed by ReadOnly and the metadata block.
// Tests compare it exactly.
const std::string kSeamlessHeader = HeaderStart(kSeamlessFields) +
                                    "ReadOnly\r\nbegin_metadata\r\n\"\\IsSeamless\" = \"TRUE\"\r\n"
                                    "\"\\IsReadOnly\" = \"FALSE\"\r\nend_metadata\r\n";

class ExportedTablesTest : public testing::Test {
 protected:
  // Each TEST_F builds a new fixture, so both exports run into a fresh scratch directory before
  // every test, the overview export first.
  void SetUp() override {
    library_.Find<decltype(AL_ExportMIOverviewMap)>("AL_ExportMIOverviewMap")(dir_.c_str(),
                                                                              "Overview");
    library_.Find<decltype(AL_ExportMIUrbanOverviewMap)>("AL_ExportMIUrbanOverviewMap")(
        dir_.c_str(), "Urban");
  }

  // If a read fails, the reader's error is recorded as a non-fatal failure and a default table is
  // returned, so the test goes on.
  MapInfoTable Read(const std::string& base_name) {
    auto result = mapinfo::ReadTable(dir_ + base_name);
    EXPECT_TRUE(result.table) << base_name << ": " << result.error;
    return result.table.value_or(MapInfoTable{});
  }

  platform::Library library_ = test_support::LoadProduct("libskyplateres.so");
  const std::string dir_ = test_support::ScratchDirectory();
};

std::vector<MapObjectKind> Kinds(const MapInfoTable& table) {
  std::vector<MapObjectKind> kinds;
  for (const auto& object : table.objects)
    kinds.push_back(object.kind);
  return kinds;
}

// at() throws if a row has fewer columns than asked for.
std::vector<std::string> Column(const MapInfoTable& table, size_t column) {
  std::vector<std::string> values;
  for (const auto& row : table.rows)
    values.push_back(row.at(column));
  return values;
}

// One map object per row, so the object count must equal the row count for every table.
TEST_F(ExportedTablesTest, EveryTableHasTheAttributeLayoutAndRowCount) {
  const struct {
    const char* base_name;
    const std::vector<TableField>& fields;
    int record_size;
    size_t rows;
  } cases[] = {
      {"Overview", kSeamlessFields, 126, 3},      {"Urban", kSeamlessFields, 126, 2},
      {"532F_499A_912D", kMemberFields, 81, 51},  {"9A16_4D89_905D", kMemberFields, 81, 53},
      {"ACB0_47B1_94D9", kMemberFields, 81, 134}, {"3B1C_4C59_B653", kMemberFields, 81, 125},
  };
  for (const auto& c : cases) {
    const MapInfoTable table = Read(c.base_name);
    EXPECT_EQ(table.dbase_version, 3) << c.base_name;
    // 97 = the 32-byte file header + two 32-byte field descriptors + the one-byte terminator.
    EXPECT_EQ(table.dbase_header_size, 97) << c.base_name;
    EXPECT_EQ(table.record_size, c.record_size) << c.base_name;
    EXPECT_EQ(table.fields, c.fields) << c.base_name;
    EXPECT_EQ(table.rows.size(), c.rows) << c.base_name;
    EXPECT_EQ(table.objects.size(), c.rows) << c.base_name;
    // starts_with is used because member headers may continue past the fields with metadata.
    EXPECT_TRUE(table.header.starts_with(HeaderStart(c.fields))) << c.base_name;
  }
}

TEST_F(ExportedTablesTest, SeamlessTablesListTheirMembersWithRectangles) {
  const MapInfoTable overview = Read("Overview");
  EXPECT_EQ(overview.header, kSeamlessHeader);
  // In the expected second column, names that start with a digit get a leading underscore and
  // "ACB0_47B1_94D9", which starts with a letter, does not.
  EXPECT_EQ(overview.rows,
            (std::vector<std::vector<std::string>>{{"532F_499A_912D.TAB", "_532F_499A_912D"},
                                                   {"ACB0_47B1_94D9.TAB", "ACB0_47B1_94D9"},
                                                   {"3B1C_4C59_B653.TAB", "_3B1C_4C59_B653"}}));
  EXPECT_EQ(Kinds(overview), std::vector<MapObjectKind>(3, MapObjectKind::kRectangle));

  const MapInfoTable urban = Read("Urban");
  EXPECT_EQ(urban.header, kSeamlessHeader);
  EXPECT_EQ(urban.rows,
            (std::vector<std::vector<std::string>>{{"9A16_4D89_905D.TAB", "_9A16_4D89_905D"},
                                                   {"3B1C_4C59_B653.TAB", "_3B1C_4C59_B653"}}));
  EXPECT_EQ(Kinds(urban), std::vector<MapObjectKind>(2, MapObjectKind::kRectangle));
}

TEST_F(ExportedTablesTest, StateBoundariesAreTheFiftyStatesAndTheDistrict) {
  const MapInfoTable states = Read("532F_499A_912D");
  const std::vector<std::string> names = Column(states, 0);
  const std::set<std::string> distinct(names.begin(), names.end());
  // The names are counted as a set so duplicates would show up as a count below 51.
  EXPECT_EQ(distinct.size(), 51u);
  for (const char* name : {"Alabama", "Alaska", "Hawaii", "District of Columbia", "Wyoming"})
    EXPECT_TRUE(distinct.contains(name)) << name;
  EXPECT_EQ(Column(states, 1), std::vector<std::string>(51, ""));
  EXPECT_EQ(Kinds(states), std::vector<MapObjectKind>(51, MapObjectKind::kRegion));
  // The west edge has a looser tolerance (0.5) than the other edges (0.1).
  EXPECT_NEAR(states.west, -179.626, 0.5);
  EXPECT_NEAR(states.east, -66.9521, 0.1);
  EXPECT_NEAR(states.north, 71.4289, 0.1);
  EXPECT_NEAR(states.south, 18.9249, 0.1);

  const std::string& header = states.header;
  // Only the start and end of the header are fixed. The texts below must appear somewhere between
  // them.
  EXPECT_TRUE(header.starts_with(HeaderStart(kMemberFields) + "ReadOnly\r\nbegin_metadata\r\n"));
  EXPECT_TRUE(header.ends_with("end_metadata\r\n"));
  for (const char* text :
       {"US state boundaries", "1992", "CoordSys Earth Projection 1, 0", "\"-179.626\"",
        "\"-66.9521\"", "\"71.4289\"", "\"18.9249\"", "\"URL\""}) {
    EXPECT_NE(header.find(text), std::string::npos) << text;
  }

  // The outlines are the real ones: Colorado is one rectangle-like ring, Hawaii many islands.
  const auto row_of = [&](const std::string& name) {
    // A name that is absent gives names.size(), so the at() that follows throws rather than
    // reading another row.
    return static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin());
  };
  const auto& colorado = states.objects.at(row_of("Colorado")).rings;
  ASSERT_EQ(colorado.size(), 1u);
  // The bounds start at opposite extremes, so the first corner sets all four.
  double west = 180, south = 90, east = -180, north = -90;
  for (const auto& corner : colorado[0]) {
    west = std::min(west, corner.longitude);
    east = std::max(east, corner.longitude);
    south = std::min(south, corner.latitude);
    north = std::max(north, corner.latitude);
  }
  EXPECT_NEAR(west, -109.05, 0.05);
  EXPECT_NEAR(east, -102.04, 0.05);
  EXPECT_NEAR(south, 36.99, 0.05);
  EXPECT_NEAR(north, 41.00, 0.05);
  EXPECT_GE(states.objects.at(row_of("Hawaii")).rings.size(), 5u);

  const MapInfoTable urban = Read("9A16_4D89_905D");
  // The urban boundaries table reuses the state table's header byte for byte.
  EXPECT_EQ(urban.header, header);
  std::vector<std::string> urban_names = names;
  // Its rows are the 51 state names in the same order followed by 2 rows with empty names, 53 in
  // all. Those 2 rows carry no map object, as the kinds below check.
  urban_names.insert(urban_names.end(), 2, "");
  EXPECT_EQ(Column(urban, 0), urban_names);
  std::vector<MapObjectKind> urban_kinds(51, MapObjectKind::kRegion);
  urban_kinds.insert(urban_kinds.end(), 2, MapObjectKind::kNone);
  EXPECT_EQ(Kinds(urban), urban_kinds);
}

TEST_F(ExportedTablesTest, CoverageAreasAreNamedAndTheirHeaderEndsAfterTheFields) {
  const MapInfoTable areas = Read("ACB0_47B1_94D9");
  // This header is exactly the field prefix, with no ReadOnly line and no metadata.
  EXPECT_EQ(areas.header, HeaderStart(kMemberFields));
  // 130 named areas followed by 4 rows with empty names give the 134 rows, every one a region.
  std::vector<std::string> names(130, "no ortho coverage");
  names.insert(names.end(), 4, "");
  EXPECT_EQ(Column(areas, 0), names);
  EXPECT_EQ(Kinds(areas), std::vector<MapObjectKind>(134, MapObjectKind::kRegion));
}

TEST_F(ExportedTablesTest, CitiesArePointsNamedAndLabelledByTheCity) {
  const MapInfoTable cities = Read("3B1C_4C59_B653");
  // The label column repeats the name column row by row.
  EXPECT_EQ(Column(cities, 0), Column(cities, 1));
  EXPECT_EQ(Kinds(cities), std::vector<MapObjectKind>(125, MapObjectKind::kPoint));
  const struct {
    const char* name;
    double longitude, latitude;
  } known[] = {{"New York City", -74.006, 40.714},
               {"Honolulu", -157.858, 21.307},
               {"Anchorage", -149.900, 61.218},
               {"Boston", -71.060, 42.358},
               {"Chicago", -87.650, 41.850}};
  const std::vector<std::string> names = Column(cities, 0);
  for (const auto& city : known) {
    const auto found = std::find(names.begin(), names.end(), city.name);
    ASSERT_NE(found, names.end()) << city.name;
    // Rows and objects share indexes, so a name's position picks its point.
    const auto& object = cities.objects[found - names.begin()];
    EXPECT_NEAR(object.point.longitude, city.longitude, 0.01) << city.name;
    EXPECT_NEAR(object.point.latitude, city.latitude, 0.01) << city.name;
  }
  EXPECT_NEAR(cities.west, -157.804, 0.1);
  EXPECT_NEAR(cities.east, -71.0179, 0.1);
  EXPECT_NEAR(cities.north, 61.1784, 0.1);
  EXPECT_NEAR(cities.south, 21.3173, 0.1);
  for (const char* text :
       {"125 points", "\"-157.804\"", "\"-71.0179\"", "\"61.1784\"", "\"21.3173\""}) {
    EXPECT_NE(cities.header.find(text), std::string::npos) << text;
  }
}

// Collects the command's standard output only, so callers add 2>&1 to capture errors. If popen
// fails, the result is an empty string.
std::string RunCommand(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  char buffer[4096];
  while (pipe != nullptr && fgets(buffer, sizeof buffer, pipe) != nullptr)
    output += buffer;
  if (pipe != nullptr)
    pclose(pipe);
  return output;
}

// GDAL opens a seamless table as the union of its members' rows.
TEST_F(ExportedTablesTest, GdalReadsEveryTable) {
  // "command -v" prints a path only when the program exists, so empty output means it is absent.
  if (RunCommand("command -v ogrinfo").empty())
    GTEST_SKIP() << "ogrinfo (gdal-bin) is not installed";
  // The seamless counts are sums of their members' rows: 310 = 51 + 134 + 125 and 178 = 53 + 125.
  const struct {
    const char* base_name;
    int features;
  } cases[] = {{"Overview", 310},      {"Urban", 178},          {"532F_499A_912D", 51},
               {"9A16_4D89_905D", 53}, {"ACB0_47B1_94D9", 134}, {"3B1C_4C59_B653", 125}};
  for (const auto& c : cases) {
    // -ro opens the file read-only, -al lists all layers, and -so prints only the summary. The
    // path is single-quoted for the shell.
    const std::string summary =
        RunCommand("ogrinfo -ro -al -so '" + dir_ + c.base_name + ".tab' 2>&1");
    EXPECT_NE(summary.find("Feature Count: " + std::to_string(c.features) + "\n"),
              std::string::npos)
        << summary;
    // Seamless tables report their members' Name and Label fields too, not their own Table and
    // Description fields.
    EXPECT_NE(summary.find("Name: String (40.0)\nLabel: String (40.0)\n"), std::string::npos)
        << summary;
  }
}

}  // namespace

namespace {

// The tools read tables that may be damaged: a record count beyond the file is refused at once
// instead of making billions of rows.
TEST(MapInfoTableReaderTest, RecordsBeyondTheFileOrShorterThanTheirFieldsAreRefused) {
  // Builds a dBase file with version byte 3 and the record count as a 32-bit little-endian value
  // in bytes 4–7. It has one 10-byte field and exactly one 11-byte record, 1 flag byte plus 10.
  const auto dbase = [](uint32_t rows, uint16_t record_size) {
    std::string dat(64, '\0');
    dat[0] = 3;
    // The low byte is written first, so 0xFFFFFFFF fills all four bytes with 0xFF.
    for (int i = 0; i < 4; ++i)
      dat[4 + i] = static_cast<char>(rows >> (8 * i));
    dat[8] = 64;  // header: the file header and one field
    dat[10] = static_cast<char>(record_size);
    dat.replace(32, 4, "NAME");
    dat[32 + 16] = 10;                  // the field is 10 bytes wide
    return dat + std::string(11, ' ');  // one record
  };
  // A .map file with its header and no objects.
  std::string map(512, '\0');
  const int32_t magic = 42424242;
  std::memcpy(map.data() + 0x100, &magic, sizeof magic);
  map[0x161] = 1;  // the coordinate quadrant
  const double scale = 1;
  std::memcpy(map.data() + 0x170, &scale, sizeof scale);
  std::memcpy(map.data() + 0x178, &scale, sizeof scale);
  const struct {
    uint32_t rows;
    uint16_t record_size;
    bool readable;
  } cases[] = {{1, 11, true}, {2, 11, false}, {0xFFFFFFFF, 11, false}, {1, 5, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    // The table is parsed from its four file contents in memory, with the third part empty.
    const auto result = mapinfo::ParseTable({"!table", dbase(c.rows, c.record_size), "", map});
    EXPECT_EQ(result.table.has_value(), c.readable) << result.error;
  }
}

}  // namespace
