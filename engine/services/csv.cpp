/*
 * Turns CSV text into rows in a single pass, byte by byte. Characters gather in the current field,
 * a comma or line end moves that field into the current row, and a line end moves the row into the
 * table. The state carried between bytes tells whether the scan is inside quotes and whether a
 * field has begun at all.
 */
#include "engine/services/csv.h"

namespace engine {

CsvTable parseCsv(std::string_view text) {
  CsvTable table;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

  CsvRow row;
  std::string field;
  std::size_t line = 1;
  row.line = line;
  bool inQuotes = false, fieldStarted = false, quotedField = false;
  std::size_t quoteLine = 0;

  auto endField = [&] {
    row.fields.push_back(std::move(field));
    field.clear();
    fieldStarted = quotedField = false;
  };
  auto endRow = [&] {
    // A blank line has no fields and nothing begun. A line holding just "" or a comma still gives
    // a row.
    bool empty = row.fields.empty() && !fieldStarted && field.empty();
    if (!empty) {
      endField();
      table.rows.push_back(std::move(row));
    }
    row = CsvRow{};
    row.line = line;
  };

  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inQuotes) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          inQuotes = false;
        }
      } else {
        if (c == '\n') ++line;
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;  // keep LF only
        field += c;
      }
      continue;
    }
    switch (c) {
      case '"':
        if (!fieldStarted || (field.empty() && !quotedField)) {
          inQuotes = quotedField = fieldStarted = true;
          quoteLine = line;
        } else {
          field += c;  // a stray quote inside an unquoted field is kept as text
        }
        break;
      case ',':
        endField();
        fieldStarted = true;  // a comma always opens another field, even an empty last one
        break;
      case '\r':
        break;
      case '\n':
        // Counted before endRow(), which stamps the next row with the current number.
        ++line;
        endRow();
        break;
      default:
        fieldStarted = true;
        field += c;
    }
  }
  if (inQuotes) {
    table.error = "unclosed quote starting on line " + std::to_string(quoteLine);
    return table;
  }
  endRow();
  return table;
}

}  // namespace engine
