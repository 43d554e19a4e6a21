#pragma once
// The localisation service: the current language's text for a term.
//
// LocalLocalisation reads the terms table (content/terms/terms.csv): a header row "Term,<language>,
// <language>,..." and then one row per term with its text in each language, comma-separated, with
// double quotes around texts that hold commas, quotes or line breaks ("" for a quote). A bad row is
// reported with its line number and skipped; the rest of the table still loads.
//
// Lookups: the current language's text; a term with an empty cell in that language uses the first
// language's text; a term the table does not have returns the term itself (and is logged once), so
// a missing text is visible but never fatal. Texts of right-to-left languages can be returned
// reordered for display (see fixRightToLeft).
//
// One service is current for the process (install/current); main thread only.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Localisation {
 public:
  virtual ~Localisation() = default;

  // The text of `term` in the current language. With `fixForDisplay`, lines of a right-to-left
  // language come back in display order. No parameters are substituted.
  virtual std::string translate(std::string_view term, bool fixForDisplay = true) = 0;
  // Name of the current language as the table's header spells it ("English"); "" when none.
  virtual std::string currentLanguage() const = 0;
  // Switches language; false (nothing changes) when the table has no such column.
  virtual bool setLanguage(std::string_view language) = 0;
  virtual std::vector<std::string> languages() const = 0;

  // The service game code uses. Until one is installed it is an empty LocalLocalisation.
  static Localisation& current();
  static void install(std::shared_ptr<Localisation> service);
};

class LocalLocalisation : public Localisation {
 public:
  LocalLocalisation() = default;

  // Reads a terms table file, replacing what was loaded. False (logged) when the file cannot be
  // read or has no header; bad rows are logged and skipped but do not fail the load.
  bool load(const std::filesystem::path& file);
  // The same from text already in memory; `source` names it in messages.
  bool loadText(std::string_view csv, std::string_view source);

  std::string translate(std::string_view term, bool fixForDisplay = true) override;
  std::string currentLanguage() const override;
  bool setLanguage(std::string_view language) override;
  std::vector<std::string> languages() const override { return languages_; }
  bool hasTerm(std::string_view term) const { return terms_.count(term) > 0; }
  std::size_t termCount() const { return terms_.size(); }

  // Languages written right to left (by the name in the table's header).
  static bool isRightToLeft(std::string_view language);
  // Reorders each line of a right-to-left text for a left-to-right display: the characters of the
  // line in reverse order, except that runs of digits and Latin letters (with the separators inside
  // numbers such as "12.5" or "3:20") keep their reading order.
  static std::string fixRightToLeft(std::string_view text);

 private:
  std::vector<std::string> languages_;
  std::map<std::string, std::vector<std::string>, std::less<>> terms_;  // term -> text per language
  std::size_t current_ = 0;
};

}  // namespace engine
