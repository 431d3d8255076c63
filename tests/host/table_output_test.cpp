// The tables gishost writes for GIS programs: CSV read and written as spreadsheets do, the
// geocoded table with every row kept, and a GeoPackage whose structure QGIS and GDAL expect.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "outside/host/csv_table.h"
#include "outside/host/geopackage_writer.h"
#include "outside/host/table_geocoding.h"
#include "tests/support/test_support.h"

namespace {

// The input has a byte-order mark, CRLF line ends, a blank line, a quoted comma, doubled quotes
// and a line break inside quotes, and a row short of one field: the mark is dropped from "id", the
// blank line gives no row, and the short row is padded with an empty field.
TEST(CsvTableTest, ReadsWhatSpreadsheetsWrite) {
  std::string error;
  const auto table = host::ParseCsv(
      "\xEF\xBB\xBFid,street,city\r\n1,\"151 Main St, Unit 2\",Alder Creek\r\n\r\n"
      "2,\"say \"\"hi\"\"\nthere\"\n3,short\n",
      &error);
  ASSERT_TRUE(table) << error;
  EXPECT_EQ(table->header, (std::vector<std::string>{"id", "street", "city"}));
  ASSERT_EQ(table->rows.size(), 3u);
  EXPECT_EQ(table->rows[0][1], "151 Main St, Unit 2");
  EXPECT_EQ(table->rows[1][1], "say \"hi\"\nthere");
  EXPECT_EQ(table->rows[2], (std::vector<std::string>{"3", "short", ""}));
  // Written back, the fields read the same.
  std::string text = host::CsvLine(table->header);
  for (const auto& row : table->rows)
    text += host::CsvLine(row);
  const auto again = host::ParseCsv(text, &error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(again->rows, table->rows);

  const struct {
    const char* text;
    const char* error;
  } bad[] = {{"", "no header"},
             {"a,b\n1,\"open\n", "never ends"},
             {"a,b\n1,2,3\n", "record 1 has 3 fields, the header 2"}};
  for (const auto& c : bad) {
    // The error is cleared so that each case is judged by its own message alone.
    error.clear();
    EXPECT_FALSE(host::ParseCsv(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(TableGeocodingTest, EveryRowIsKeptAndMarked) {
  // Columns are found by header names such as Address, Town and ZIP; a part with no column is -1,
  // and a header with no address column at all gives no value.
  const auto columns = host::FindAddressColumns({"Name", "Address", "Town", "ZIP"});
  ASSERT_TRUE(columns);
  EXPECT_EQ(columns->street, 1);
  EXPECT_EQ(columns->city, 2);
  EXPECT_EQ(columns->postal_code, 3);
  EXPECT_EQ(columns->state, -1);
  EXPECT_FALSE(host::FindAddressColumns({"name", "phone"}));

  const host::CsvTable table{{"name"}, {{"a"}, {"b, c"}, {"d"}, {"e"}}};
  host::RowResult cancelled_after;
  cancelled_after.attempted = false;
  // Each result gives a match code, longitude, latitude and whether the row was tried: code 1 is a
  // good match written with seven decimals, code 0 is unmatched with empty coordinates, code -1
  // marks the row where the run was cancelled, and a row never tried gets an empty match code.
  const std::vector<host::RowResult> results = {
      {1, -122.3, 47.6, true}, {0, 0, 0, true}, {-1, 0, 0, true}, cancelled_after};
  EXPECT_EQ(host::GeocodedCsv(table, results),
            "name,longitude,latitude,match_code,match_quality\r\n"
            "a,-122.3000000,47.6000000,1,good match\r\n"
            "\"b, c\",,,0,unmatched\r\n"
            "d,,,-1,not geocoded: the run was cancelled here\r\n"
            "e,,,,not geocoded: the run was cancelled\r\n");
}

TEST(GeoPackageTest, WritesALayerQgisOpens) {
  const std::string path = test_support::ScratchDirectory() + "places.gpkg";
  const host::CsvTable table{{"name"}, {{"Main"}, {"Nowhere"}}};
  std::string error;
  ASSERT_TRUE(host::WriteGeocodedGeoPackage(table, {{1, -122.34, 47.6, true}, {0, 0, 0, true}},
                                            path, &error))
      << error;
  // After a write that succeeds, no ".partial" file is left beside the GeoPackage.
  EXPECT_FALSE(std::filesystem::exists(path + ".partial"));

  sqlite3* database = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  // The first column of the first row is read as raw bytes, so text and blob columns compare
  // alike; a failed prepare or an empty result gives an empty string.
  const auto query = [&](const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(database, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 0));
      result.assign(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
    }
    sqlite3_finalize(statement);
    return result;
  };
  EXPECT_EQ(query("PRAGMA application_id"), "1196444487");  // "GPKG"
  EXPECT_EQ(query("PRAGMA user_version"), "10300");
  EXPECT_EQ(query("SELECT data_type || ' ' || srs_id || ' ' || min_x FROM gpkg_contents "
                  "WHERE table_name = 'places'"),
            "features 4326 -122.34");
  EXPECT_EQ(query("SELECT geometry_type_name FROM gpkg_geometry_columns"), "POINT");
  EXPECT_EQ(query("SELECT organization || organization_coordsys_id FROM gpkg_spatial_ref_sys "
                  "WHERE srs_id = 4326"),
            "EPSG4326");
  EXPECT_EQ(query("SELECT geom FROM places WHERE name = 'Main'"),
            host::GeoPackagePoint(4326, -122.34, 47.6));
  // The unmatched row keeps a NULL geometry, and quote() makes that NULL visible as text.
  EXPECT_EQ(query("SELECT quote(geom) || match_quality FROM places WHERE name = 'Nowhere'"),
            "NULLunmatched");
  sqlite3_close(database);

  // GeoPackage's header: "GP", version 0, little-endian without envelope, the system, then WKB.
  const std::string point = host::GeoPackagePoint(4326, 1.0, 2.0);
  // Eight header bytes and then a WKB point of 21 bytes: one byte for byte order, four for the
  // type and two doubles of eight.
  ASSERT_EQ(point.size(), 8u + 21u);
  EXPECT_EQ(point.substr(0, 8), std::string("GP\0\x01\xE6\x10\0\0", 8));
  EXPECT_EQ(point.substr(8, 5), std::string("\x01\x01\0\0\0", 5));
}

TEST(GeoPackageTest, AFailedWriteLeavesWhatWasThere) {
  const std::string folder = test_support::ScratchDirectory();
  std::string error;
  // Writing into a folder that does not exist fails with a message and leaves no folder behind.
  EXPECT_FALSE(host::WriteGeocodedGeoPackage({{"name"}, {}}, {}, folder + "none/x.gpkg", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists(folder + "none"));
}

}  // namespace
