/*
 * Builds a one-layer GeoPackage in a SQLite file. WriteGeoPackage opens a fresh ".partial" file
 * beside the target. WriteTables then creates the metadata and feature tables in one transaction
 * and inserts each feature, its point encoded by GeoPackagePoint. Only after the database handle
 * closes is the file renamed onto the path. Writer wraps the SQLite calls so each failure leaves
 * its message in the caller's error string, which WriteGeoPackage then prefixes.
 */
#include "outside/host/geopackage_writer.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>

namespace host {
namespace {

// "GPKG" as a big-endian number, and GeoPackage 1.3.
constexpr int kApplicationId = 0x47504B47;
constexpr int kUserVersion = 10300;

// These deleters close the handle and statements on every return path. The statements live inside
// WriteTables, so they are finalized before the Database in WriteGeoPackage closes.
struct DatabaseCloser {
  void operator()(sqlite3* database) const { sqlite3_close(database); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

void AppendLittleEndian(std::string& bytes, const void* value, size_t size) {
  // The build targets are little-endian; GeoPackage readers take the order from the flags.
  bytes.append(static_cast<const char*>(value), size);
}

// The text between the quote characters, the quote doubled inside: an identifier in '"', a
// literal in '\''.
std::string Quoted(const std::string& text, char quote = '"') {
  // Quoted("a\"b") gives "a""b", and Quoted("O'Hare", '\'') gives 'O''Hare'.
  std::string quoted(1, quote);
  for (const char c : text) {
    if (c == quote)
      quoted += quote;
    quoted += c;
  }
  return quoted + quote;
}

// kText and any value not listed map to TEXT.
const char* SqlType(FeatureColumn::Type type) {
  switch (type) {
    case FeatureColumn::Type::kReal:
      return "REAL";
    case FeatureColumn::Type::kInteger:
      return "INTEGER";
    default:
      return "TEXT";
  }
}

// Borrows the handle and the error string without owning them. Each failure overwrites *error_, so
// only the latest message survives.
class Writer {
 public:
  Writer(sqlite3* database, std::string* error) : database_(database), error_(error) {}

  // sqlite3_exec runs every statement in the string and stops at the first error. The message it
  // allocates is freed here.
  bool Execute(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(database_, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK)
      return true;
    *error_ = message ? message : "SQLite failed";
    sqlite3_free(message);
    return false;
  }

  // On failure the Statement holds null, which callers test before using it.
  Statement Prepare(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
      *error_ = sqlite3_errmsg(database_);
    return Statement(statement);
  }

  // Any result other than SQLITE_DONE counts as failure, so this is only for statements that
  // return no rows. The reset lets the same prepared insert run again with new bindings.
  bool Step(sqlite3_stmt* statement) {
    if (sqlite3_step(statement) == SQLITE_DONE)
      return sqlite3_reset(statement) == SQLITE_OK;
    *error_ = sqlite3_errmsg(database_);
    return false;
  }

 private:
  sqlite3* database_;
  std::string* error_;
};

bool BindValue(sqlite3_stmt* statement, int index, const FeatureValue& value) {
  if (const auto* text = std::get_if<std::string>(&value))
    return sqlite3_bind_text(statement, index, text->c_str(), static_cast<int>(text->size()),
                             SQLITE_TRANSIENT) == SQLITE_OK;
  if (const auto* real = std::get_if<double>(&value))
    return sqlite3_bind_double(statement, index, *real) == SQLITE_OK;
  if (const auto* integer = std::get_if<int64_t>(&value))
    return sqlite3_bind_int64(statement, index, *integer) == SQLITE_OK;
  return sqlite3_bind_null(statement, index) == SQLITE_OK;
}

// The transaction begins in the first Execute and is committed by the last one. On any false
// return the caller rolls it back.
bool WriteTables(Writer& writer, const PointLayer& layer) {
  const std::string table = Quoted(layer.name);
  std::string columns;
  for (const FeatureColumn& column : layer.columns)
    columns += ", " + Quoted(column.name) + " " + SqlType(column.type);
  // The extent starts at +infinity and -infinity. If no feature has a point, min_x stays infinite
  // and the four bounds in gpkg_contents become NULL.
  double min_x = std::numeric_limits<double>::infinity(), min_y = min_x;
  double max_x = -min_x, max_y = -min_x;
  for (const PointFeature& feature : layer.features) {
    if (!feature.point)
      continue;
    min_x = std::min(min_x, feature.point->first);
    max_x = std::max(max_x, feature.point->first);
    min_y = std::min(min_y, feature.point->second);
    max_y = std::max(max_y, feature.point->second);
  }
  const bool has_extent = std::isfinite(min_x);
  // std::to_string prints six decimals, so -82.9926 is written as -82.992600.
  const auto number = [](double value) { return std::to_string(value); };
  if (!writer.Execute(
          "PRAGMA application_id = " + std::to_string(kApplicationId) +
          "; PRAGMA user_version = " + std::to_string(kUserVersion) +
          "; BEGIN;"
          "CREATE TABLE gpkg_spatial_ref_sys (srs_name TEXT NOT NULL, srs_id INTEGER PRIMARY "
          "KEY, organization TEXT NOT NULL, organization_coordsys_id INTEGER NOT NULL, "
          "definition TEXT NOT NULL, description TEXT);"
          "INSERT INTO gpkg_spatial_ref_sys VALUES ('Undefined cartesian SRS', -1, 'NONE', -1, "
          "'undefined', 'undefined cartesian coordinate reference system'),"
          "('Undefined geographic SRS', 0, 'NONE', 0, 'undefined', 'undefined geographic "
          "coordinate reference system');"
          "CREATE TABLE gpkg_contents (table_name TEXT NOT NULL PRIMARY KEY, data_type TEXT NOT "
          "NULL, identifier TEXT UNIQUE, description TEXT DEFAULT '', last_change DATETIME NOT "
          "NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ','now')), min_x DOUBLE, min_y DOUBLE, "
          "max_x DOUBLE, max_y DOUBLE, srs_id INTEGER, CONSTRAINT fk_gc_r_srs_id FOREIGN KEY "
          "(srs_id) REFERENCES gpkg_spatial_ref_sys(srs_id));"
          "CREATE TABLE gpkg_geometry_columns (table_name TEXT NOT NULL, column_name TEXT NOT "
          "NULL, geometry_type_name TEXT NOT NULL, srs_id INTEGER NOT NULL, z TINYINT NOT NULL, "
          "m TINYINT NOT NULL, CONSTRAINT pk_geom_cols PRIMARY KEY (table_name, column_name), "
          "CONSTRAINT fk_gc_tn FOREIGN KEY (table_name) REFERENCES gpkg_contents(table_name), "
          "CONSTRAINT fk_gc_srs FOREIGN KEY (srs_id) REFERENCES gpkg_spatial_ref_sys (srs_id));"
          "CREATE TABLE " +
          table + " (fid INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, geom POINT" + columns + ");"))
    return false;
  Statement srs =
      writer.Prepare("INSERT INTO gpkg_spatial_ref_sys VALUES (?, ?, 'EPSG', ?, ?, NULL)");
  // Each bind returns SQLITE_OK, which is 0, so any nonzero result short-circuits to failure. The
  // layer's srs_id fills both srs_id and organization_coordsys_id.
  if (!srs || sqlite3_bind_text(srs.get(), 1, layer.srs_name.c_str(), -1, SQLITE_TRANSIENT) ||
      sqlite3_bind_int(srs.get(), 2, layer.srs_id) ||
      sqlite3_bind_int(srs.get(), 3, layer.srs_id) ||
      sqlite3_bind_text(srs.get(), 4, layer.srs_wkt.c_str(), -1, SQLITE_TRANSIENT) ||
      !writer.Step(srs.get()))
    return false;
  // The layer name goes in as a single-quoted literal, serving both as table_name and as
  // identifier.
  if (!writer.Execute(
          "INSERT INTO gpkg_contents (table_name, data_type, identifier, min_x, min_y, max_x, "
          "max_y, srs_id) VALUES (" +
          Quoted(layer.name, '\'') + ", 'features', " + Quoted(layer.name, '\'') + ", " +
          (has_extent ? number(min_x) : "NULL") + ", " + (has_extent ? number(min_y) : "NULL") +
          ", " + (has_extent ? number(max_x) : "NULL") + ", " +
          (has_extent ? number(max_y) : "NULL") + ", " + std::to_string(layer.srs_id) +
          ");"
          "INSERT INTO gpkg_geometry_columns VALUES (" +
          Quoted(layer.name, '\'') + ", 'geom', 'POINT', " + std::to_string(layer.srs_id) +
          ", 0, 0);"))
    return false;

  // One placeholder for geom plus one per column: three columns give "?, ?, ?, ?".
  std::string placeholders = "?";
  for (size_t index = 0; index < layer.columns.size(); ++index)
    placeholders += ", ?";
  std::string names = "geom";
  for (const FeatureColumn& column : layer.columns)
    names += ", " + Quoted(column.name);
  Statement insert =
      writer.Prepare("INSERT INTO " + table + " (" + names + ") VALUES (" + placeholders + ")");
  if (!insert)
    return false;
  for (const PointFeature& feature : layer.features) {
    const std::string geometry =
        feature.point ? GeoPackagePoint(layer.srs_id, feature.point->first, feature.point->second)
                      : std::string();
    // A feature without a point gets a NULL geometry.
    bool bound = feature.point ? sqlite3_bind_blob(insert.get(), 1, geometry.data(),
                                                   static_cast<int>(geometry.size()),
                                                   SQLITE_TRANSIENT) == SQLITE_OK
                               : sqlite3_bind_null(insert.get(), 1) == SQLITE_OK;
    for (size_t index = 0; index < layer.columns.size(); ++index) {
      // Values missing at the end are padded with NULL. Values past the last column are ignored.
      const FeatureValue value =
          index < feature.values.size() ? feature.values[index] : FeatureValue();
      // Columns start at placeholder 2, after geom. Once a bind fails, the && skips the rest.
      bound = bound && BindValue(insert.get(), static_cast<int>(index) + 2, value);
    }
    if (!bound || !writer.Step(insert.get()))
      return false;
  }
  return writer.Execute("COMMIT;");
}

}  // namespace

// Yields 29 bytes: an 8-byte header ("GP", version, flags, srs id) and 21 bytes of WKB (byte
// order, type 1, x, y).
std::string GeoPackagePoint(int srs_id, double x, double y) {
  std::string bytes = "GP";
  bytes += '\0';    // version 1
  bytes += '\x01';  // little-endian, no envelope, not empty, standard
  const int32_t srs = srs_id;
  AppendLittleEndian(bytes, &srs, sizeof srs);
  bytes += '\x01';  // WKB little-endian
  const uint32_t point_type = 1;
  AppendLittleEndian(bytes, &point_type, sizeof point_type);
  AppendLittleEndian(bytes, &x, sizeof x);
  AppendLittleEndian(bytes, &y, sizeof y);
  return bytes;
}

bool WriteGeoPackage(const PointLayer& layer, const std::string& path, std::string* error) {
  // A stale partial file is removed first, so SQLite creates an empty database instead of opening
  // old tables.
  const std::string partial = path + ".partial";
  std::error_code ignored;
  std::filesystem::remove(partial, ignored);
  {
    sqlite3* opened = nullptr;
    const int status = sqlite3_open_v2(partial.c_str(), &opened,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Wrapped before the status check, because sqlite3_open_v2 can hand back a handle even on
    // failure, and that handle must still be closed.
    const Database database(opened);
    if (status != SQLITE_OK) {
      *error = "cannot create " + partial + ": " + sqlite3_errstr(status);
      std::filesystem::remove(partial, ignored);
      return false;
    }
    Writer writer(database.get(), error);
    if (!WriteTables(writer, layer)) {
      *error = "cannot write " + path + ": " + *error;
      // The rollback runs while the handle is open, before the partial file is removed.
      sqlite3_exec(database.get(), "ROLLBACK", nullptr, nullptr, nullptr);
      std::filesystem::remove(partial, ignored);
      return false;
    }
  }
  // The inner scope has closed the database by now, so the file is complete when renamed.
  std::error_code renamed;
  // On success this replaces whatever the path held before.
  std::filesystem::rename(partial, path, renamed);
  if (renamed) {
    *error = "cannot write " + path + ": " + renamed.message();
    std::filesystem::remove(partial, ignored);
    return false;
  }
  return true;
}

}  // namespace host
