/*
 * Checks the game's text table against the terms the program uses, in both directions, so that no
 * term lacks a text and no row goes unused. Terms come from two sources: the accessor list, and
 * the scene, prefab and journal files, which are scanned as plain text. The accessors take no
 * table argument, so a test installs its table globally before calling them and installs null at
 * the end, which keeps it out of later tests. A second test uses a small inline table to pin how
 * term names turn into accessor names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/script_localization.h"
#include "engine/services/localisation.h"

using namespace game;

namespace {

std::shared_ptr<engine::LocalLocalisation> gameTable() {
  auto table = std::make_shared<engine::LocalLocalisation>();
  EXPECT_TRUE(table->load(std::string(HORROR_CONTENT_DIR) + "/terms/terms.csv"));
  return table;
}

struct Term {
  const char* term;
  std::string (*accessor)();
};

// The terms the scene and prefab files show through their labels' "term" fields, and the journal's
// texts (its entries' "short" and "long" terms).
std::set<std::string> sceneTerms() {
  std::set<std::string> out;
  // Group 1 is the value alone: "term": "TIP-1-Use-map" yields TIP-1-Use-map. An empty value does
  // not match, so a label without a term adds nothing.
  const std::regex field("\"(?:term|short|long)\"\\s*:\\s*\"([^\"]+)\"");
  for (const char* folder : {"scenes", "prefabs", "journal"}) {
    std::filesystem::path dir = std::filesystem::path(HORROR_CONTENT_DIR) / folder;
    if (!std::filesystem::is_directory(dir)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      // The text needs a named string because the regex iterators point into it for the whole
      // loop.
      std::string s = text.str();
      for (std::sregex_iterator it(s.begin(), s.end(), field), end; it != end; ++it) out.insert((*it)[1]);
    }
  }
  return out;
}

}  // namespace

TEST(ScriptLocalization, EveryTermHasAnEnglishTextInTheGamesTable) {
  auto table = gameTable();
  engine::Localisation::install(table);
  // The macro makes one row per term, so a term added to the list is tested without an edit here.
  const std::vector<Term> terms{
#define GAME_TERM_ENTRY(accessor, term) {term, &ScriptLocalization::accessor},
      GAME_LOCALISATION_TERMS(GAME_TERM_ENTRY)
#undef GAME_TERM_ENTRY
  };
  std::set<std::string> codeTerms;
  for (const Term& t : terms) EXPECT_TRUE(codeTerms.insert(t.term).second) << "two accessors name " << t.term;
  // The table holds exactly the game's terms: the accessors' and the scenes' labels'.
  std::set<std::string> all = sceneTerms();
  for (const Term& t : terms) all.insert(t.term);
  // Equal counts, together with the hasTerm check on each term below, leave no room for a row that
  // nothing uses.
  EXPECT_EQ(table->termCount(), all.size()) << "the table holds exactly the game's terms";
  for (const std::string& term : all) {
    EXPECT_TRUE(table->hasTerm(term)) << term;
    EXPECT_FALSE(table->translate(term).empty()) << term;
  }
  for (const Term& t : terms) {
    EXPECT_TRUE(table->hasTerm(t.term)) << t.term;
    std::string text = t.accessor();
    EXPECT_FALSE(text.empty()) << t.term;
    EXPECT_EQ(text, table->translate(t.term)) << t.term;
  }
  engine::Localisation::install(nullptr);
}

TEST(ScriptLocalization, AccessorNamesFollowTheTermsWithSeparatorsReplaced) {
  auto table = std::make_shared<engine::LocalLocalisation>();
  ASSERT_TRUE(table->loadText("Term,English\n5.4.0,Endless notes\nTIP-1-Use-map,Use the map\nCollectedBags,Bags:\n", "test"));
  engine::Localisation::install(table);
  // The leading underscore is needed because a C++ name cannot start with a digit.
  EXPECT_EQ(ScriptLocalization::_5_4_0(), "Endless notes");
  EXPECT_EQ(ScriptLocalization::TIP_1_Use_map(), "Use the map");
  EXPECT_EQ(ScriptLocalization::CollectedBags(), "Bags:");
  engine::Localisation::install(nullptr);
}
