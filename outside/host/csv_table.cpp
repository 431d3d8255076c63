/*
 * Parses CSV text into a header and padded rows in a single pass, one character at a time, and
 * writes a record back as one CSV line. ParseCsv builds each record field by field, with
 * end_record deciding which records are kept. CsvLine does the reverse and quotes only the fields
 * that need it.
 */
#include "outside/host/csv_table.h"

namespace host {
namespace {

// An empty line parses as one empty field. A line holding only "" does too, but it is kept through
// field_was_quoted.
bool IsBlank(const std::vector<std::string>& record) {
  return record.size() == 1 && record[0].empty();
}

}  // namespace

std::optional<CsvTable> ParseCsv(std::string_view text, std::string* error) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF")
    text.remove_prefix(3);
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record(1);
  bool quoted = false;
  bool field_was_quoted = false;
  size_t line = 1;
  const auto end_record = [&] {
    if (!IsBlank(record) || field_was_quoted)
      records.push_back(std::move(record));
    record.assign(1, "");
    field_was_quoted = false;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        record.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        // Counted so the error can name the line by which an unterminated quote is still open.
        line += c == '\n';
        record.back() += c;
      }
    } else if (c == '"' && record.back().empty()) {
      // A quote opens a quoted field only at a field's start; elsewhere, as in ab"c, it is kept as
      // a plain character.
      quoted = true;
      field_was_quoted = true;
    } else if (c == ',') {
      record.emplace_back();
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
        ++i;
      ++line;
      end_record();
    } else {
      record.back() += c;
    }
  }
  if (quoted) {
    *error = "a quoted field that starts before line " + std::to_string(line) + " never ends";
    return std::nullopt;
  }
  // Ends the last record when the text has no final line break; when it has one, this record is
  // blank and is dropped.
  end_record();
  if (records.empty()) {
    *error = "the table has no header line";
    return std::nullopt;
  }
  CsvTable table;
  table.header = std::move(records.front());
  for (size_t index = 1; index < records.size(); ++index) {
    std::vector<std::string>& row = records[index];
    // index counts the header as 0, so the first data row is record 1.
    if (row.size() > table.header.size()) {
      *error = "record " + std::to_string(index) + " has " + std::to_string(row.size()) +
               " fields, the header " + std::to_string(table.header.size());
      return std::nullopt;
    }
    row.resize(table.header.size());
    table.rows.push_back(std::move(row));
  }
  return table;
}

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t index = 0; index < fields.size(); ++index) {
    const std::string& field = fields[index];
    if (index > 0)
      line += ',';
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
      line += field;
      continue;
    }
    line += '"';
    for (const char c : field) {
      if (c == '"')
        line += '"';
      line += c;
    }
    line += '"';
  }
  return line + "\r\n";
}

}  // namespace host
