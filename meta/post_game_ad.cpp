/*
 * Runs the loading screen on both sides of a level: it shows a picture and an objective, decides
 * whether the player is entering a level or coming back, and loads the next scene. onStart sets
 * off LoadLevel through CloseHouseAd and AdClosedContinue, and isLoading then turns later
 * requests, such as the ad's result, away. LoadLevel decides from GameState's returnToMenu,
 * levelFinished and quitFromPause, and either starts LevelRoutine for the level's card or names a
 * menu, win or loss scene. A row's position in kLevelRows also indexes map and alllevels.
 */
#include "meta/post_game_ad.h"

#include "core/ad_static_state.h"
#include "core/custom_events.h"
#include "core/game_state.h"
#include "core/script_localization.h"
#include "core/utils.h"
#include "engine/data/fields.h"
#include "engine/render/screen.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "meta/ads.h"
#include "meta/loading.h"

namespace game {
namespace {

// One level of the after-game scene: map1 .. map27 in this order, then the School's flag.
struct LevelRow {
  Level level;
  int mapNumber;        // written to lvl2; 0 leaves it unchanged
  const char* routine;  // the routine's name, for the log
  int newLevelPicture;  // index into newlevels, or -1 for the levels with a named picture
};

// Row order is part of the contract with the scene, since the position selects the card in
// alllevels. The three numbers are independent: MonsterCastle sits at position 8, writes 10 to
// lvl2 and uses newlevels[1]. Fewer rows than kLevels would still compile, leaving zeroed rows
// with a null routine name.
const LevelRow kLevelRows[PostGameAd::kLevels] = {
    {Level::Mansion, 1, "LoadLevelbars3", -1},
    {Level::Hospital, 6, "HOS1", -1},
    {Level::HOSPITALv2, 2, "HOS2", -1},
    {Level::FOREST, 3, "LoadLevelbars2", -1},
    {Level::Factory, 4, "Snow", -1},
    {Level::Schoolv2, 5, "LoadLevelbars", -1},
    {Level::garge, 7, "HOS3", -1},
    {Level::MonsterHospital, 8, "newlevels1", 0},
    {Level::MonsterCastle, 10, "newlevels2", 1},
    {Level::DesertedForest, 9, "newlevels3", 2},
    {Level::OldVillage, 11, "newlevels4", 3},
    {Level::SkullsVillage, 15, "newlevels5", 4},
    {Level::TheNewHospital, 14, "newlevels6", 5},
    {Level::MilitaryDistrict, 13, "newlevels7", 6},
    {Level::oldcity, 12, "newlevels8", 7},
    {Level::Prison, 0, "LoadLevelbarstest", 8},
    {Level::Map1, 16, "newlevels9", 9},
    {Level::Map2, 17, "newlevels10", 10},
    {Level::Map3, 18, "newlevels11", 11},
    {Level::Map4, 19, "newlevels12", 12},
    {Level::Map5, 20, "newlevels13", 13},
    {Level::Map6, 21, "newlevels14", 14},
    {Level::Map7, 22, "newlevels15", 15},
    {Level::Map8, 23, "newlevels16", 16},
    {Level::Map9, 24, "newlevels17", 17},
    {Level::Map10, 25, "newlevels18", 18},
    {Level::OpenW, 0, "LoadLevelbarstest2", 19},
    {Level::School, 0, "LoadLevelbars", -1},  // the School of lessons, with the school's picture
};

// Levels that send returnToMenu to true on the way in (all with a card but the Mansion, the
// Prison and the open world).
bool returnsToMenu(Level l) {
  return l != Level::Mansion && l != Level::Prison && l != Level::OpenW && PostGameAd::LevelIndex(l) >= 0;
}

// Scene references are optional, so an empty one is skipped instead of being tested at each call.
void show(const engine::Ref<engine::Object>& o, bool visible) {
  if (o) o->setActive(visible);
}

void setText(const engine::Ref<engine::Text>& t, std::string text) {
  if (t) t->setText(std::move(text));
}

}  // namespace

// Returns the first matching position, or -1 for a level without a row; callers must test for that
// before indexing the table.
int PostGameAd::LevelIndex(Level level) {
  for (int i = 0; i < kLevels; ++i)
    if (kLevelRows[i].level == level) return i;
  return -1;
}

// Hard and Nightmare share the 30-gift line. A value outside the listed cases gives an empty text,
// which blanks the objective label.
std::string PostGameAd::ObjectiveLine(Difficulty d) {
  switch (d) {
    case Difficulty::Casual: return "Find 6 Gifts to win";
    case Difficulty::Easy: return "Find 12 Gifts to win";
    case Difficulty::Normal: return "Find 20 Gifts to win";
    case Difficulty::Hard:
    case Difficulty::Nightmare: return "Find 30 Gifts to win";
  }
  return "";
}

void PostGameAd::fields(engine::Fields& f) {
  f("sceneToLoad", sceneToLoad);
  f("image", image);
  f("image2", image2);
  f("TEC", TEC);
  f("an", an);
  f("sa", sa);
  f("endless", endless);
  f("hospital", hospital);
  f("sandbox", sandbox);
  f("hospital1", hospital1);
  f("hospital2", hospital2);
  f("mansion", mansion);
  f("forest", forest);
  f("snow", snow);
  f("school", school);
  f("garg", garg);
  f("canBeContinued", canBeContinued);
  f("houseAds", houseAds);
  f("loadingPanel", loadingPanel);
  f("pleaseWait", pleaseWait);
  f("continueButton", continueButton);
  f("newlevels", newlevels);
  f("alllevels", alllevels);
}

void PostGameAd::onCreate() { zoneId = "video"; }

void PostGameAd::onStart() {
  // The decision below clears quitFromPause on the way back; the quit is still reported.
  const bool quit = GameState::quitFromPause;

  // This already starts the load through AdClosedContinue, before any ad is asked for. The calls
  // made later in this method and from the ad's callback then find isLoading set.
  CloseHouseAd();
  ShowPictures();
  DD();
  setText(pleaseWait, "10%");
  // The handle is kept so that LoadLevel can stop this timed animation if the scene load fails.
  levelbar_ = startRoutine(LoadLevelbar());
  if (quit) SendQuitEvent();
  engine::Screen::setSleepTimeout(engine::Screen::kNeverSleep);
  show(continueButton, false);
  setText(pleaseWait, ScriptLocalization::PleaseWait());
  label.clear();
  if (AdStaticState::adsEnabled) startRoutine(ShowAd());
  else AdClosedContinue();
}

// Serves both the normal start and an ad that could not be shown. The event is sent on each call,
// even when no house ad was visible.
void PostGameAd::CloseHouseAd() {
  show(loadingPanel, true);
  show(houseAds, false);
  AdClosedContinue();
  CustomEvents::SendEvent("House ad closed");
}

void PostGameAd::ShowHouseAds() {
  // The panel swap and its event happen once per component; repeated calls leave the screen alone.
  if (houseAdsAlreadyShown) return;
  houseAdsAlreadyShown = true;
  show(loadingPanel, false);
  show(houseAds, true);
  CustomEvents::SendEvent("House ad shown");
}

void PostGameAd::AdClosedContinue() {
  if (isLoading) return;
  show(continueButton, false);
  // Raised before the routine starts, so a second request arriving during the start cannot launch
  // another load.
  isLoading = true;
  setText(pleaseWait, "0%");
  startRoutine(LoadLevel());
}

// Null covers both an index outside the list, including the table's -1, and an empty slot in it.
engine::Object* PostGameAd::NewLevelPicture(int index) const {
  if (index < 0 || index >= static_cast<int>(newlevels.size())) return nullptr;
  return newlevels[static_cast<std::size_t>(index)].get();
}

// The mode and enemy tests are independent, so Halloween with the Sandbox enemy shows both an and
// sandbox. Each of them hides sa, and the level's own picture is then added on top of that choice.
void PostGameAd::ShowPictures() {
  if (GameState::currentMode == Mode::HALLOWEEN) {
    show(an, true);
    show(sa, false);
  }
  if (GameState::currentMode == Mode::ENDLESS) {
    show(endless, true);
    show(sa, false);
  }
  if (GameState::currentEnemy == Enemy::Sandbox) {
    show(sandbox, true);
    show(sa, false);
  }
  const int i = LevelIndex(GameState::currentLevel);
  if (i < 0) return;
  const LevelRow& row = kLevelRows[i];
  switch (row.level) {
    case Level::Mansion: show(mansion, true); break;
    case Level::Hospital:
      show(hospital, true);
      show(sa, false);
      break;
    case Level::HOSPITALv2: show(hospital2, true); break;
    case Level::FOREST: show(forest, true); break;
    case Level::Factory: show(snow, true); break;
    case Level::Schoolv2:
    case Level::School: show(school, true); break;
    case Level::garge: show(garg, true); break;
    default:
      if (engine::Object* picture = NewLevelPicture(row.newLevelPicture)) picture->setActive(true);
      break;
  }
  // A zero keeps whatever lvl2 held, as for the Prison, the open world and the School; Hospital
  // writes 6.
  if (row.mapNumber > 0) lvl2 = row.mapNumber;
}

void PostGameAd::DD() { setText(TEC, ObjectiveLine(GameState::currentDifficulty)); }

void PostGameAd::SendQuitEvent() {
  // Arguments alternate between name and value, so a new field needs both. The duration is cut to
  // whole units: 83.7 is sent as 83.
  CustomEvents::SendEvent("Level finished", "Reason", "Quit to menu", "Enemy", enumName(GameState::currentEnemy), "Level",
                          enumName(GameState::currentLevel), "Difficulty", enumName(GameState::currentDifficulty), "Mode",
                          enumName(GameState::currentMode), "Game duration", static_cast<int>(GameState::levelTime),
                          "Bags collected", GameState::collectedBags, "Varnels used", GameState::varnelsUsed);
}

// Entering and returning share this routine. On the first pass most levels set returnToMenu and
// show their card; on the next pass the flag sends them to the last branch. The Prison and the
// open world take their own branch whatever the flag says, so they do not reach the result scenes.
// The Mansion enters without setting the flag and goes to the last branch once it is finished or
// the flag is set.
engine::Routine PostGameAd::LoadLevel() {
  const Level level = GameState::currentLevel;
  const int index = LevelIndex(level);
  if (!GameState::returnToMenu && returnsToMenu(level)) {
    GameState::returnToMenu = true;
    startRoutine(LevelRoutine(index));
  } else if (level == Level::OpenW || level == Level::Prison) {
    startRoutine(LevelRoutine(index));
  } else if (!GameState::returnToMenu && level == Level::Mansion && !GameState::levelFinished) {
    startRoutine(LevelRoutine(index));
  } else {
    // The order matters: quitting from pause beats a finished level, and a finished level beats
    // the mode. An unfinished endless run still goes to "Win", while other unfinished runs go to
    // "Over".
    if (GameState::quitFromPause) sceneToLoad = "MenuLoader";
    else if (GameState::levelFinished) sceneToLoad = "Win";
    else if (GameState::currentMode == Mode::ENDLESS) sceneToLoad = "Win";
    else sceneToLoad = "Over";
    // Cleared only after the choice above has read them, so the next level does not inherit this
    // result.
    GameState::levelFinished = false;
    GameState::quitFromPause = false;
  }

  engine::SceneManager* scenes = engine::SceneManager::currentOrNull();
  if (!scenes) co_return;
  auto load = scenes->loadSceneInBackground(sceneToLoad, true);
  // Polled once per frame; a failed load must also count as done for the check after the loop to
  // be reached.
  while (!load->isDone()) {
    UpdateLabel(load->progress());
    co_await engine::wait::nextFrame();
  }
  if (load->failed()) {
    // The timed bar writes to the same label, so it is stopped before the failure routine takes
    // that label over.
    stopRoutine(levelbar_);
    show(continueButton, false);
    startRoutine(BackToMenuAfterFailedLoad(pleaseWait, load->sceneName()));
  }
}

// Lets progress only grow: after 0.4, a report of 0.3 or a repeated 0.4 changes neither the bar
// nor the label.
void PostGameAd::UpdateLabel(float progress) {
  if (progress <= lastProgress) return;
  if (image) image->setFillAmount(progress);
  setText(pleaseWait, PercentLabel(progress));
  lastProgress = progress;
}

engine::Routine PostGameAd::LevelRoutine(int index) {
  if (index < 0 || index >= kLevels) co_return;
  const LevelRow& row = kLevelRows[index];
  engine::log::info("After-game scene: {} for {}", row.routine, enumName(row.level));
  // Clearing the flag here makes the next visit for these two levels count as an entry again.
  if (row.level == Level::OpenW || row.level == Level::Prison) {
    if (TEC) TEC->setEnabled(false);
    GameState::returnToMenu = false;
  }
  // The first pass for a row turns on its card and sets the mark; a pass that finds the mark loads
  // the scene file named after the level instead.
  if (map[static_cast<std::size_t>(index)]) {
    if (auto* scenes = engine::SceneManager::currentOrNull())
      scenes->loadScene("content/scenes/" + enumName(row.level) + ".json");
  } else {
    // The scene supplies alllevels, so it may be shorter than the table or have empty slots. The
    // mark below is set even when no card was shown.
    if (index < static_cast<int>(alllevels.size()) && alllevels[static_cast<std::size_t>(index)])
      alllevels[static_cast<std::size_t>(index)]->setActive(true);
    map[static_cast<std::size_t>(index)] = true;
  }
  co_await Diderivud::Utils::GetDelay(5);
}

// A fixed animation, unrelated to real progress: its delays add up to 4.8. It fills image2 while
// UpdateLabel fills image, but both write pleaseWait, so the label shows whichever wrote last.
engine::Routine PostGameAd::LoadLevelbar() {
  show(loadingPanel, true);
  co_await Diderivud::Utils::GetDelay(0.1f);
  setText(pleaseWait, "0%");
  co_await Diderivud::Utils::GetDelay(0.5f);
  if (image2) image2->setFillAmount(0.1f);
  setText(pleaseWait, "10%");
  co_await Diderivud::Utils::GetDelay(1);
  if (image2) image2->setFillAmount(0.3f);
  setText(pleaseWait, "20%");
  co_await Diderivud::Utils::GetDelay(0.2f);
  if (image2) image2->setFillAmount(0.5f);
  setText(pleaseWait, "50%");
  co_await Diderivud::Utils::GetDelay(3);
  if (image2) image2->setFillAmount(1.0f);
  setText(pleaseWait, "100%");
}

engine::Routine PostGameAd::ShowAd() {
  // Counts a single step: the label shows 1, one delay passes, the counter drops to 0 and the ad
  // is requested. There is no loop, so a start value of 2 would leave at the test below without
  // requesting an ad.
  int counter = 1;
  setText(pleaseWait, ScriptLocalization::PleaseWait() + " " + std::to_string(counter));
  co_await Diderivud::Utils::GetDelay(1);
  --counter;
  if (counter > 0) co_return;
  AdsManager* manager = AdsManager::Instance();
  // Leaving without an ad does not hold up the player, because onStart has already begun the load.
  if (!manager) co_return;
  // The ad may close after this scene is unloaded, so the callback keeps a handle and tests it
  // before use.
  engine::Ref<PostGameAd> self(this);
  manager->ShowInterstitialAdIfAvailable([self](bool success) {
    if (!self) return;  // the scene has gone
    if (success) self->AdClosedContinue();
    else self->CloseHouseAd();
  });
}

}  // namespace game
