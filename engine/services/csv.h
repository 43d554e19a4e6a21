#pragma once
// A reader for comma-separated tables (the terms table and other authored lists): fields separated
// by commas, rows by line breaks (LF or CRLF); a field in double quotes may hold commas, line
// breaks and "" for a quote. A leading UTF-8 byte-order mark is skipped. Empty lines are skipped.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct CsvRow {
  std::size_t line = 0;  // line number (1-based) where the row starts
  std::vector<std::string> fields;
};

struct CsvTable {
  std::vector<CsvRow> rows;
  std::string error;  // set when the text is malformed (an unclosed quote); rows before it are kept
  bool ok() const { return error.empty(); }
};

CsvTable parseCsv(std::string_view text);

}  // namespace engine
