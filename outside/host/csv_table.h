// Comma-separated tables as spreadsheets and GIS programs write them: a header line, fields
// quoted with '"' where they hold commas, quotes ("" inside) or line breaks, LF or CRLF lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct CsvTable {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;  // each as long as the header
};

// The table in the text (a leading UTF-8 byte order mark skipped, blank lines left out, short
// rows filled with empty fields); nothing with *error for an unterminated quote, no header or a
// row longer than the header.
std::optional<CsvTable> ParseCsv(std::string_view text, std::string* error);

// One line of fields, quoted where needed, ending in "\r\n" as RFC 4180 has it.
std::string CsvLine(const std::vector<std::string>& fields);

}  // namespace host
