/*
 * Decides what a tap on the exit does, and carries a successful escape through its rewards,
 * cinematic, fade and next scene. ExitDoor checks distance, mode and the money manager's
 * `canEscape`, records the result in GameState, posts WIN and starts a timed routine. That routine
 * writes the reward keys and calls WinDoor, whose per-frame work begins with that call.
 * GameState::levelFinished also lets camHit hide its cars, and the radars read their switch from
 * the door they found at start.
 */
#include "level/exit_door.h"

#include <cmath>

#include "engine/scene/frame_pass.h"
#include "core/game_state.h"
#include "core/message_bus.h"
#include "core/screen_fader.h"
#include "core/script_localization.h"
#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/platform/persistence.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "engine/third_person/third_person.h"
#include "level/money_bags.h"
#include "level/scene_loads.h"
#include "level/space_manger.h"

namespace game {
namespace {

// Accepts an empty handle, so optional scene links can be passed without a check by the caller.
void show(const engine::Ref<engine::Object>& o, bool on) {
  if (o) o->setActive(on);
}

// Straight-line distance in 3D, height included: offsets of 3, 4 and 0 give 5.
float distanceBetween(const engine::Object& a, const engine::Object& b) {
  engine::Vec3 d = a.transform().position() - b.transform().position();
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// Task keys and the run each one asks for (difficulty, then level and enemy when they matter).
struct TaskRule {
  const char* key;
  Difficulty difficulty;
  // When set, the level beside it is not compared, so the Mansion in the Task5 and Task6 rows has
  // no effect.
  bool anyLevel;
  Level level;
  bool anyEnemy;
  Enemy enemy;
};
// Rows are tested independently and several can match one run: Nightmare in the Factory against
// Enemy_K1 sets Task24 here, besides the Task3 that CHECKAHIV sets for the difficulty.
constexpr TaskRule kTaskRules[] = {
    {"Task5", Difficulty::Nightmare, true, Level::Mansion, false, Enemy::Double},
    {"Task6", Difficulty::Nightmare, true, Level::Mansion, false, Enemy::Enemy_D1},
    {"Task22", Difficulty::Nightmare, false, Level::OldVillage, false, Enemy::lady},
    {"Task23", Difficulty::Nightmare, false, Level::Schoolv2, false, Enemy::Enemy_C1},
    {"Task24", Difficulty::Nightmare, false, Level::Factory, false, Enemy::Enemy_K1},
    {"Task25", Difficulty::Nightmare, false, Level::MonsterCastle, false, Enemy::Demon},
    {"Task26", Difficulty::Nightmare, false, Level::FOREST, false, Enemy::sceleton},
    {"Task27", Difficulty::Nightmare, false, Level::MilitaryDistrict, false, Enemy::Dog},
    {"Task28", Difficulty::Nightmare, false, Level::TheNewHospital, false, Enemy::Doctor},
    {"Task29", Difficulty::Nightmare, false, Level::Map2, false, Enemy::Enemy_K2},
    {"Task30", Difficulty::Nightmare, false, Level::Map3, false, Enemy::Enemy_K3},
};

// Car reward keys by the level chosen in the level menu ("Mapcars1" goes by the level played).
struct CarRule {
  const char* key;
  Level2 level;
};
constexpr CarRule kCarRules[] = {
    {"Mapcars2", Level2::HOSPITALv2},      {"Mapcars3", Level2::FOREST},
    {"Mapcars4", Level2::Factory},         {"Mapcars5", Level2::Schoolv2},
    {"Mapcars6", Level2::Hospital},        {"Mapcars7", Level2::garge},
    {"Mapcars8", Level2::MonsterHospital}, {"Mapcars9", Level2::DesertedForest},
    {"Mapcars10", Level2::MonsterCastle},  {"Mapcars11", Level2::OldVillage},
    {"Mapcars12", Level2::oldcity},        {"Mapcars13", Level2::MilitaryDistrict},
    {"Mapcars14", Level2::TheNewHospital}, {"Mapcars15", Level2::SkullsVillage},
    {"Mapcars16", Level2::Map1},           {"Mapcars17", Level2::Map2},
    {"Mapcars18", Level2::Map3},           {"Mapcars19", Level2::Map4},
    {"Mapcars20", Level2::Map5},           {"Mapcars21", Level2::Map6},
    {"Mapcars22", Level2::Map7},           {"Mapcars23", Level2::Map8},
    {"Mapcars24", Level2::Map9},           {"Mapcars25", Level2::Map10},
};

std::string refusal() {
  return GameState::currentMode == Mode::HALLOWEEN ? ScriptLocalization::QuitConditionHalloween()
                                                   : ScriptLocalization::QuitCondition();
}

// Clearing the flag asks the fader to darken the screen; without a fader the escape goes on
// unfaded.
void fadeToBlack() {
  if (ScreenFader* fader = ScreenFader::Instance()) fader->fadeIn = false;
}

}  // namespace

// ---------------------------------------------------------------- ExitDoor

void ExitDoor::fields(engine::Fields& f) {
  f("loctable", loctable);
  f("hideradar", hideradar);
  f("openwin", openwin);
  f("Main", Main);
  f("space", space);
  f("prison", prison);
  f("dist", dist);
}

void ExitDoor::onStart() {
  radar = 0;
  radarr = runtime().find("Radar");
  player = runtime().findWithTag("Player");
  engine::PreferenceStore& prefs = engine::plainPrefs();
  // The value was set to 0 above, so a missing key leaves the radar off.
  if (prefs.hasKey("Radar")) radar = prefs.getInt("Radar");
}

void ExitDoor::onUpdate() {
  const Difficulty d = GameState::currentDifficulty;
  // Opens the way for the car rewards in allldone. Other difficulties leave the flag as it was.
  if (d == Difficulty::Normal || d == Difficulty::Hard || d == Difficulty::Nightmare) YESOPENCAR = true;
  if (d == Difficulty::Nightmare) {
    show(radarr, false);
    show(hideradar, true);
  }
  if (radar == 1)
    for (auto& blip : loctable)
      if (blip) blip->setEnabled(true);
  // Measured once per frame and used by the tap handler, so a tap is judged by the latest stored
  // distance. Without a player the stored value does not change.
  if (player) distance = distanceBetween(*player, object());
  if (MoneyBagsManager::Instance()->canEscape) show(openwin, true);
}

void ExitDoor::onPointerDown() {
  // A tap from exactly `dist` away still counts.
  if (distance > dist) return;
  // `space` is tested first, so it wins when `prison` is set as well.
  if (space) Clicked22();
  else if (prison) LoadLevelScene("MenuLoader");
  else Clicked();
}

void ExitDoor::Clicked() {
  // Tested ahead of `canEscape`, so an endless run gets the message even when the escape condition
  // is met.
  if (GameState::currentMode == Mode::ENDLESS) {
    MessageBus::Post(Messages::FEEDBACK_LABEL, ScriptLocalization::ExitDoorEndless());
  } else if (MoneyBagsManager::Instance()->canEscape) {
    // The routine waits about 4 seconds before the scene changes. Without this guard a second tap
    // in that time would post WIN again and start a second routine.
    if (!escaping_) {
      // Taken at the tap, so the seconds spent on the cinematic are not counted. Time and finished
      // flag are both stored before WIN is posted, so an observer that reads them gets the final
      // values.
      GameState::levelTime = static_cast<float>(engine::Time::timeSinceLevelLoad());
      GameState::levelFinished = true;
      MessageBus::Post(Messages::WIN);
      Escape();
    }
  } else {
    MessageBus::Post(Messages::FEEDBACK_LABEL, refusal());
  }
  InteractionEnd();
}

void ExitDoor::Clicked22() {
  SpaceManger* base = Main ? Main->getComponent<SpaceManger>() : nullptr;
  if (Main && !base) engine::log::warn("ExitDoor: \"{}\" has no space manager", Main->name());
  // Without a space manager the count is 0, so the branch for more than 3 items cannot be taken.
  // That is what makes `base->space` there a valid access: 4 items show the object, while 3 go on
  // to the escape.
  const int items = base ? base->items : 0;
  const bool canEscape = MoneyBagsManager::Instance()->canEscape;
  if (GameState::currentMode == Mode::ENDLESS) {
    MessageBus::Post(Messages::FEEDBACK_LABEL, ScriptLocalization::ExitDoorEndless());
  } else if (canEscape && items > 3) {
    show(base->space, true);
  } else if (canEscape) {
    if (!escaping_) {
      GameState::levelTime = static_cast<float>(engine::Time::timeSinceLevelLoad());
      GameState::levelFinished = true;
      // The fade starts at the tap here, whereas Clicked leaves it to the routine, which starts it
      // 2 seconds in.
      fadeToBlack();
      MessageBus::Post(Messages::WIN);
      Escape();
    }
  } else {
    MessageBus::Post(Messages::FEEDBACK_LABEL, refusal());
  }
  InteractionEnd();
}

void ExitDoor::Escape() {
  // Set before the routine starts, so the guards in both tap handlers hold from this moment.
  escaping_ = true;
  startRoutine(EscapeSequence());
}

engine::Routine ExitDoor::EscapeSequence() {
  // The rewards are written before the first wait, so they do not depend on the cinematic running
  // to its end.
  allldone();
  CHECKAHIV();
  // The cinematic is the scene's; an escape from a scene without one still goes on.
  if (WinDoor* win = runtime().findObjectOfType<WinDoor>()) win->Finish();
  else engine::log::warn("ExitDoor: the scene has no win cinematic");
  // Two seconds for the cinematic, then two for the fade, and after that the next scene loads.
  co_await engine::wait::seconds(2);
  fadeToBlack();
  co_await engine::wait::seconds(2);
  FadeOutMobile();
}

void ExitDoor::FadeOutMobile() {
  const Enemy e = GameState::currentEnemy;
  // The comparison with the three enemies counts in STANDARD mode alone: Charlie in HALLOWEEN mode
  // leads to "PostGameAd".
  const bool story = (e == Enemy::Krasue || e == Enemy::Charlie || e == Enemy::Dog) && GameState::currentMode == Mode::STANDARD;
  LoadLevelScene(story ? "Outro" : "PostGameAd");
}

void ExitDoor::CHECKAHIV() {
  engine::PreferenceStore& prefs = engine::plainPrefs();
  const Difficulty d = GameState::currentDifficulty;
  if (d == Difficulty::Casual) prefs.setInt("Task1", 1);
  if (d == Difficulty::Hard) prefs.setInt("Task2", 1);
  if (d == Difficulty::Nightmare) prefs.setInt("Task3", 1);
  // Depends on the mode alone, so it can be earned together with one of the difficulty tasks
  // above.
  if (GameState::currentMode == Mode::HALLOWEEN) prefs.setInt("Task4", 1);
  for (const TaskRule& rule : kTaskRules)
    if (d == rule.difficulty && (rule.anyLevel || GameState::currentLevel == rule.level) &&
        (rule.anyEnemy || GameState::currentEnemy == rule.enemy))
      prefs.setInt(rule.key, 1);
}

void ExitDoor::allldone() {
  if (!YESOPENCAR) return;
  engine::PreferenceStore& prefs = engine::plainPrefs();
  // Compares the level being played, while the table below is matched against `chosenLevel`, a
  // value of the separate enum Level2. One escape can therefore set "Mapcars1" and a table key
  // together.
  if (GameState::currentLevel == Level::Mansion) prefs.setInt("Mapcars1", 1);
  for (const CarRule& rule : kCarRules)
    if (GameState::chosenLevel == rule.level) prefs.setInt(rule.key, 1);
}

// ---------------------------------------------------------------- WinDoor

void WinDoor::fields(engine::Fields& f) {
  f("Cam", Cam);
  f("Cam2", Cam2);
  f("charater", charater);
  f("charaterall", charaterall);
  f("hideall", hideall);
  f("openall", openall);
  f("PAS", PAS);
  f("PAS2", PAS2);
}

void WinDoor::Finish() {
  show(Cam, true);
  for (auto& a : charater)
    if (a) a->setBool("win", true);
  for (auto& o : hideall) show(o, false);
  for (auto& o : openall) show(o, true);
  // Lets onUpdate begin its work. Nothing in this class sets it back, so the posing goes on from
  // here.
  lookat = true;
}

void WinDoor::onUpdate() {
  if (!lookat) return;
  auto follow = [](engine::Ref<engine::Object>& point, const engine::Ref<engine::Object>& cam) {
    if (!point || !cam) return;
    engine::Vec3 p = point->transform().position();
    engine::Vec3 c = cam->transform().position();
    // Takes x and z from the camera and keeps the point's own height: a point at (1, 0.5, 2) with
    // a camera at (4, 3, 6) moves to (4, 0.5, 6). The characters then turn towards the camera
    // without aiming at its height.
    point->transform().setPosition({c.x, p.y, c.z});
  };
  // Done before the loop, so the characters face the points as placed in this frame.
  follow(PAS, Cam);
  follow(PAS2, Cam2);
  for (auto& character : charaterall) {
    if (!character) continue;
    if (auto* movement = character->getComponent<engine::ThirdPersonMovement>()) {
      // The cameras are detached before the character is turned below; one still parented to it
      // would swing round with it.
      if (Cam) Cam->transform().setParent(nullptr);
      if (Cam2) Cam2->transform().setParent(nullptr);
      movement->setEnabled(false);
      if (auto* behaviour = character->getComponent<engine::ThirdPersonBasicBehaviour>()) behaviour->setEnabled(false);
      if (auto* animator = character->getComponent<engine::Animator>()) {
        // The movement component has just been disabled, so the three inputs are set to 0 here and
        // do not stay at the last walking values.
        animator->setFloat("Speed", 0);
        animator->setFloat("H", 0);
        animator->setFloat("V", 0);
      }
    }
    // The third-person view uses Cam2 and PAS2, the other views Cam and PAS. Finish has already
    // shown Cam in both cases.
    if (GameState::mkmkmkmkm == cam::third) {
      if (PAS2) character->transform().lookAt(PAS2->transform().position());
      show(Cam2, true);
    } else {
      show(Cam, true);
      if (PAS) character->transform().lookAt(PAS->transform().position());
    }
  }
}

// ---------------------------------------------------------------- camHit

void camHit::fields(engine::Fields& f) { f("Car", Car); }

void camHit::park() {
  // A kinematic body no longer reacts to forces or collisions, so the object stays where it
  // touched.
  if (auto* body = getComponent<engine::Rigidbody>()) body->setKinematic(true);
}

void camHit::onCollisionEnter(const engine::Collision&) {
  if (auto* box = getComponent<engine::BoxCollider>()) box->setEnabled(false);
  park();
}

void camHit::onTriggerEnter(engine::Collider& other) {
  // The box goes off on entering a trigger of whatever tag; `inside` and the parking need the
  // "OutDoor" tag.
  if (auto* box = getComponent<engine::BoxCollider>()) box->setEnabled(false);
  if (other.object().compareTag("OutDoor")) {
    inside = true;
    park();
  }
}

void camHit::onTriggerExit(engine::Collider& other) {
  if (other.object().compareTag("OutDoor")) inside = false;
}

void camHit::onUpdate() {
  // Both conditions are needed: cars stay visible while the run is unfinished, and also when the
  // object is outside the "OutDoor" zone.
  if (!inside || !GameState::levelFinished) return;
  for (auto& car : Car) show(car, false);
  park();
}

// ---------------------------------------------------------------- NewRadar

void NewRadar::onStart() {
  // Despite its name, this handle holds the object tagged "MainCamera", so heights are compared
  // with the camera and not with the body.
  Player = runtime().findWithTag("MainCamera");
  // The exit door owns the radar switch; found once, never made.
  door_ = runtime().findObjectOfType<ExitDoor>();
  transform().setParent(nullptr);
  // Joins once the door is known, because the shared pass reads `door_` from its members.
  engine::FramePass<NewRadar>::of(runtime()).join(*this);
}

void NewRadar::onEnable() { engine::FramePass<NewRadar>::touched(*this); }

void NewRadar::onDisable() { engine::FramePass<NewRadar>::touched(*this); }

void NewRadar::onDestroy() { engine::FramePass<NewRadar>::left(*this); }

// Runs the radars as one group and tries to settle the frame with a single check. It remembers
// whether they share one door and rebuilds that answer when membership or hierarchy has changed.
void NewRadar::passAll(engine::FramePass<NewRadar>& pass) {
  // Which door the radars read changes only with the hierarchy (a door dies with a destroy).
  PassState& last = pass.state;
  if (const std::uint64_t structure = pass.runtime().structureVersion(); pass.changed || structure != last.structure) {
    pass.changed = false;
    last.structure = structure;
    last.shared = true;
    last.door = nullptr;
    bool first = true;
    for (const NewRadar* r : pass.members()) {
      const ExitDoor* door = r->door_.get();
      // A separate flag is needed because a null door is a valid first value. Doors A, A, B clear
      // `shared`, and so do null and A; each working radar then checks its own door in look.
      if (first) last.door = door, first = false;
      else if (door != last.door) last.shared = false;
    }
  }
  // While the one door's switch is off (or there is no door), no radar has anything to do.
  if (last.shared && (!last.door || last.door->radar != 1)) return;
  for (NewRadar* r : pass.members())
    if (engine::FramePass<NewRadar>::atWork(*r)) r->look();
}

void NewRadar::look() {
  // Nothing is worked out while the radar is off.
  if (!Player || !door_ || door_->radar != 1) return;
  lastPlayerPosition = Player->transform().position();
  lastPosition = transform().position();
  // Rounding widens the band: a difference of 2.4 becomes 2 and keeps the blip on, while 2.5
  // becomes 3 and turns it off. The same holds below, where -2.5 becomes -3.
  const float dy = std::round(lastPosition.y - lastPlayerPosition.y);  // halves away from zero
  if (auto* blip = getComponent<engine::RadarBlip>()) blip->setEnabled(dy >= -2 && dy <= 2);
}

// ---------------------------------------------------------------- DOOREXIT2

void DOOREXIT2::onPointerDown() {
  if (!MoneyBagsManager::Instance()->canEscape) return;
  // Stored before the load, so the key is already set when the next scene starts.
  engine::plainPrefs().setInt("prison", 1);
  LoadLevelScene("MenuLoader");
}

}  // namespace game
