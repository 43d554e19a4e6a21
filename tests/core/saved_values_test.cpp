/*
 * Checks which values outlive the process: settings behind GameState properties, bools in
 * PlayerPrefz, and unlocks recorded by EncryptedValuesManager. The stores and the GameState fields
 * are process-wide, so a restart is played by saving, reopening the same folder and resetting the
 * fields. What a test reads after that can only have come from disk. Unlocks take the path from a
 * bus message or a direct setter, through the manager, to a flag and a stored key.
 */
#include <gtest/gtest.h>

#include "core/encrypted_values_manager.h"
#include "core/game_state.h"
#include "core/message_bus.h"
#include "core/player_prefz.h"
#include "engine/platform/persistence.h"
#include "engine/platform/settings.h"
#include "engine/scene/scene.h"
#include "tests/engine/platform/test_support.h"

using namespace game;

namespace {

// The process-wide stores on a fresh data folder; restart() is what quitting and starting the game
// again does to them and to GameState.
class SavedValues : public ::testing::Test {
 protected:
  void SetUp() override {
    // The settings are handed to open(), so the key has to be in place before restart() opens the
    // stores.
    settings_.set("preferences.obscuredKey", "test-secret");
    restart();
  }
  void TearDown() override {
    MessageBus::ClearAll();
    GameState::ResetToProcessStart();
    engine::persistence().saveAll(true);
    // Points the process-wide stores at an empty folder, so that the values of this test do not
    // stay loaded.
    engine::persistence().open(folder_.path() / "unused", settings_);
  }
  void restart() {
    // Saving comes first: pending writes have to be on disk before the stores are opened again
    // from the same folder. On the first call this saves whatever the process had open before.
    engine::persistence().saveAll(true);
    ASSERT_TRUE(engine::persistence().open(folder_.path(), settings_));
    GameState::ResetToProcessStart();
    MessageBus::ClearAll();
  }
  // A scene with the manager, started.
  void startManager(engine::Runtime& rt) {
    rt.createObject("Saved values")->addComponent<EncryptedValuesManager>();
    // The manager loads its flags when it starts, which takes a frame.
    rt.step();
  }

  platform_test::TempDir folder_;
  engine::Settings settings_;
};

}  // namespace

TEST_F(SavedValues, CachedSettingsPropertiesSurviveARestart) {
  EXPECT_FALSE(GameState::TutorialFinished()) << "fresh install";
  EXPECT_FALSE(GameState::DynamicJoystickEnabled());
  GameState::SetTutorialFinished(true);
  GameState::SetDynamicJoystickEnabled(true);
  EXPECT_TRUE(GameState::TutorialFinished());
  restart();
  EXPECT_TRUE(GameState::TutorialFinished());
  EXPECT_TRUE(GameState::DynamicJoystickEnabled());
  EXPECT_EQ(engine::plainPrefs().getInt("TUTORIAL_FINISHED"), 1) << "kept as the int 1 in the plain store";
}

TEST_F(SavedValues, PlayerPrefzKeepsOnlyBoolsTheRestIsInert) {
  PlayerPrefz::SetBool("journal_GLOBE", true);
  EXPECT_TRUE(PlayerPrefz::GetBool("journal_GLOBE", false));
  EXPECT_TRUE(PlayerPrefz::GetBool("never set", true)) << "a missing key reads as the default";
  PlayerPrefz::SetInt("PLAY_COUNTER", 5);
  PlayerPrefz::SetString("name", "x");
  EXPECT_EQ(PlayerPrefz::GetInt("PLAY_COUNTER", 0), 0);
  EXPECT_EQ(PlayerPrefz::GetString("name", "d"), "d");
  // HasKey answers true even for a key that was never set, so it cannot tell whether a value
  // exists.
  EXPECT_TRUE(PlayerPrefz::HasKey("anything"));
  EXPECT_FALSE(engine::plainPrefs().hasKey("PLAY_COUNTER")) << "the inert writes never reach the store";
  ObscuredPlayerPrefz::SetInt("COINS", 100);
  EXPECT_EQ(ObscuredPlayerPrefz::GetInt("COINS", 3), 3);
  EXPECT_FALSE(engine::obscuredPrefs().hasKey("COINS"));
}

TEST_F(SavedValues, AFreshInstallLoadsNothingUnlocked) {
  engine::Runtime rt;
  startManager(rt);
  for (auto* flag : {&GameState::charlieUnlocked, &GameState::hospitalUnlocked, &GameState::noAds,
                     &GameState::endlessUnlocked, &GameState::doubleEnemyUnlocked, &GameState::trickOrTreatUnlocked,
                     &GameState::dogUnlocked}) {
    // An empty optional means not loaded yet, false means loaded and locked. The check also guards
    // the double dereference below.
    ASSERT_TRUE(flag->has_value());
    EXPECT_FALSE(**flag);
  }
  EXPECT_TRUE(GameState::playingFirstTime);
  EXPECT_EQ(GameState::nextVideoDate, "");
}

TEST_F(SavedValues, ProductUnlocksAreRecordedAndSurviveARestart) {
  struct Case {
    const char* product;
    std::optional<bool>* flag;
    const char* key;
  };
  const Case cases[] = {
      {"charlie", &GameState::charlieUnlocked, "ENEMY_CHARLIE"},
      {"varnels.hospital", &GameState::hospitalUnlocked, "HOSPITAL_LEVEL"},
      {"varnels.noads", &GameState::noAds, "NOADS"},
      {"endless", &GameState::endlessUnlocked, "MODE_ENDLESS"},
      {"trickortreat", &GameState::trickOrTreatUnlocked, "MODE_TRICK_OR_TREAT"},
      {"doubleenemy", &GameState::doubleEnemyUnlocked, "MODE_DOUBLE_ENEMY"},
      {"dog", &GameState::dogUnlocked, "DOG"},
  };
  // All rows share one folder, so earlier unlocks are still stored when a later row runs; each row
  // therefore looks at its own flag and key only.
  for (const Case& c : cases) {
    {
      engine::Runtime rt;
      startManager(rt);
      MessageBus::Post(Messages::PRODUCT_UNLOCKED, c.product);
      EXPECT_EQ(*c.flag, std::optional<bool>(true)) << c.product;
      EXPECT_EQ(engine::obscuredPrefs().getInt(c.key), 1) << c.key;
    }
    // The first runtime has ended by now, and the restart also clears the bus, so the second
    // manager starts without the observers of the first.
    restart();
    engine::Runtime rt;
    startManager(rt);
    EXPECT_EQ(*c.flag, std::optional<bool>(true)) << c.product << " after a restart";
  }
}

TEST_F(SavedValues, UnknownProductsChangeNothingAndLoadedFlagsAreNotReloaded) {
  engine::Runtime rt;
  startManager(rt);
  // The number of keys is taken after the start, so that anything the manager stores while loading
  // is not blamed on the unknown product.
  const std::size_t keys = engine::obscuredPrefs().size();
  MessageBus::Post(Messages::PRODUCT_UNLOCKED, "Witch");
  EXPECT_EQ(engine::obscuredPrefs().size(), keys);
  EXPECT_FALSE(*GameState::dogUnlocked);

  // Already loaded in this process: a value stored meanwhile is not read again.
  engine::obscuredPrefs().setInt("DOG", 1);
  engine::Runtime next;
  // The flag already holds false, so the second manager has no reason to read the 1 from the
  // store.
  startManager(next);
  EXPECT_FALSE(*GameState::dogUnlocked);
}

TEST_F(SavedValues, TheStoresSettersRecordOneUnlockEach) {
  engine::Runtime rt;
  startManager(rt);
  auto* m = EncryptedValuesManager::Instance();
  m->DoSomthingNewg1("");
  m->forest("ignored");
  m->SetNextVideoDate("2026-12-25T21:05:09");
  EXPECT_TRUE(*GameState::dogUnlocked);
  EXPECT_EQ(GameState::fffffffff, std::optional<bool>(true));
  EXPECT_EQ(engine::obscuredPrefs().getInt("Forest"), 1);
  restart();
  engine::Runtime again;
  startManager(again);
  EXPECT_EQ(GameState::nextVideoDate, "2026-12-25T21:05:09");
  // The restart emptied the optional and loading did not fill it, although the key was stored as
  // 1.
  EXPECT_FALSE(GameState::fffffffff.has_value()) << "the Forest flag is written, never read back";
}
