#include <gtest/gtest.h>

#include <memory>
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

}  // namespace

TEST(ScriptLocalization, EveryTermHasAnEnglishTextInTheGamesTable) {
  auto table = gameTable();
  engine::Localisation::install(table);
  const std::vector<Term> terms{
#define GAME_TERM_ENTRY(accessor, term) {term, &ScriptLocalization::accessor},
      GAME_LOCALISATION_TERMS(GAME_TERM_ENTRY)
#undef GAME_TERM_ENTRY
  };
  EXPECT_EQ(terms.size(), 139u);
  EXPECT_EQ(table->termCount(), terms.size()) << "the table holds exactly the game's terms";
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
  EXPECT_EQ(ScriptLocalization::_5_4_0(), "Endless notes");
  EXPECT_EQ(ScriptLocalization::TIP_1_Use_map(), "Use the map");
  EXPECT_EQ(ScriptLocalization::CollectedBags(), "Bags:");
  engine::Localisation::install(nullptr);
}
