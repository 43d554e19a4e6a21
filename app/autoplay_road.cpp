#include "app/autoplay_road.h"
#include "app/autoplay_space.h"

#include <cctype>
#include <cmath>
#include <deque>

#include <fmt/format.h>

#include "additions/best_times.h"
#include "additions/gem_wallet.h"
#include "additions/level_map.h"
#include "additions/level_music.h"
#include "core/enums.h"
#include "core/game_state.h"
#include "core/message_bus.h"
#include "engine/input/input.h"
#include "engine/platform/persistence.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/ads.h"
#include "engine/ui/carousel.h"
#include "engine/ui/page_scroller.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/canvas.h"
#include "level/money_bags.h"
#include "level/pause_manager.h"
#include "level/revive_manager.h"
#include "meta/choose_level.h"
#include "meta/menu_windows.h"
#include "meta/store.h"

namespace app {
namespace {

constexpr int kFinger = 60;       // far from the level bot's fingers and the script's
constexpr int kSettleFrames = 40; // frames for a list or a page to settle after a tap or swipe

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The list id of a level, monster or mode member name, or -1.
int levelId(std::string_view level) {
  for (int id = 0;; ++id) {
    std::string name = game::ChooseLevelManager::GetLevelByID(id);
    if (name.empty()) return -1;
    if (sameName(name, level)) return id;
  }
}
int enemyId(std::string_view enemy) {
  if (enemy == "Double") enemy = "doubleenemy";
  for (int id = 0;; ++id) {
    std::string name = game::ChooseLevelManager::GetEnemyById(id);
    if (name.empty()) return -1;
    if (sameName(name, enemy)) return id;
  }
}
int modeId(std::string_view mode) {
  if (mode == "STANDARD") return 0;
  if (mode == "ENDLESS") return 1;
  if (mode == "HALLOWEEN") return 2;
  if (mode == "PIXEL") return 3;
  return -1;
}

// How the store sells a monster, mode or level the menu shows locked: a product key, or a flag of the
// store's list (-1: not for sale).
struct ForSale {
  const char* name;
  const char* product;
  int storeFlag;
};
constexpr ForSale kForSale[] = {{"charlie", "charlie", -1},        {"dog", "dog", -1},
                                {"doubleenemy", "doubleenemy", -1}, {"Witch", nullptr, 3},
                                {"Enemy_D2", nullptr, 73},          {"trickortreat", "trickortreat", -1},
                                {"Map1", nullptr, 55},              {"School", nullptr, 14},
                                {"MilitaryDistrict", nullptr, 23}};

// Whether a scene event calls `method` of `component`.
bool calls(const engine::UiEvent& event, std::string_view component, std::string_view method) {
  for (const engine::UiCall& c : event.calls)
    if (c.component == component && c.method == method) return true;
  return false;
}

// Hears the monster's kill on the message bus.
struct DeathWatcher {
  bool died = false;
  void OnDeath() { died = true; }
  void listen() { game::MessageBus::AddObserver(game::Messages::DEATH, this, &DeathWatcher::OnDeath); }
  ~DeathWatcher() { game::MessageBus::RemoveObserver(game::Messages::DEATH, this, &DeathWatcher::OnDeath); }
};

class Road {
 public:
  Road(engine::Runtime& runtime, engine::SceneManager& scenes, engine::Input& input, const RoadOptions& options,
       const std::function<void()>& playLevel)
      : runtime_(runtime), scenes_(scenes), input_(input), options_(options), playLevel_(playLevel) {}

  RoadResult run();

 private:
  enum class MenuStep { Options, Credits, CreditsBack, Streak, StreakShown, MapOpen, MapShown, MapPinTapped, DetailShown, DetailClosed, Social, SocialShown, AchievementsShown, BestTimesShown, BackKey, QuitAsked, QuitClosed, Open, MapPin, View, Level, Enemy, Mode, Difficulty, Play, Done };

  void act(const std::string& scene);
  void playLevel(bool died);
  // A shown button (on an enabled canvas, on an active object) whose click calls `method` of
  // `component`, other than `besides`; null when none.
  engine::Button* shownButton(std::string_view component, std::string_view method, const engine::Object* besides = nullptr) const;
  void choose();
  bool chooseOnList(std::string_view method, int target);
  bool chooseDifficulty(int target);
  // A chosen monster or mode the menu shows locked is played as by a player who bought it.
  void own(const std::string& name, bool unlocked);
  engine::Button* button(std::string_view component, std::string_view method) const;
  // The button that calls `method` of `component` on an object named `target`.
  engine::Button* buttonOn(std::string_view target, std::string_view component, std::string_view method) const;
  void tour();
  // The map's buttons: the way in (a page shown), a region's tab, the way back to the main page.
  engine::Button* mapButton(int page) const;
  engine::Button* mapBackButton() const;
  // Taps a pin of the map on its card, through the map's camera; false when it is not in view.
  bool tapPin(game::MapClick& pin);
  // The map's pin of the road's level (null when the map has none).
  game::MapClick* pinOfLevel() const;
  // One step towards the road's level on the map: its region's tab, then its pin. True once the
  // level's detail panel shows it.
  bool chooseOnMap();
  void pressKey(engine::KeyCode key);
  // Taps the middle of a UI element; false when it is not on the screen.
  bool tap(engine::Object& element);
  bool onScreen(engine::Object& element) const;
  void swipe(engine::Vec2 from, float dx);

  engine::Runtime& runtime_;
  engine::SceneManager& scenes_;
  engine::Input& input_;
  const RoadOptions& options_;
  const std::function<void()>& playLevel_;
  RoadResult result_;
  std::deque<std::function<void()>> fingers_;  // one injection per frame, for swipes
  int wait_ = 0;
  MenuStep step_ = MenuStep::Options;
  int tries_ = 0;
  bool played_ = false, won_ = false, lost_ = false;
  bool couldEscape_ = false;  // in the level, the bags were in
  bool tapped_ = false;  // the tap of the current scene was made
  bool toured_ = false;  // the menu's windows were looked at
  bool shared_ = false;  // the share button of the score screen was tapped
  bool servicesToured_ = false;  // back from the level, the game-services pages were looked at
  SpacePilot pilot_{runtime_, input_};
  // The level: the bot pauses once and resumes (kPauseAfter into the level, kPauseFrames long);
  // after a death it waits by the revive window for kReviveFrames, then gives up.
  enum class PauseStep { Playing, Paused, Resumed };
  PauseStep pause_ = PauseStep::Playing;
  engine::Ref<engine::Object> pauseButton_;
  int reviveShown_ = 0;
};

constexpr double kPauseAfter = 5.0;  // game seconds into the level
constexpr int kPauseFrames = 30;
constexpr int kReviveFrames = 60;
constexpr int kDeathFrames = 900;  // 3 s to the window, the look at it, and time to spare

engine::Button* Road::shownButton(std::string_view component, std::string_view method, const engine::Object* besides) const {
  for (engine::Button* b : runtime_.findObjectsOfType<engine::Button>())
    if (calls(b->onClick, component, method) && &b->object() != besides && b->isInteractable() && engine::isShownOnCanvas(b->object()))
      return b;
  return nullptr;
}

void Road::playLevel(bool died) {
  if (died) {
    // The revive window opens 3 s after the kill; the bot looks at it a moment and gives up,
    // which takes the run back to the menu.
    auto* revive = runtime_.findObjectOfType<game::ReviveManager>();
    if (!revive || !revive->IsReviveMenuOpened() || ++reviveShown_ < kReviveFrames) return;
    if (engine::Button* cancel = shownButton("ReviveManager", "Cancel"); cancel && !tapped_ && tap(cancel->object())) {
      tapped_ = true;
      wait_ = kSettleFrames;
    }
    return;
  }
  auto* pause = runtime_.findObjectOfType<game::PauseManager>();
  if (!pause || game::GameState::levelFinished) return;
  if (pause_ == PauseStep::Playing && runtime_.time().timeSinceSceneLoad() > kPauseAfter && !pause->IsPaused()) {
    if (engine::Button* b = shownButton("PauseManager", "Toggle"); b && tap(b->object())) {
      pauseButton_ = &b->object();
      pause_ = PauseStep::Paused;
      wait_ = kPauseFrames;
    }
  } else if (pause_ == PauseStep::Paused && pause->IsPauseMenuOpen()) {
    // The menu's resume button calls the same toggle as the HUD's pause button.
    if (engine::Button* b = shownButton("PauseManager", "Toggle", pauseButton_.get()); b && tap(b->object())) {
      pause_ = PauseStep::Resumed;
      wait_ = kSettleFrames;
    }
  }
}

engine::Button* Road::button(std::string_view component, std::string_view method) const {
  for (engine::Button* b : runtime_.findObjectsOfType<engine::Button>())
    if (calls(b->onClick, component, method)) return b;
  return nullptr;
}

engine::Button* Road::buttonOn(std::string_view target, std::string_view component, std::string_view method) const {
  for (engine::Button* b : runtime_.findObjectsOfType<engine::Button>())
    for (const engine::UiCall& c : b->onClick.calls)
      if (c.component == component && c.method == method && c.target && c.target->name() == target) return b;
  return nullptr;
}

void Road::pressKey(engine::KeyCode key) {
  fingers_.push_back([this, key] { input_.injectKey(key, true); });
  fingers_.push_back([this, key] { input_.injectKey(key, false); });
}

bool Road::onScreen(engine::Object& element) const {
  engine::UiRect r;
  if (!engine::rectTransformOf(element).screenRect(r)) return false;
  engine::Vec2 p = r.center();
  return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(engine::Screen::width()) &&
         p.y <= static_cast<float>(engine::Screen::height());
}

bool Road::tap(engine::Object& element) {
  if (!onScreen(element)) return false;
  engine::UiRect r;
  engine::rectTransformOf(element).screenRect(r);
  input_.injectTap(kFinger, r.center());
  return true;
}

void Road::swipe(engine::Vec2 from, float dx) {
  fingers_.push_back([this, from] { input_.injectTouch(kFinger, engine::TouchPhase::Began, from); });
  for (int i = 1; i <= 8; ++i)
    fingers_.push_back([this, from, dx, i] {
      input_.injectTouch(kFinger, engine::TouchPhase::Moved, from + engine::Vec2{dx * static_cast<float>(i) / 8, 0});
    });
  fingers_.push_back([this, from, dx] { input_.injectTouch(kFinger, engine::TouchPhase::Ended, from + engine::Vec2{dx, 0}); });
}

// One tap on the list whose selection calls `method`, towards item `target`. True once it is there.
bool Road::chooseOnList(std::string_view method, int target) {
  engine::Carousel* list = nullptr;
  for (engine::Carousel* c : runtime_.findObjectsOfType<engine::Carousel>())
    if (calls(c->onSelectionChanged, "ChooseLevelManager", method)) list = c;
  if (!list || target < 0) return true;  // nothing to choose with: keep the menu's default
  if (list->selectedIndex() == target) return true;
  // The cell on the screen nearest the wanted item: that one, or a step towards it.
  engine::CarouselCell* best = nullptr;
  for (auto& ref : list->cells()) {
    engine::CarouselCell* cell = ref.get();
    if (!cell || cell->itemIndex() < 0 || !cell->object().activeInHierarchy() || !onScreen(cell->object())) continue;
    if (!best || std::abs(cell->itemIndex() - target) < std::abs(best->itemIndex() - target)) best = cell;
  }
  if (best) tap(best->object());
  wait_ = kSettleFrames;
  return false;
}

bool Road::chooseDifficulty(int target) {
  engine::PageScroller* pages = nullptr;
  for (engine::PageScroller* p : runtime_.findObjectsOfType<engine::PageScroller>())
    if (calls(p->onPageChanged, "ChooseLevelManager", "SetDifficulty")) pages = p;
  if (!pages || target < 0) return true;  // hidden for the modes that play on Normal
  if (pages->currentPage() == target) return true;
  // The names beside the chosen one show and take taps: a tap on the one towards the target.
  std::vector<engine::Object*> names;
  if (engine::RectTransform* content = pages->content())
    for (engine::Transform* child : content->transform().children())
      if (child->object().activeSelf()) names.push_back(&child->object());
  int next = pages->currentPage() + (pages->currentPage() > target ? -1 : 1);
  if (next < 0 || next >= static_cast<int>(names.size())) return true;
  engine::UiRect r;
  if (engine::rectTransformOf(pages->object()).screenRect(r) && !tap(*names[static_cast<std::size_t>(next)]))
    // Off the screen: the pages follow the finger, a swipe to the right brings the easier one.
    swipe(r.center(), (next < pages->currentPage() ? 0.3f : -0.3f) * r.width);
  wait_ = kSettleFrames;
  return false;
}

void Road::own(const std::string& name, bool unlocked) {
  if (unlocked) return;
  if (name == "HOSPITAL") {
    // The Hospital opens with a first Mansion win: the bot plays it as a player who has won.
    engine::log::info("road: {} is locked; the bot plays it as a player who won the Mansion", name);
    game::GameState::hospitalUnlocked = true;
    engine::obscuredPrefs().setInt("HOSPITAL_LEVEL", 1);
    return;
  }
  for (const ForSale& item : kForSale) {
    if (name != item.name) continue;
    engine::log::info("road: {} is locked; the bot plays it as its owner", name);
    if (item.product) game::MessageBus::Post(game::Messages::PRODUCT_UNLOCKED, std::string(item.product));
    if (item.storeFlag >= 0)
      if (auto* store = game::StoreManager::Instance()) store->map(item.storeFlag);
    return;
  }
}

// The first visit to the menu looks round its windows as a new player would: the options (and
// their credits), then the back key closes them, a second back key asks to quit and a third
// closes that; last the daily streak window, closed by the back key too. Back in the menu after the
// level it opens the social window, its achievements page and the best times (with what the run
// earned). Pictures of each window and page are asked for on the way.
void Road::tour() {
  auto tapButton = [this](engine::Button* b) {
    if (!b || !b->isInteractable() || !tap(b->object())) return false;
    wait_ = kSettleFrames;
    return true;
  };
  auto picture = [this](const char* label) {
    if (options_.picture) options_.picture(label);
  };
  auto* windows = runtime_.findObjectOfType<game::MenuContentWindow>();
  switch (step_) {
    case MenuStep::Options:
      if (!windows || toured_) {
        step_ = MenuStep::Open;
        return;
      }
      // The menu's own picture comes first, 2 s after it loaded.
      if (runtime_.time().timeSinceSceneLoad() < 2.5) return;
      toured_ = true;
      if (tapButton(button("MenuContentWindow", "ShowOptions"))) step_ = MenuStep::Credits;
      else step_ = MenuStep::Open;
      return;
    case MenuStep::Credits:
      picture("options");
      tapButton(buttonOn("Credits", "RectTransform", "SetActive"));
      step_ = MenuStep::CreditsBack;
      return;
    case MenuStep::CreditsBack:
      picture("credits");
      wait_ = kSettleFrames;
      step_ = MenuStep::BackKey;
      return;
    case MenuStep::BackKey:  // closes every window
      pressKey(engine::KeyCode::Escape);
      wait_ = kSettleFrames;
      step_ = MenuStep::QuitAsked;
      return;
    case MenuStep::QuitAsked:  // nothing open: asks to quit
      pressKey(engine::KeyCode::Escape);
      wait_ = kSettleFrames;
      step_ = MenuStep::QuitClosed;
      return;
    case MenuStep::QuitClosed:
      if (!windows->isWindowOpen) engine::log::warn("road: the back key did not ask to quit");
      pressKey(engine::KeyCode::Escape);  // and closes it again
      wait_ = kSettleFrames;
      step_ = MenuStep::Streak;
      return;
    case MenuStep::Streak:  // the daily streak window
      tapButton(button("MenuContentWindow", "ShowStreak"));
      step_ = MenuStep::StreakShown;
      return;
    case MenuStep::StreakShown:
      picture("streak");
      pressKey(engine::KeyCode::Escape);  // closes it
      wait_ = kSettleFrames;
      step_ = MenuStep::MapOpen;
      return;
    case MenuStep::MapOpen:  // the map of the levels, and the Mansion's detail panel
      step_ = tapButton(mapButton(0)) ? MenuStep::MapShown : MenuStep::Open;
      return;
    case MenuStep::MapShown:
      wait_ = 2;  // the map is seen alone a moment (its picture is taken then)
      step_ = MenuStep::MapPinTapped;
      return;
    case MenuStep::MapPinTapped: {
      game::MapClick* mansion = nullptr;
      for (game::MapClick* pin : runtime_.findObjectsOfType<game::MapClick>())
        if (pin->Levelname == "MANSION") mansion = pin;
      if (mansion && tapPin(*mansion)) {
        wait_ = kSettleFrames;
        step_ = MenuStep::DetailShown;
      } else {
        engine::log::warn("road: the map shows no Mansion pin to tap");
        step_ = MenuStep::DetailClosed;
      }
      return;
    }
    case MenuStep::DetailShown:  // closed with the selection window's back button
      tapButton(shownButton("MenuContentWindow", "CloseAllWindows"));
      step_ = MenuStep::DetailClosed;
      return;
    case MenuStep::DetailClosed:
      tapButton(mapBackButton());
      step_ = MenuStep::Open;
      return;
    case MenuStep::Social:  // the social window and its game-services section
      step_ = tapButton(button("MenuContentWindow", "ShowSocial")) ? MenuStep::SocialShown : MenuStep::Done;
      return;
    case MenuStep::SocialShown:
      picture("social");
      if (tapButton(button("SocialIOS", "ShowAchievements"))) step_ = MenuStep::AchievementsShown;
      else {
        engine::log::warn("road: the social window's achievements button is not there to tap");
        step_ = MenuStep::Done;
      }
      return;
    case MenuStep::AchievementsShown:
      picture("achievements");
      tapButton(button("GameServicesWindow", "ShowLeaderboards"));
      step_ = MenuStep::BestTimesShown;
      return;
    case MenuStep::BestTimesShown:
      picture("best-times");
      pressKey(engine::KeyCode::Escape);  // closes the social window, and the page with it
      wait_ = kSettleFrames;
      step_ = MenuStep::Done;
      return;
    default:
      return;
  }
}

engine::Button* Road::mapButton(int page) const {
  for (engine::Button* b : runtime_.findObjectsOfType<engine::Button>())
    for (const engine::UiCall& c : b->onClick.calls)
      if (c.component == "NewMenu" && c.method == "change" && c.intArgument == page && b->isInteractable() &&
          engine::isShownOnCanvas(b->object()))
        return b;
  return nullptr;
}

engine::Button* Road::mapBackButton() const {
  // The tabs go back first too, then on to their page; the way back goes back only.
  for (engine::Button* b : runtime_.findObjectsOfType<engine::Button>())
    if (calls(b->onClick, "NewMenu", "back") && !calls(b->onClick, "NewMenu", "change") && engine::isShownOnCanvas(b->object()))
      return b;
  return nullptr;
}

bool Road::tapPin(game::MapClick& pin) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera || !pin.object().activeInHierarchy()) return false;
  // The card (or the signpost's board) takes the tap; the pin's foot may stand behind another's.
  engine::Vec3 aim = pin.object().transform().position();
  for (engine::Transform* child : pin.object().transform().children())
    if (child->object().name() == "Card" || child->object().name() == "Board") aim = child->position();
  engine::Vec3 p = camera->worldToScreenPoint(aim);
  if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x > static_cast<float>(engine::Screen::width()) ||
      p.y > static_cast<float>(engine::Screen::height()))
    return false;
  input_.injectTap(kFinger, {p.x, p.y});
  return true;
}

game::MapClick* Road::pinOfLevel() const {
  const std::string entry = game::ChooseLevelManager::GetLevelByID(levelId(options_.level));
  for (game::MapClick* pin : runtime_.findObjectsOfType<game::MapClick>(true))
    if (!pin->only && !entry.empty() && pin->Levelname == entry) return pin;
  return nullptr;
}

bool Road::chooseOnMap() {
  game::MapClick* pin = pinOfLevel();
  auto* pages = runtime_.findObjectOfType<game::NewMenu>();
  if (!pin || !pages) {
    engine::log::warn("road: the map has no pin for {}", options_.level);
    step_ = MenuStep::Play;
    return false;
  }
  auto* panel = pin->NEW ? pin->NEW->getComponent<game::newLevel>() : nullptr;
  if (panel && panel->object().activeInHierarchy() && panel->nameee == pin->Levelname) return true;
  wait_ = kSettleFrames;
  if (pin->object().activeInHierarchy()) {
    tapPin(*pin);
    return false;
  }
  // On another region: its tab.
  engine::Object* region = pin->object().transform().parent() ? &pin->object().transform().parent()->object() : nullptr;
  for (std::size_t i = 0; i < pages->Menu.size(); ++i)
    if (pages->Menu[i].get() == region)
      if (engine::Button* tab = mapButton(static_cast<int>(i))) tap(tab->object());
  return false;
}

void Road::choose() {
  if (++tries_ > 200) {
    engine::log::warn("road: the selection list did not reach the choice; playing what it shows");
    step_ = MenuStep::Play;
  }
  if (tries_ == 1)
    if (auto* menu = runtime_.findObjectOfType<game::ChooseLevelManager>()) {
      const std::string enemy = game::ChooseLevelManager::GetEnemyById(enemyId(options_.enemy));
      const int mode = modeId(options_.mode);
      const std::string modeName = mode >= 0 ? game::ChooseLevelManager::GetModeByID(mode) : "";
      if (!enemy.empty()) own(enemy, menu->IsEnemyUnlocked(enemy));
      const std::string level = game::ChooseLevelManager::GetLevelByID(levelId(options_.level));
      if (!level.empty()) own(level, menu->IsLevelUnlocked(level));
      if (!modeName.empty()) own(modeName, menu->IsModeUnlocked(modeName));
    }
  switch (step_) {
    case MenuStep::View: {
      // The view button of the character choice cycles first person and third person.
      const bool third = game::GameState::mkmkmkmkm == game::cam::third;
      if (options_.view.empty() || (options_.view == "third") == third) {
        step_ = MenuStep::Level;
        return;
      }
      if (engine::Button* view = shownButton("third", "click")) tap(view->object());
      wait_ = kSettleFrames;
      return;
    }
    case MenuStep::Options:
    case MenuStep::Credits:
    case MenuStep::CreditsBack:
    case MenuStep::Streak:
    case MenuStep::StreakShown:
    case MenuStep::MapOpen:
    case MenuStep::MapShown:
    case MenuStep::MapPinTapped:
    case MenuStep::DetailShown:
    case MenuStep::DetailClosed:
    case MenuStep::Social:
    case MenuStep::SocialShown:
    case MenuStep::AchievementsShown:
    case MenuStep::BestTimesShown:
    case MenuStep::BackKey:
    case MenuStep::QuitAsked:
    case MenuStep::QuitClosed:
      tour();
      return;
    case MenuStep::Open: {
      if (options_.fromMap) {
        // The main screen's map: the level is chosen by its pin.
        if (engine::Button* map = mapButton(0); map && tap(map->object())) step_ = MenuStep::MapPin;
        else step_ = MenuStep::Play;  // no map: Play says whether anything can start
        wait_ = kSettleFrames;
        return;
      }
      // The main screen's Play opens the selection list.
      engine::Button* play = button("MenuContentWindow", "ShowChooseLevel");
      if (!play || tap(play->object())) step_ = MenuStep::View;
      wait_ = kSettleFrames;
      return;
    }
    case MenuStep::MapPin:
      if (chooseOnMap()) {
        engine::log::info("road: {} chosen on the map", options_.level);
        step_ = MenuStep::View;
      }
      return;
    case MenuStep::Level:
      // On the map the pin chose the level.
      if (options_.fromMap || chooseOnList("SetLevel", levelId(options_.level))) step_ = MenuStep::Enemy;
      return;
    case MenuStep::Enemy:
      if (chooseOnList("SetEnemy", enemyId(options_.enemy))) {
        if (options_.picture) options_.picture("monster-card");  // the chosen monster's card
        step_ = MenuStep::Mode;
      }
      return;
    case MenuStep::Mode:
      if (chooseOnList("SetMode", modeId(options_.mode))) step_ = MenuStep::Difficulty;
      return;
    case MenuStep::Difficulty: {
      auto d = game::parseEnum<game::Difficulty>(options_.difficulty);
      if (chooseDifficulty(d ? static_cast<int>(*d) : -1)) step_ = MenuStep::Play;
      return;
    }
    case MenuStep::Play: {
      engine::Button* play = button("ChooseLevelManager", "Play");
      if (!play || !play->isInteractable()) {
        result_.outcome = "locked";
        return;
      }
      engine::log::info("road: playing {} against {} in {} on {}", game::enumName(game::GameState::currentLevel),
                        game::enumName(game::GameState::currentEnemy), game::enumName(game::GameState::currentMode),
                        game::enumName(game::GameState::currentDifficulty));
      tap(play->object());
      step_ = MenuStep::Done;
      wait_ = kSettleFrames;
      return;
    }
    case MenuStep::Done:
      return;
  }
}

void Road::act(const std::string& scene) {
  auto press = [this](std::string_view component, std::string_view method) {
    if (tapped_) return false;
    engine::Button* b = button(component, method);
    if (!b || !b->isInteractable() || !tap(b->object())) return false;
    tapped_ = true;
    wait_ = kSettleFrames;
    return true;
  };
  if (scene == "Consent") {
    // A fresh install asks first: the bot agrees.
    if (tapped_) return;
    for (engine::Button* b : runtime_.findObjectsOfType<engine::Button>())
      for (const engine::UiCall& c : b->onClick.calls)
        if (c.component == "GDPRConsent" && c.method == "GDPRAdsAgreeOrDisagree" && c.boolArgument && b->isInteractable() &&
            tap(b->object())) {
          tapped_ = true;
          wait_ = kSettleFrames;
          return;
        }
  } else if (scene == "PostUpdate") {
    // The intro of the first opening plays to its end; the menu loads after it.
  } else if (scene == "Menu") {
    if (played_) tour();  // back from the level: only the game-services pages are left to see
    else choose();
  } else if (scene == "Loading") {
    // The interstitial comes 2 s in; the tap waits until it has been and gone.
    auto* ads = dynamic_cast<engine::LocalAds*>(&engine::AdsService::current());
    const bool adShowing = ads && ads->showing();
    if (runtime_.time().timeSinceSceneLoad() > 2.5 && !adShowing) press("LoadingScene", "ClickToContinue");
  } else if (scene == "Space") {
    pilot_.beforeFrame();  // the space route's flight, from the space base to the station
  } else if (scene == "Outro") {
    pilot_.release();
    press("ChatOutro", "LoadMenu");
  } else if (scene == "Win") {
    // Once a road, the escape is shared first (a picture in the data folder when a window draws).
    if (!shared_ && runtime_.time().timeSinceSceneLoad() > 1) {
      shared_ = true;
      if (engine::Button* share = button("Share", "ShareResult"); share && tap(share->object())) {
        wait_ = kSettleFrames;
        return;
      }
      engine::log::warn("road: the score screen's share button is not there to tap");
    }
    if (shared_ && press("Score", "BackToMenu")) won_ = true;
  } else if (scene == "Over") {
    if (press("GameOverButtons", "BackToMenu")) lost_ = true;
  }
}

RoadResult Road::run() {
  result_.coinsBefore = engine::obscuredPrefs().getInt("COINS", 0);
  result_.gemsBefore = game::Store::SavedBalance();
  std::string error;
  if (!scenes_.loadSceneNow(options_.firstScene, &error)) {
    engine::log::error("road: {}", error);
    result_.outcome = "no menu";
    return result_;
  }
  DeathWatcher death;
  death.listen();
  const double start = runtime_.time().time();
  const std::string level = options_.level;
  std::string last;
  int framesSinceDeath = 0;
  while (!runtime_.quitRequested()) {
    const std::string scene = scenes_.activeScene();
    if (scene != last) {
      result_.scenes.push_back(scene);
      last = scene;
      tapped_ = false;
      wait_ = 5;
      death.listen();  // the bus is cleared with every scene
      if (scene == level) played_ = true;
      // A plain door out (the Prison's) leads from the level to "MenuLoader" once the bags are in.
      if (scene == "MenuLoader" && result_.scenes.size() > 1 && result_.scenes[result_.scenes.size() - 2] == level &&
          couldEscape_)
        won_ = true;
    }
    if (scene == level)
      if (auto* bags = runtime_.findObjectOfType<game::MoneyBagsManager>()) couldEscape_ = bags->canEscape;
    if (scene == "Menu" && played_ && toured_ && !servicesToured_) {
      servicesToured_ = true;
      step_ = MenuStep::Social;
    }
    const bool touringServices = step_ == MenuStep::Social || step_ == MenuStep::SocialShown ||
                                 step_ == MenuStep::AchievementsShown || step_ == MenuStep::BestTimesShown;
    if (scene == "Menu" && played_ && !touringServices) {
      result_.outcome = won_ ? "escaped" : lost_ ? "lost" : "died";
      break;
    }
    if (result_.outcome == "locked") break;
    // After a death the revive window is given up, which leads to the menu; a level that never
    // offers one ends the road here.
    if (death.died && scene == level && ++framesSinceDeath > kDeathFrames) {
      result_.outcome = "died";
      break;
    }
    if (runtime_.time().time() - start > options_.gameSecondsLimit) {
      result_.outcome = "timeout";
      break;
    }
    if (!fingers_.empty()) {
      fingers_.front()();
      fingers_.pop_front();
    } else if (wait_ > 0) {
      --wait_;
    } else if (scene == level) {
      playLevel(death.died);
    } else {
      act(scene);
    }
    if (scene == level && playLevel_) playLevel_();
    runtime_.step();
  }
  result_.coinsAfter = engine::obscuredPrefs().getInt("COINS", 0);
  result_.gemsAfter = game::Store::SavedBalance();
  // The best escape time of the road's map and difficulty, as the win scene keeps it.
  auto played = game::parseEnum<game::Level>(options_.level);
  auto difficulty = game::parseEnum<game::Difficulty>(options_.difficulty);
  if (played && difficulty)
    if (auto best = game::Newscore::Record(game::AllLevel::Ordinal(*played), *difficulty))
      result_.best = game::AllLevel::Minutes(*best) + ":" + game::AllLevel::Seconds(*best);
  return result_;
}

}  // namespace

std::string RoadResult::lines() const {
  std::string path;
  for (const std::string& s : scenes) path += (path.empty() ? "" : " > ") + s;
  return fmt::format("road: {}\nroad: {}, coins {} -> {}, gems {} -> {}, best {}", path, outcome, coinsBefore, coinsAfter,
                     gemsBefore, gemsAfter, best);
}

RoadResult runRoad(engine::Runtime& runtime, engine::SceneManager& scenes, engine::Input* input, const RoadOptions& options,
                   const std::function<void()>& playLevel) {
  Road road(runtime, scenes, input ? *input : engine::Input::of(runtime), options, playLevel);
  return road.run();
}

}  // namespace app
