/*
 * Looks up texts by term and language, and reorders right-to-left text into the order in which it
 * is seen from left to right. Loading turns the CSV table into a list of languages and a map from
 * term to texts, where text n belongs to language n. current_ is the index into both, so it is set
 * anew whenever the table changes. translate() picks the text and, when asked, has it reversed
 * line by line in units, not bytes.
 */
#include "engine/services/localisation.h"

#include <algorithm>

#include "engine/platform/files.h"
#include "engine/scene/log.h"
#include "engine/services/csv.h"

namespace engine {
namespace {

// Starts with an empty table, so current() has a service to return before any install.
std::shared_ptr<Localisation>& installed() {
  static std::shared_ptr<Localisation> service = std::make_shared<LocalLocalisation>();
  return service;
}

constexpr std::size_t kMaxTableBytes = 8u << 20;

// ---- Right-to-left display order ----

// One display unit: a code point with the combining marks that follow it, or a left-to-right run.
struct Unit {
  std::string bytes;
  bool leftToRight = false;
};

std::size_t codePointLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;  // a stray continuation byte stays a unit of its own
}

// Needs at least one byte. The Hebrew letter D7 90 gives (0x17 << 6) | 0x10 = 0x5D0.
char32_t decode(std::string_view cp) {
  auto b = [&](std::size_t i) { return static_cast<unsigned char>(cp[i]); };
  switch (cp.size()) {
    case 2: return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3: return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    case 4: return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    default: return b(0);
  }
}

// Marks of the general, Hebrew and Arabic ranges. 0x05BE is left out because it is a hyphen, not a
// mark.
bool isCombining(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0591 && c <= 0x05BD) || c == 0x05BF || c == 0x05C1 ||
         c == 0x05C2 || c == 0x05C4 || c == 0x05C5 || c == 0x05C7 || (c >= 0x0610 && c <= 0x061A) ||
         (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06DC) ||
         (c >= 0x06DF && c <= 0x06E4) || c == 0x06E7 || c == 0x06E8 || (c >= 0x06EA && c <= 0x06ED);
}

bool isLatinOrDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isNumberSeparator(char c) { return c == '.' || c == ',' || c == ':'; }

// Reversing a line swaps the places of a bracket pair, so each bracket is turned as well: with A
// and B as right-to-left letters, "(AB)" becomes "(BA)" and not ")BA(".
char mirrored(char c) {
  switch (c) {
    case '(': return ')';
    case ')': return '(';
    case '[': return ']';
    case ']': return '[';
    case '{': return '}';
    case '}': return '{';
    case '<': return '>';
    case '>': return '<';
    default: return c;
  }
}

// Splits the line into units and joins them last to first; the bytes inside a unit keep their
// order. With A and B as Hebrew letters, "AB 12.5" splits into A, B, space and 12.5, and comes out
// as "12.5 BA".
std::string fixLine(std::string_view line) {
  std::vector<Unit> units;
  for (std::size_t i = 0; i < line.size();) {
    char c = line[i];
    if (isLatinOrDigit(c)) {
      // A left-to-right run; separators only count when a letter or digit follows them.
      std::size_t j = i + 1;
      while (j < line.size() &&
             (isLatinOrDigit(line[j]) || (isNumberSeparator(line[j]) && j + 1 < line.size() && isLatinOrDigit(line[j + 1]))))
        ++j;
      units.push_back({std::string(line.substr(i, j - i)), true});
      i = j;
      continue;
    }
    // A sequence cut short by the end of the line takes just the bytes that are left.
    std::size_t n = std::min(codePointLength(static_cast<unsigned char>(c)), line.size() - i);
    std::string_view cp = line.substr(i, n);
    // A mark must stay behind its letter; as a unit of its own it would land in front of it after
    // the reversal.
    if (!units.empty() && !units.back().leftToRight && isCombining(decode(cp)))
      units.back().bytes += cp;
    else
      units.push_back({n == 1 ? std::string(1, mirrored(c)) : std::string(cp), false});
    i += n;
  }
  std::string out;
  out.reserve(line.size());
  for (auto it = units.rbegin(); it != units.rend(); ++it) out += it->bytes;
  return out;
}

}  // namespace

Localisation& Localisation::current() { return *installed(); }

void Localisation::install(std::shared_ptr<Localisation> service) {
  installed() = service ? std::move(service) : std::make_shared<LocalLocalisation>();
}

bool LocalLocalisation::load(const std::filesystem::path& file) {
  ReadResult read = readFile(file, kMaxTableBytes);
  if (!read.ok()) {
    log::error("Localisation table {} could not be read: {}", file.string(),
               read.status == ReadStatus::Missing ? std::string("no such file") : read.error);
    return false;
  }
  return loadText(read.bytes, file.string());
}

bool LocalLocalisation::loadText(std::string_view csv, std::string_view source) {
  CsvTable table = parseCsv(csv);
  // Logged but not fatal: the rows before the unclosed quote are still used.
  if (!table.ok()) log::error("Localisation table {}: {}", source, table.error);
  if (table.rows.empty() || table.rows[0].fields.size() < 2) {
    log::error("Localisation table {} has no header row \"Term,<language>,...\"", source);
    return false;
  }
  std::vector<std::string> languages(table.rows[0].fields.begin() + 1, table.rows[0].fields.end());
  // std::less<> lets translate() search with a string_view without building a string.
  std::map<std::string, std::vector<std::string>, std::less<>> terms;
  for (std::size_t r = 1; r < table.rows.size(); ++r) {
    CsvRow& row = table.rows[r];
    if (row.fields.empty() || row.fields[0].empty()) {
      log::warn("Localisation table {} line {}: row without a term name, skipped", source, row.line);
      continue;
    }
    if (row.fields.size() > languages.size() + 1) {
      log::warn("Localisation table {} line {}: term \"{}\" has {} texts for {} languages, skipped", source, row.line,
                log::printable(row.fields[0]), row.fields.size() - 1, languages.size());
      continue;
    }
    std::vector<std::string> texts(row.fields.begin() + 1, row.fields.end());
    // Short rows are filled up with empty texts, for which translate() falls back to the first
    // language.
    texts.resize(languages.size());
    if (!terms.emplace(row.fields[0], std::move(texts)).second)
      log::warn("Localisation table {} line {}: term \"{}\" is listed twice, the first row is kept", source, row.line,
                log::printable(row.fields[0]));
  }
  // Remembered by name and before languages_ is replaced, as the same index may mean another
  // language in the new table: French may move from 1 to 0. If the name is gone, index 0 stays.
  std::string previous = currentLanguage();
  languages_ = std::move(languages);
  terms_ = std::move(terms);
  current_ = 0;
  if (!previous.empty()) setLanguage(previous);
  return true;
}

std::string LocalLocalisation::translate(std::string_view term, bool fixForDisplay) {
  auto it = terms_.find(term);
  if (it == terms_.end()) {
    log::warnOnce(std::string("localisation term ") + std::string(term),
                  "Localisation term not found: " + log::printable(term));
    return std::string(term);
  }
  const std::vector<std::string>& texts = it->second;
  if (current_ < texts.size() && !texts[current_].empty()) {
    if (fixForDisplay && isRightToLeft(languages_[current_])) return fixRightToLeft(texts[current_]);
    return texts[current_];
  }
  return texts.empty() ? std::string() : texts[0];
}

std::string LocalLocalisation::currentLanguage() const {
  return current_ < languages_.size() ? languages_[current_] : std::string();
}

// The name must match a header cell exactly, case included; otherwise the current language stays.
bool LocalLocalisation::setLanguage(std::string_view language) {
  auto it = std::find(languages_.begin(), languages_.end(), language);
  if (it == languages_.end()) return false;
  current_ = static_cast<std::size_t>(it - languages_.begin());
  return true;
}

bool LocalLocalisation::isRightToLeft(std::string_view language) {
  // Compared with the header's language names as written, so "arabic" or "ar" counts as left to
  // right.
  static constexpr std::string_view kRightToLeft[] = {"Arabic", "Hebrew", "Persian", "Farsi", "Urdu"};
  return std::find(std::begin(kRightToLeft), std::end(kRightToLeft), language) != std::end(kRightToLeft);
}

// Lines are fixed one by one so that their order from top to bottom stays: AB above CD gives BA
// above DC. A line break at the end is kept, as the empty piece after it adds nothing.
std::string LocalLocalisation::fixRightToLeft(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    out += fixLine(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    out += '\n';
    start = end + 1;
  }
  return out;
}

}  // namespace engine
