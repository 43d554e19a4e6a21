/*
 * Settles a won game and shows its result. Score::onStart claims the payment, records statistics
 * and task flags, picks the panel and base reward by enemy and mode, updates the best time, pays
 * the coins, opens the hospital and finally hands the figures to ProgressBar. The reward it leaves
 * in coinsEarned is what a later video adds once more. Input comes from GameState; the coin
 * balance lives in the obscured store and the records in the plain one. ScoreDetails separately
 * writes the text summary of location, mode and difficulty.
 */
#include "meta/score.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>

#include "core/custom_events.h"
#include "core/game_config.h"
#include "core/game_state.h"
#include "core/script_localization.h"
#include "engine/data/fields.h"
#include "engine/platform/dates.h"
#include "engine/platform/persistence.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "meta/ads.h"
#include "meta/loading.h"
#include "meta/progress_bar.h"
#include "meta/rewards.h"

namespace game {
namespace {

// The balance is read and written through obscuredPrefs, while best times, task flags and bag
// totals use plainPrefs; the two must not be mixed up.
constexpr std::string_view kCoinsKey = "COINS";

void show(const engine::Ref<engine::Object>& o, bool visible) {
  if (o) o->setActive(visible);
}

void setText(const engine::Ref<engine::Text>& t, std::string text) {
  if (t) t->setText(std::move(text));
}

void load(std::string_view scene) {
  if (auto* scenes = engine::SceneManager::currentOrNull()) scenes->loadScene(scene);
  else engine::log::warn("No scene manager: \"{}\" is not loaded", scene);
}

// "CASUAL" .. "NIGHTMARE".
std::string upperName(Difficulty d) {
  std::string n = enumName(d);
  for (char& c : n) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return n;
}

// The task flags a finished game completes, by difficulty, mode, level and portrait index.
struct TaskRule {
  const char* key;
  std::optional<Difficulty> difficulty;
  std::optional<Mode> mode;
  std::optional<Level> level;
  std::optional<int> portrait;
};
const TaskRule kTasks[] = {
    {"Task1", Difficulty::Casual, {}, {}, {}},
    {"Task2", Difficulty::Hard, {}, {}, {}},
    {"Task3", Difficulty::Nightmare, {}, {}, {}},
    {"Task4", {}, Mode::HALLOWEEN, {}, {}},
    {"Task5", Difficulty::Nightmare, {}, {}, 15},
    {"Task6", Difficulty::Nightmare, {}, {}, 21},
    {"Task22", Difficulty::Nightmare, {}, Level::OldVillage, 16},
    {"Task23", Difficulty::Nightmare, {}, Level::Schoolv2, 20},
    {"Task24", Difficulty::Nightmare, {}, Level::Factory, 18},
    {"Task25", Difficulty::Nightmare, {}, Level::MonsterCastle, 7},
    {"Task26", Difficulty::Nightmare, {}, Level::FOREST, 2},
    {"Task27", Difficulty::Nightmare, {}, Level::MilitaryDistrict, 12},
    {"Task28", Difficulty::Nightmare, {}, Level::TheNewHospital, 17},
    {"Task29", Difficulty::Nightmare, {}, Level::Map2, 19},
    {"Task30", Difficulty::Nightmare, {}, Level::Map3, 22},
};

int objectiveBags(Difficulty d) { return LoadingScene::ObjectiveBags(static_cast<int>(d)); }

}  // namespace

void Score::fields(engine::Fields& f) {
  f("normalPanel", normalPanel);
  f("endlessPanel", endlessPanel);
  f("endlessScore", endlessScore);
  f("endlessBestScore", endlessBestScore);
  f("currentTime", currentTime);
  f("bestTimeLabel", bestTimeLabel);
  f("doubleYourScore", doubleYourScore);
  f("mansionBackground", mansionBackground);
  f("hospitalBackground", hospitalBackground);
  f("enemykrasue", enemykrasue);
  f("enemyCharlie", enemyCharlie);
  f("enemyDog", enemyDog);
  f("hospitalUnlockedPanel", hospitalUnlockedPanel);
  f("Enemys", Enemys);
}

// Fractions are cut off and hours are left out: 125.9 seconds give "02:05", and so do 3725.
// Negative, infinite and NaN times give "00:00".
std::string Score::FormatTime(float seconds) {
  long long whole = std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(seconds) : 0;
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld", (whole / 60) % 60, whole % 60);
  return text;
}

// Returns the reward multiplier, 2 or 1, rather than a yes or no. Asking also records today as the
// last win day, so a second call on the same day gives 1; call it only when the coins are really
// paid.
int Score::IsTheFirstWinOfTheDay() {
  // The stored day is read once and then kept in GameState for later score screens.
  if (!GameState::lastWinDay) GameState::lastWinDay = engine::plainPrefs().getInt("LAST_WIN_DAY", 0);
  const int today = engine::dayOfYear(engine::localNow(runtime().clock()));
  if (*GameState::lastWinDay == today) return 1;
  GameState::lastWinDay = today;
  engine::plainPrefs().setInt("LAST_WIN_DAY", today);
  return 2;
}

// Adds the difficulty's objective to the stored total, not the bags actually picked up. The field
// keeps the total from before this game: with 40 stored and an objective of 12, the store gets 52
// and BagsCollected stays 40.
void Score::collecting() {
  engine::PreferenceStore& prefs = engine::plainPrefs();
  if (prefs.hasKey("BagsCollected")) BagsCollected = prefs.getInt("BagsCollected");
  prefs.setInt("BagsCollected", BagsCollected + objectiveBags(GameState::currentDifficulty));
}

// Only ever sets flags to 1, so running it again for the same game changes nothing and it needs no
// payment claim.
void Score::CHECKAHIV() {
  engine::log::info("Finished game: difficulty {}, level {}, chosen level {}", enumName(GameState::currentDifficulty),
                    enumName(GameState::currentLevel), enumName(GameState::chosenLevel));
  for (const TaskRule& t : kTasks) {
    if (t.difficulty && *t.difficulty != GameState::currentDifficulty) continue;
    if (t.mode && *t.mode != GameState::currentMode) continue;
    if (t.level && *t.level != GameState::currentLevel) continue;
    if (t.portrait && *t.portrait != ffenemy) continue;
    engine::plainPrefs().setInt(t.key, 1);
  }
}

// Portrait numbers start at 1 and the list at 0: ffenemy 15 shows Enemys[14].
void Score::enemt() {
  // The portrait index is set by the level; a level without it (or the custom monster) leaves
  // an index that names no portrait, and then none is shown.
  const int i = ffenemy - 1;
  if (i >= 0 && i < static_cast<int>(Enemys.size())) show(Enemys[static_cast<std::size_t>(i)], true);
  else engine::log::warn("No monster portrait {} on the score screen", ffenemy);
}

void Score::SendLevelFinishedEvent() {
  CustomEvents::SendEvent("Level finished", "Reason", "Win", "Enemy", enumName(GameState::currentEnemy), "Level",
                          enumName(GameState::currentLevel), "Difficulty", enumName(GameState::currentDifficulty), "Mode",
                          enumName(GameState::currentMode), "Game duration", static_cast<int>(GameState::levelTime),
                          "Varnels used", GameState::varnelsUsed);
}

void Score::onStart() {
  // Asked once and kept, since a second claim for the same game returns false. Everything below
  // that adds to a total depends on it.
  const bool paying = GameRewards::ClaimPayment();
  if (paying) collecting();
  // Has to run before currentLevel is replaced below, because the task rules compare it.
  CHECKAHIV();
  enemt();
  // Kept for PlayAgain, which puts it back before loading.
  playedLevel = GameState::currentLevel;
  GameState::currentLevel = Level::Mansion;
  SendLevelFinishedEvent();

  const bool mansion = GameState::currentLevel == Level::Mansion;
  show(hospitalBackground, !mansion);
  show(mansionBackground, mansion);

  const Enemy enemy = GameState::currentEnemy;
  if (enemy == Enemy::Krasue || enemy == Enemy::Custom) {
    show(enemyCharlie, false);
    show(enemyDog, false);
  } else if (enemy == Enemy::Charlie) {
    show(enemyCharlie, true);
    show(enemyDog, false);
  } else {
    show(enemyDog, enemy == Enemy::Dog);
    show(enemyCharlie, false);
  }

  const Difficulty difficulty = GameState::currentDifficulty;
  std::optional<std::string> bestKey;
  // The sandbox monster is tested before the mode, so it gets the timed panel and its own reward
  // rule even in ENDLESS.
  if (enemy == Enemy::Sandbox) {
    show(endlessPanel, false);
    show(normalPanel, true);
    setText(currentTime, ScriptLocalization::YouEscapedIn() + " " + FormatTime(GameState::levelTime));
    // A difficulty without a bag count gives 0, which further down means no coins and no offer to
    // double them.
    baseReward = GameConfig::GetBagsToCollect(difficulty).value_or(0);
    bestKey = std::string(mansion ? "MANSION_" : "HOSPITAL_") + upperName(difficulty) + "_TIME_SANDBOX";
  } else if (GameState::currentMode == Mode::ENDLESS) {
    show(endlessPanel, true);
    show(normalPanel, false);
    setText(endlessScore, ScriptLocalization::YourScore() + ": " + std::to_string(GameState::collectedBags) + " " +
                              ScriptLocalization::MoneyBags());
    int best = engine::plainPrefs().getInt("ENDLESS_BEST_SCORE", 0);
    // An equal score is not a new record and leaves the store untouched.
    if (best < GameState::collectedBags) {
      best = GameState::collectedBags;
      engine::plainPrefs().setInt("ENDLESS_BEST_SCORE", best);
    }
    setText(endlessBestScore, ScriptLocalization::YourBestScore() + ": " + std::to_string(best) + " " +
                                  ScriptLocalization::MoneyBags());
    // Integer division: 7 bags give 3, or 6 on the first win of the day, and a single bag gives
    // nothing.
    baseReward = GameState::collectedBags / 2;
  } else {
    show(endlessPanel, false);
    show(normalPanel, true);
    setText(currentTime, ScriptLocalization::YouEscapedIn() + " " + FormatTime(GameState::levelTime));
    baseReward = GameConfig::GetBagsToCollect(difficulty).value_or(0);
    if (GameState::currentMode == Mode::HALLOWEEN) baseReward *= GameState::halloweenMultiplier;
    bestKey = GameConfig::GetBestScoreKey(difficulty, GameState::currentLevel);
  }
  // ENDLESS leaves the key empty, so no best time is read or written for it.
  if (bestKey) {
    engine::PreferenceStore& prefs = engine::plainPrefs();
    // 9999 stands for no record yet, so a first win in less than that many seconds becomes the
    // best time. Starting the screen again for the same game writes nothing, as the time must be
    // strictly lower.
    bestTime = prefs.getFloat(*bestKey, 9999);
    if (bestTime > GameState::levelTime) {
      prefs.setFloat(*bestKey, GameState::levelTime);
      bestTime = GameState::levelTime;
    }
    setText(bestTimeLabel, ScriptLocalization::YouEscapedInBestTime() + " " + FormatTime(bestTime));
  }

  coinsEarned = 0;
  if (baseReward <= 0) {
    show(doubleYourScore, false);
  } else {
    totalCoins = engine::obscuredPrefs().getInt(kCoinsKey, 0);
    if (enemy == Enemy::Sandbox) {
      // The daily bonus is not asked for here, so a sandbox win leaves it for a later game. A base
      // of 20 pays 10.
      winMultiplier = 1;
      coinsEarned = baseReward / 2;
    } else {
      // A screen that does not pay must not use up the daily bonus. A base of 20 pays 40 on the
      // first win of the day and 20 afterwards.
      winMultiplier = paying ? IsTheFirstWinOfTheDay() : 1;
      coinsEarned = winMultiplier * baseReward;
    }
    if (paying) {
      totalCoins += coinsEarned;
      engine::obscuredPrefs().setInt(kCoinsKey, totalCoins);
      CustomEvents::SendEvent("Coins", "Earned", coinsEarned);
    }
    AdsManager* ads = AdsManager::Instance();
    // Tied to the payment, so coming back to this screen does not offer the doubling again.
    show(doubleYourScore, paying && ads && ads->IsRewardedAdAvailable());
  }

  // A flag that was not loaded counts as locked here, the opposite of how ProgressBar reads it.
  const bool hospitalWasOpen = GameState::hospitalUnlocked.value_or(false);
  if (!hospitalWasOpen) {
    GameState::hospitalUnlocked = true;
    engine::obscuredPrefs().setInt("HOSPITAL_LEVEL", 1);
    show(hospitalUnlockedPanel, true);
    // Overrides the choice made above: when the hospital has just opened, its panel appears
    // without the video offer.
    show(doubleYourScore, false);
  }
  // The last argument suppresses the next-unlock hint on the screen that announces the hospital.
  if (ProgressBar* bar = ProgressBar::Instance()) bar->UpdateProgressBar(coinsEarned, totalCoins, hospitalWasOpen);
}

void Score::WatchAVideo() {
  if (adRequested) return;
  // Set before the ad is shown, so that a failure reported during the call can clear it. After a
  // success it stays set, and the reward is doubled only once.
  adRequested = true;
  AdsManager* ads = AdsManager::Instance();
  if (ads && ads->IsRewardedAdAvailable()) {
    engine::Ref<Score> self(this);
    ads->ShowRewardedAd([self](bool success) {
      if (self) self->OnDoubleCoinsAdResult(success);
    });
  }
}

// The first share was already paid in onStart, so success adds coinsEarned once more. After
// earning 40, the store gets another 40 and the event reports 40, while the bar counts up to 80.
void Score::OnDoubleCoinsAdResult(bool success) {
  if (!success) {
    adRequested = false;
    show(doubleYourScore, false);
    return;
  }
  // From the stored balance, so nothing added meanwhile is written away.
  totalCoins = engine::obscuredPrefs().getInt(kCoinsKey, 0) + coinsEarned;
  engine::obscuredPrefs().setInt(kCoinsKey, totalCoins);
  CustomEvents::SendEvent("Coins", "Earned", coinsEarned);
  if (ProgressBar* bar = ProgressBar::Instance()) bar->UpdateProgressBar(2 * coinsEarned, totalCoins, true);
  coinsDoubled = true;
  show(doubleYourScore, false);
}

// onStart replaced currentLevel with the Mansion, so the level just played has to be restored
// before "Loading" starts.
void Score::PlayAgain() {
  GameState::currentLevel = playedLevel;
  load("Loading");
}

void Score::BackToMenu() { load("MenuLoader"); }

void Score::GoToStore() {
  GameState::openStoreOnMenu = true;
  load("MenuLoader");
}

void Score::ContinueToHospital() {
  GameState::currentLevel = Level::Hospital;
  // With returnToMenu true, PostGameAd would take this for the way back from a level instead of
  // the way in to the hospital.
  GameState::returnToMenu = false;
  load("PostGameAd");
}

// ---------------------------------------------------------------- ScoreDetails

const char* ScoreDetails::MapName(Level2 level) {
  switch (level) {
    case Level2::Mansion: return "Abandoned Park";
    case Level2::Hospital: return "Hospital v1";
    case Level2::HOSPITALv2: return "Hospital v2";
    case Level2::FOREST: return "Graveyard";
    case Level2::Factory: return "Castle Snow";
    case Level2::Schoolv2: return "School";
    case Level2::garge: return "Parking";
    case Level2::MonsterHospital: return "Monster Hospital";
    case Level2::MonsterCastle: return "Monster Castle";
    case Level2::DesertedForest: return "Deserted Forest";
    case Level2::OldVillage: return "Old Village";
    case Level2::SkullsVillage: return "Skulls Village";
    case Level2::TheNewHospital: return "The New Hospital";
    case Level2::MilitaryDistrict: return "Military District";
    case Level2::oldcity: return "Old City";
    default: break;
  }
  const int i = static_cast<int>(level);
  // Relies on Map1 to Map10 being consecutive in Level2; a value inserted between them would get a
  // blank name too.
  if (i >= static_cast<int>(Level2::Map1) && i <= static_cast<int>(Level2::Map10)) return " ";
  return nullptr;
}

void ScoreDetails::fields(engine::Fields& f) {
  f("len", len);
  f("tex", tex);
}

void ScoreDetails::onStart() {
  label = object().getComponent<engine::Text>();
  std::string modeTerm;
  switch (GameState::currentMode) {
    case Mode::STANDARD: modeTerm = ScriptLocalization::Standard(); break;
    case Mode::ENDLESS: modeTerm = ScriptLocalization::Endless(); break;
    case Mode::HALLOWEEN: modeTerm = ScriptLocalization::trickOrTreat(); break;
    case Mode::PIXEL: modeTerm = ScriptLocalization::PixelMode(); break;
  }
  // The location line carries only its heading; the map's name goes to the separate label tex in
  // onUpdate.
  std::string text = ScriptLocalization::Location();
  text.append(":\n").append(ScriptLocalization::Mode()).append(":").append(modeTerm);
  if (GameState::currentMode == Mode::STANDARD || GameState::currentMode == Mode::PIXEL) {
    // Ordered by the numeric value of Difficulty, 0 to 4, so both must change together. The table
    // holds functions, not strings, so the term is looked up when the text is built.
    static std::string (*const terms[])() = {ScriptLocalization::DifficultyCasual, ScriptLocalization::DifficultyEasy,
                                             ScriptLocalization::DifficultyNormal, ScriptLocalization::DifficultyHard,
                                             ScriptLocalization::DifficultyNightmare};
    const int d = static_cast<int>(GameState::currentDifficulty);
    text.append("\n").append(ScriptLocalization::DifficultyLevel()).append(":");
    if (d >= 0 && d <= 4) text.append(terms[d]());
  }
  if (GameState::currentEnemy == Enemy::Double) text.append("\n").append(ScriptLocalization::DoubleEnemyModeName());
  setText(label, text);
}

void ScoreDetails::onUpdate() {
  // Uses chosenLevel, which Score::onStart leaves alone when it replaces currentLevel.
  if (const char* name = MapName(GameState::chosenLevel)) setText(tex, name);
}

}  // namespace game
