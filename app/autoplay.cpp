#include "app/autoplay.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>

#include <fmt/format.h>

#include "core/enums.h"
#include "core/game_state.h"
#include "core/message_bus.h"
#include "core/utils.h"
#include "engine/input/first_person.h"
#include "engine/input/input.h"
#include "engine/input/on_screen_controls.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/layers.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "level/exit_door.h"
#include "level/journal_window.h"
#include "level/level_map.h"
#include "level/furniture.h"
#include "level/hud_hiders.h"
#include "level/money_bags.h"
#include "level/revive_manager.h"
#include "enemies/enemy_parent.h"
#include "enemies/dog_meat.h"
#include "enemies/krasue_manager.h"
#include "enemies/new_custom_enemy.h"
#include "level/interaction.h"
#include "level/potion_effects.h"
#include "level/potions.h"
#include "level/safe.h"
#include "level/space_manger.h"
#include "level/sprint.h"
#include "scenes/space_base.h"

namespace app {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kReach = 1.85f;         // m from the camera: a little inside the tap's 0.3 + 1.7
// The reach from the camera now: longer by the camera's boom in third person.
float reach() { return kReach + game::InteractionManager::reachExtra; }
constexpr float kStopDistance = 0.95f;  // m across the floor: close enough to stop and look
constexpr float kCornerReached = 0.45f; // m: a path corner this close counts as passed
constexpr double kReplanEvery = 4.0;    // game seconds: a way held is planned again this often anyway
constexpr float kStrayed = 0.6f;        // m off the way held (pushed aside, slid along a wall): plan again
constexpr float kTargetMoved = 0.3f;    // m the place walked to moved since the plan: plan again
constexpr float kMaxDragPerFrame = 90;  // pixels of look drag per frame
constexpr float kAimTolerance = 6;      // degrees
// Keeping away from the monster (distances as apart() measures them).
constexpr float kAlarm = 8.0f;          // m: closer than this, run
constexpr float kHuntedAlarm = 18.0f;   // m: while it hunts the player, run from this far
constexpr float kCalm = 12.0f;          // m: back to the bags once this far and calm for a while
constexpr double kCalmSeconds = 1.5;
constexpr double kFleeLimit = 20;       // s: a run longer than this ends once the monster is neither close nor in sight
constexpr double kDrinkTries = 1.5;     // game seconds of aiming at a cloak bottle before it is left
constexpr float kCloakedAlarm = 2.5f;   // m: cloaked, only a monster this close is run from
// m: cloaked, such a run ends once the monster is this far: a monster that stands about the
// alarm's edge would otherwise start and end a run every few frames, the player shuffling on the spot.
constexpr float kCloakedCalm = 3.5f;
constexpr double kSightEvery = 0.1;     // s between two looks along the monster's sight
constexpr float kStillWithin = 1.5f;    // m: a player or monster moved less than this since a look round stood still
constexpr double kLookRoundAnyway = 3;  // s: while both stand still, the refuge is looked for again this often
constexpr double kHuntIgnored = 10;     // s after such a run when a hunt heard from afar is not run from
constexpr float kKeepClear = 7.0f;      // m: paths that pass closer than this to it cost more
constexpr float kPlayerSpeed = 2.4f;    // m/s: the bot's walking pace
constexpr float kSafeMargin = 2.0f;     // m: a way out keeps the monster this far off at least
constexpr float kLeadSeconds = 1.5f;    // s: a refuge the player reaches this much before the monster
constexpr float kThrowMeatWithin = 12.0f; // m: running from the dog this close, meat is thrown
constexpr float kMeatBonus = 15.0f;     // m: a piece of meat counts as a bag this much nearer
constexpr double kThrowEvery = 3.0;     // game seconds between two throws
constexpr float kPuzzleDetour = 5.0f;   // m: a step of a puzzle counts this much farther than a bag
constexpr double kGiveUpGoal = 60.0;    // game seconds on one goal before it is left for a while

float horizontal(Vec3 d) { return std::sqrt(d.x * d.x + d.z * d.z); }
float length(Vec3 d) { return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z); }
float wrapDegrees(float a) {
  while (a > 180) a -= 360;
  while (a < -180) a += 360;
  return a;
}
// Heading of a direction across the floor: 0 along +Z, 90 along +X.
float headingOf(Vec3 d) { return std::atan2(d.x, d.z) * engine::kRadToDeg; }

// The cupboards and drawers by the collider of what lies in them, in scene order.
using Holders = std::vector<std::pair<const engine::Collider*, game::Furniture*>>;
Holders holdersOf(LevelFinds& finds) {
  Holders holders;
  for (game::Furniture* piece : finds.all<game::Furniture>())
    if (const engine::Collider* content = piece->contentCollider.get()) holders.push_back({content, piece});
  return holders;
}

// The cupboard or drawer that holds a bag (its contents' collider is the bag's), or null.
game::Furniture* holderOf(LevelFinds& finds, const Holders& holders, engine::Object& bag) {
  auto* collider = finds.component<engine::Collider>(bag);
  if (!collider) return nullptr;
  for (const auto& [content, piece] : holders)
    if (content == collider) return piece;
  return nullptr;
}

// Where to stand to take a bag out of a piece of furniture: in front of it (a piece faces along
// its parent's forward, the way the furniture is built), on the navigation mesh.
Vec3 standingPointFor(engine::Runtime& runtime, const engine::Object& bag, const game::Furniture& piece) {
  const engine::Transform* body = piece.transform().parent() ? piece.transform().parent() : &piece.transform();
  Vec3 facing = body->forward();
  facing.y = 0;
  const float l = length(facing);
  if (l > 1e-3f) facing = facing * (1.0f / l);
  const Vec3 at = bag.transform().position();
  Vec3 point{at.x + facing.x * 1.1f, body->position().y, at.z + facing.z * 1.1f};
  engine::NavMeshHit ground;
  if (engine::NavWorld::of(runtime).samplePosition(point, 1.0f, ground)) point = ground.position;
  return point;
}

}  // namespace

std::string AutoplayResult::line() const {
  return fmt::format("autoplay: {}, bags {}/{}, game {:.1f} s, wall {:.2f} s, {:.1f} game s per wall s", outcome, bags,
                     bagsToCollect, gameSeconds, wallSeconds, speed());
}

// ---------------------------------------------------------------- the bot

AutoplayBot::AutoplayBot(engine::Runtime& runtime, engine::Input& input) : runtime_(runtime), input_(input) {
  // What the bot looks for in a level, read in one walk of it.
  finds_.expect<game::EnemyParent, game::NewCustomEnemy, game::MoneyBagsManager, game::MoneyBag, game::Furniture,
                game::Safe, game::SecretRoomDoor, game::ExitDoor, game::DOOREXIT2, game::FullscreenStoryObject,
                game::JournalWindow, game::MapManager, game::PotionEffectManager, game::SprintManager,
                game::MeatManager, game::MeatButton, game::Meat, game::SpaceManger, game::SpaceItem>();
  game::MessageBus::AddObserver(game::Messages::MAP_FRAGMENT_DISCOVERED, this, &AutoplayBot::OnMapFragment);
}

AutoplayBot::~AutoplayBot() {
  game::MessageBus::RemoveObserver(game::Messages::MAP_FRAGMENT_DISCOVERED, this, &AutoplayBot::OnMapFragment);
}

std::string AutoplayBot::goal() const {
  if (!goalObject_) return "none";
  return fmt::format("{} at ({:.1f}, {:.1f}, {:.1f})", goalObject_->name(), goalPoint_.x, goalPoint_.y, goalPoint_.z);
}

game::MoneyBagsManager* AutoplayBot::bagsManager() { return finds_.first<game::MoneyBagsManager>(); }

bool AutoplayBot::findLevel() {
  if (!player_) player_ = runtime_.findWithTag("Player");
  if (!camera_) camera_ = runtime_.findWithTag("MainCamera");
  return player_ && camera_;
}

engine::FirstPersonInput* AutoplayBot::playerInput() const {
  return player_ ? finds_.component<engine::FirstPersonInput>(*player_) : nullptr;
}

void AutoplayBot::skipGoal(float seconds) {
  if (goalObject_) skipped_.push_back({goalObject_, runtime_.time().time() + seconds});
  goalObject_.reset();
  goalHolder_.reset();
  path_.clear();
  tapsOnGoal_ = 0;
  stuck_ = 0;
}

void AutoplayBot::chooseGoal() {
  const double now = runtime_.time().time();
  std::erase_if(skipped_, [&](auto& s) { return !s.first || s.second < now; });
  if (!bags_) bags_ = finds_.first<game::MoneyBagsManager>();
  if (chooseSpaceGoal()) return;
  if (bags_ && bags_->canEscape) {
    if (goalIsExit_ && goalObject_) return;
    // The exit door, or a level's plain door out (the Prison's).
    engine::Object* door = nullptr;
    if (auto* exit = finds_.first<game::ExitDoor>()) door = &exit->object();
    else if (auto* plain = finds_.first<game::DOOREXIT2>()) door = &plain->object();
    if (!door) return;
    goalObject_ = door;
    goalHolder_.reset();
    goalIsExit_ = true;
    // The floor in front of the door, on the side the player comes from.
    Vec3 at = door->transform().position();
    Vec3 toPlayer = player_->transform().position() - at;
    Vec3 normal = door->transform().right();  // the door is thin along its own x
    if (normal.x * toPlayer.x + normal.z * toPlayer.z < 0) normal = normal * -1.0f;
    goalPoint_ = {at.x + normal.x * 1.2f, at.y, at.z + normal.z * 1.2f};
    engine::NavMeshHit ground;
    if (engine::NavWorld::of(runtime_).samplePosition(goalPoint_, 2.5f, ground)) goalPoint_ = ground.position;
    plannedAt_ = -1e9;
    tapsOnGoal_ = 0;
    return;
  }
  if (goalObject_ && !goalDone()) return;
  goalObject_.reset();
  goalHolder_.reset();
  goalIsExit_ = false;
  goalFromStand_ = false;
  auto pick = [&](const GoalOption& option) {
    goalObject_ = option.target;
    goalHolder_ = option.holder;
    goalPoint_ = option.stand;
    goalFromStand_ = option.fromStand;
    goalSince_ = now;
  };

  const Vec3 from = player_->transform().position();
  std::vector<GoalOption> candidates;
  auto consider = [&](engine::Object* o, game::Furniture* holder, Vec3 stand, bool fromStand, float bonus,
                      bool standLater = false) {
    bool skip = std::any_of(skipped_.begin(), skipped_.end(), [&](auto& s) { return s.first.get() == o; });
    if (skip) return;
    Vec3 d = o->transform().position() - from;
    float guess = horizontal(d) + std::abs(d.y) * 8;  // a floor away counts as a long walk
    if (threat_.present && apart(o->transform().position(), threat_.position) < kKeepClear) guess += 40;
    candidates.push_back({o, guess - bonus, holder, stand, fromStand, bonus, standLater});
  };
  const Holders holders = holdersOf(finds_);
  for (game::MoneyBag* bag : finds_.all<game::MoneyBag>()) {
    engine::Object* o = &bag->object();
    game::Furniture* holder = holderOf(finds_, holders, *o);
    // A bag a puzzle keeps (the locked safe's, the one behind the planks) waits for the puzzle.
    if (!holder && keptByPuzzle(*o)) continue;
    if (holder) consider(o, holder, {}, true, 0, true);
    else if (auto stand = puzzleStand(*o)) consider(o, nullptr, *stand, true, 0);
    else consider(o, nullptr, o->transform().position(), false, 0);
  }
  for (const PuzzleStep& step : puzzleSteps()) consider(step.target, nullptr, step.stand, step.fromStand, -kPuzzleDetour);
  for (const PuzzleStep& step : bottlesOnTheWay()) consider(step.target, nullptr, step.stand, false, -bottleDetour());
  // In a dog run a piece of meat is worth fetching while the player carries none.
  if (carriesNoMeat())
    for (game::Meat* piece : finds_.all<game::Meat>())
      if (piece->canBeCollected) consider(&piece->object(), nullptr, piece->transform().position(), false, kMeatBonus);
  std::sort(candidates.begin(), candidates.end(), [](auto& a, auto& b) { return a.guess < b.guess; });
  // Only the options weighed need their standing point on the mesh.
  auto stand = [&](GoalOption& option) -> GoalOption& {
    if (option.standLater) option.stand = standingPointFor(runtime_, *option.target, *option.holder);
    option.standLater = false;
    return option;
  };
  engine::NavWorld& nav = engine::NavWorld::of(runtime_);
  float best = 1e9f;
  for (std::size_t i = 0; i < candidates.size() && i < 5; ++i) {
    stand(candidates[i]);
    // A walk is no shorter than the straight line (less a metre for the ends of the way, which
    // lie on the mesh): an option whose line is already past the best walk cannot win.
    if (length(candidates[i].stand - from) - 1.0f - candidates[i].bonus >= best) continue;
    engine::NavPath path;
    if (!nav.calculatePath(from, candidates[i].stand, path)) continue;
    if (path.status != engine::NavPathStatus::Complete) continue;
    // A bag by the monster, or behind it, is a long way round.
    float l = path.length() + 4 * danger(path.corners, kKeepClear) - candidates[i].bonus;
    if (l < best) {
      best = l;
      pick(candidates[i]);
    }
  }
  if (!goalObject_ && !candidates.empty()) {
    pick(stand(candidates.front()));
  }
  plannedAt_ = -1e9;
  tapsOnGoal_ = 0;
  stuck_ = 0;
}

bool AutoplayBot::plan(Vec3 target) {
  engine::NavPath path;
  plannedAt_ = runtime_.time().time();
  plannedTo_ = target;
  legFrom_ = player_->transform().position();
  if (!engine::NavWorld::of(runtime_).calculatePath(legFrom_, target, path)) {
    path_.clear();
    return false;
  }
  path_ = path.corners;
  return !path_.empty();
}

void AutoplayBot::beforeFrame() {
  if (!findLevel()) return;
  const Vec3 here = player_->transform().position();
  walked_ += horizontal(here - lastPosition_) < 2 ? horizontal(here - lastPosition_) : 0;
  lastPosition_ = here;
  watchMonster();
  throwMeat();
  if (attendWindows()) return;
  useSprint();
  chooseGoal();
  steer();
}

bool AutoplayBot::click(std::string_view path) { return click(finds_.at(path)); }

bool AutoplayBot::click(engine::Object* o) {
  // A button shows (and takes a tap) with its picture.
  auto* rect = o ? finds_.component<engine::RectTransform>(*o) : nullptr;
  auto* picture = o ? finds_.component<engine::Image>(*o) : nullptr;
  engine::UiRect r;
  if (!rect || !o->activeInHierarchy() || (picture && !picture->isActiveAndEnabled()) || !rect->screenRect(r)) return false;
  input_.injectTap(tapFinger_, r.center());
  clickWait_ = 4;
  return true;
}

bool AutoplayBot::attendWindows() {
  constexpr int kLookFrames = 40;  // frames spent looking at a window (game time stands still)
  if (!story_) story_ = finds_.first<game::FullscreenStoryObject>();
  if (!journal_) journal_ = finds_.first<game::JournalWindow>();
  if (!map_) map_ = finds_.first<game::MapManager>();
  if (clickWait_ > 0) {  // a tap takes two frames: down, then up
    --clickWait_;
    releaseJoystick();
    return true;
  }
  auto busy = [&] {
    releaseJoystick();
    return ++windowFrames_ >= kLookFrames;
  };
  if (story_) {
    for (engine::Object* shown : {story_->photo.get(), story_->note.get()}) {
      if (!shown || !shown->activeInHierarchy()) continue;
      if (busy()) {
        windowFrames_ = 0;
        for (engine::Transform* child : shown->transform().children())
          if (child->object().name() == "Close") click(&child->object());
      }
      return true;
    }
  }
  if (journal_ && journal_->IsOpen()) {
    if (windowFrames_ == kLookFrames / 2) click("HUD/Journal/Journal Window/Next");
    if (busy()) {
      journalSeen_ = true;
      windowFrames_ = 0;
      click("HUD/Journal/Journal Window/Close");
    }
    return true;
  }
  if (map_ && map_->IsOpen()) {
    if (busy()) {
      mapSeen_ = true;
      windowFrames_ = 0;
      click("HUD/Journal/Map Window/Resume");
    }
    return true;
  }
  windowFrames_ = 0;
  // Opening one: while calm, and only where the HUD shows its button.
  if (fleeing_ || threat_.hunting) return false;
  // A button that does not open its window is tried three times.
  if (!journalSeen_ && game::GameState::collectedBags >= 2 && click("HUD/Journal/Journal Button/Face")) {
    journalSeen_ = ++journalTries_ >= 3;
    return true;
  }
  if (!mapSeen_ && fragmentFound_ && runtime_.time().timeSinceSceneLoad() > 3 && click("HUD/Journal/Map Button/Face")) {
    mapSeen_ = ++mapTries_ >= 3;
    return true;
  }
  return false;
}

engine::Object* AutoplayBot::meatButton() const {
  game::MeatButton* button = finds_.first<game::MeatButton>();
  return button ? &button->object() : nullptr;
}

bool AutoplayBot::carriesNoMeat() const {
  game::MeatManager* meat = finds_.first<game::MeatManager>();
  return meat && meatButton() && meat->GetAvailableMeat() == 0;
}

void AutoplayBot::throwMeat() {
  game::MeatManager* meat = finds_.first<game::MeatManager>();
  engine::Object* button = meatButton();
  if (!meat || !button || meat->GetAvailableMeat() <= 0 || !fleeing_ || threat_.distance > kThrowMeatWithin) return;
  const double now = runtime_.time().time();
  if (now - lastThrow_ < kThrowEvery) return;
  engine::UiRect r;
  if (!engine::rectTransformOf(*button).screenRect(r)) return;
  lastThrow_ = now;
  input_.injectTap(tapFinger_, r.center());
  engine::log::info("autoplay: meat thrown at the dog {:.1f} m away", threat_.distance);
}

void AutoplayBot::steer() {
  if (!goalObject_ && !fleeing_) {
    releaseJoystick();
    return;
  }
  const double now = runtime_.time().time();
  const Vec3 feet = player_->transform().position();
  const Vec3 eye = camera_->transform().position();
  auto* fpCamera = finds_.component<engine::FirstPersonCamera>(*camera_);
  // The player turns only when the look pad drags: between drags the heading is the one worked out last.
  const Vec3 facing = player_->transform().forward();
  if (std::memcmp(&facing, &facing_, sizeof facing) != 0) {
    facing_ = facing;
    yaw_ = headingOf(facing);
  }
  const float yaw = yaw_;
  const float pitch = fpCamera ? fpCamera->pitch() : 0;

  // What to tap: the bag itself, the cupboard or drawer it lies in while that is shut (the middle
  // of its door or front), or the middle of the exit door.
  engine::Object* target = goalObject_.get();
  Vec3 aim = goalObject_ ? aimPoint(*goalObject_) : refuge_;
  if (goalHolder_ && !goalHolder_->isOpen) {
    target = &goalHolder_->object();
    if (auto* front = finds_.component<engine::Collider>(goalHolder_->object())) aim = front->bounds().center;
  }
  // A run that ends at a cloak bottle ends with drinking it; a bottle that does not take the tap
  // within a moment is left.
  bool drink = fleeing_ && refugeBottle_ && refugeBottle_->activeInHierarchy() &&
               horizontal(refugeBottle_->transform().position() - feet) < kStopDistance;
  if (!drink) drinkingSince_ = now;
  if (drink && now - drinkingSince_ > kDrinkTries) {
    skipped_.push_back({refugeBottle_, now + 20});
    refugeBottle_.reset();
    refugeChosenAt_ = lookedRoundAt_ = -1e9;
    drink = false;
  }
  if (drink) {
    target = refugeBottle_.get();
    aim = aimPoint(*target);
  }
  const Vec3 toAim = aim - feet;
  const bool sameFloor = std::abs(toAim.y) < 2.0f;
  // Running from the monster there is no stopping to tap.
  const float atStand = horizontal(goalPoint_ - feet), toTap = length(aim - eye);
  const bool close = drink || (!fleeing_ && sameFloor &&
                               (goalIsExit_ || goalHolder_ ? atStand < 0.5f || toTap < reach() - 0.2f
                                : goalFromStand_           ? (atStand < 0.5f && toTap <= reach()) || toTap < reach() - 0.2f
                                                           : horizontal(toAim) < kStopDistance));
  // A goal that will not be taken (out of reach, or the tap lands elsewhere) is left for a while.
  if (!fleeing_ && !goalIsExit_ && now - goalSince_ > kGiveUpGoal) {
    skipGoal(30);
    releaseJoystick();
    return;
  }
  if (close) {
    holdJoystick({0, 0});
    const float wantYaw = headingOf(toAim);
    const float wantPitch = std::atan2(eye.y - aim.y, std::max(0.05f, horizontal(aim - eye))) * engine::kRadToDeg;
    const float yawError = wrapDegrees(wantYaw - yaw);
    const float pitchError = wantPitch - pitch;
    look(yawError, pitchError);
    if (std::abs(yawError) < kAimTolerance && std::abs(pitchError) < kAimTolerance && now - lastTap_ > 0.4) {
      if (drink) {
        if (length(aim - eye) <= reach() && tapAt(aim, target))
          engine::log::info("autoplay: cloak drunk with the monster {:.1f} m away", threat_.distance);
      } else if (length(aim - eye) <= reach() && tapAt(aim, target)) {
        ++tapsOnGoal_;
        if (target != goalObject_.get()) ++piecesOpened_;
      }
      lastTap_ = now;
      if (tapsOnGoal_ > 6) skipGoal(30);
    }
    progressCheckAt_ = now + 1.5;
    progressFrom_ = feet;
    return;
  }

  // Walking: follow the path held while the player keeps to it (the mesh stands, so the way
  // there stays the same); plan again once the place to walk to moved or the player strayed
  // from the way, and now and then anyway.
  const Vec3 walkTo = fleeing_ ? refuge_ : goalIsExit_ || goalHolder_ || goalFromStand_ ? goalPoint_ : aim;
  if (path_.empty() || now - plannedAt_ > kReplanEvery || horizontal(walkTo - plannedTo_) > kTargetMoved ||
      offTheWay(feet) > kStrayed) {
    if (!plan(walkTo)) {
      if (!fleeing_) skipGoal(10);
      releaseJoystick();
      return;
    }
  }
  while (path_.size() > 1 && horizontal(path_.front() - feet) < kCornerReached) {
    legFrom_ = path_.front();
    path_.erase(path_.begin());
  }
  Vec3 next = path_.front();
  if (path_.size() == 1 && horizontal(next - feet) < kCornerReached) next = walkTo;
  const float yawError = wrapDegrees(headingOf(next - feet) - yaw);

  // Stuck against something: step aside for a moment, then plan again.
  if (now >= progressCheckAt_) {
    if (horizontal(feet - progressFrom_) < 0.4f) {
      ++stuck_;
      unstickUntil_ = now + 0.6;
      unstickDirection_ = engine::Random::range(0, 2) == 0 ? -1.0f : 1.0f;
      plannedAt_ = -1e9;
      if (stuck_ > 6 && !fleeing_) skipGoal(20);
    } else {
      stuck_ = 0;
    }
    progressCheckAt_ = now + 1.5;
    progressFrom_ = feet;
  }
  Vec2 stick;
  if (now < unstickUntil_) {
    stick = {unstickDirection_, -0.3f};
  } else {
    const float r = yawError * engine::kDegToRad;
    const float pace = std::abs(yawError) > 70 && !fleeing_ ? 0.25f : 1.0f;
    stick = Vec2{std::sin(r), std::cos(r)} * pace;
  }
  holdJoystick(stick);
  look(std::clamp(yawError, -25.0f, 25.0f), -pitch);
}

float AutoplayBot::offTheWay(Vec3 feet) const {
  if (path_.empty()) return 0;
  // Across the floor, from the stretch between the last corner passed and the next.
  const Vec3 a = legFrom_, b = path_.front();
  const float dx = b.x - a.x, dz = b.z - a.z, l2 = dx * dx + dz * dz;
  const float t = l2 > 1e-6f ? std::clamp(((feet.x - a.x) * dx + (feet.z - a.z) * dz) / l2, 0.0f, 1.0f) : 0.0f;
  return horizontal(feet - Vec3{a.x + dx * t, feet.y, a.z + dz * t});
}

float AutoplayBot::apart(Vec3 a, Vec3 b) {
  const float across = horizontal(a - b), up = std::abs(a.y - b.y);
  return up < 1.5f ? std::sqrt(across * across + up * up) : across + up * 4;
}

void AutoplayBot::watchMonster() {
  threat_ = {};
  // The nearest monster on stage is the one to keep away from (the Double and the hunting pair
  // are two).
  const Vec3 feet = player_->transform().position();
  engine::Component* monster = nullptr;
  auto consider = [&](engine::Component* m) {
    const Vec3 at = m->transform().position();
    const float d = apart(feet, at);
    if (!monster || d < threat_.distance) {
      monster = m;
      threat_.distance = d;
      threat_.position = at;
    }
  };
  for (game::EnemyParent* m : finds_.all<game::EnemyParent>()) consider(m);
  for (game::NewCustomEnemy* m : finds_.all<game::NewCustomEnemy>()) consider(m);
  if (!monster) return;
  threat_.present = true;
  if (auto* legs = finds_.component<engine::NavMeshAgent>(monster->object())) {
    threat_.speed = std::max(legs->speed, 0.5f);
    threat_.moving = length(legs->velocity()) > 0.2f;
  }
  if (auto* krasue = monster->as<game::KrasueManager>()) {
    const game::State state = krasue->GetState();
    threat_.hunting = state == game::State::Chasing || state == game::State::CheckLastKnownLocation ||
                      state == game::State::Attack;
  } else if (auto* hunter = monster->as<game::NewCustomEnemy>()) {
    threat_.hunting = hunter->state == 2 || (hunter->state == 1 && !hunter->blinde && hunter->dist2 < hunter->Dis());
  }

  const double now = runtime_.time().time();
  // A hunt heard from afar counts while the monster is on the move and for a while only: one that
  // stands, or searches on and on where it cannot see the player, does not keep the player running.
  // Cloaked, the player is not seen, and only a chase (which needs sight) kills: the monster
  // counts only when it is about to walk into the player. Its sight is looked along only where
  // it decides: not cloaked, not close enough to run from anyway, and not while a hunt close by
  // keeps the player running (unless that run is long enough for sight alone to keep it going).
  const bool hidden = cloaked();
  const bool huntNear = !hidden && threat_.hunting && threat_.moving && threat_.distance < kHuntedAlarm &&
                        now > huntIgnoredUntil_;
  const bool sightDecides = !huntNear || (fleeing_ && now - fleeingSince_ > kFleeLimit);
  const bool closeOrSeen = hidden ? threat_.distance < (fleeing_ ? kCloakedCalm : kCloakedAlarm)
                                  : threat_.distance < kAlarm || (threat_.distance < kHuntedAlarm && sightDecides &&
                                                                  playerInMonsterView(*monster));
  if (closeOrSeen || huntNear) {
    calmSince_ = now;
    if (!fleeing_) {
      fleeing_ = true;
      fleeingSince_ = now;
      refugeChosenAt_ = -1e9;
    }
  }
  const bool runLongEnough = fleeing_ && !closeOrSeen && now - fleeingSince_ > kFleeLimit;
  if (runLongEnough) huntIgnoredUntil_ = now + kHuntIgnored;
  if (runLongEnough || (fleeing_ && hidden && !closeOrSeen) ||
      (fleeing_ && now - calmSince_ > kCalmSeconds && threat_.distance > kCalm)) {
    fleeing_ = false;
    plannedAt_ = -1e9;
    goalObject_.reset();  // choose the best bag again from where the run ended
    goalHolder_.reset();
    goalIsExit_ = false;
  }
  if (fleeing_ && now - refugeChosenAt_ > 0.75) chooseRefuge();
}

float AutoplayBot::danger(const std::vector<Vec3>& corners, float radius) const {
  if (!threat_.present || corners.empty()) return 0;
  float total = 0;
  for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
    const Vec3 a = corners[i], b = corners[i + 1];
    const int steps = std::max(1, static_cast<int>(length(b - a)));
    for (int k = 0; k < steps; ++k) {
      const Vec3 p = a + (b - a) * (static_cast<float>(k) / static_cast<float>(steps));
      total += std::max(0.0f, radius - apart(p, threat_.position));
    }
  }
  return total;
}

bool AutoplayBot::inMonsterView(Vec3 feet) const {
  if (!threat_.present) return false;
  const Vec3 eye = threat_.position + Vec3{0, 1.5f, 0}, heart = feet + Vec3{0, 1.2f, 0};
  if (length(heart - eye) > game::EnemyParent::kSightDistance) return false;
  engine::RaycastHit hit;
  return !engine::PhysicsWorld::of(runtime_).raycast(eye, heart - eye, hit, length(heart - eye),
                                                     engine::Layers::mask("Default"));
}

bool AutoplayBot::playerInMonsterView(const engine::Component& monster) {
  const double now = runtime_.time().time();
  if (sightOf_ != &monster || now - sightAt_ >= kSightEvery || now < sightAt_) {
    seen_ = inMonsterView(player_->transform().position());
    sightOf_ = &monster;
    sightAt_ = now;
  }
  return seen_;
}

float AutoplayBot::clearance(const std::vector<Vec3>& corners, float atMost) const {
  // The monster follows the player where they are: walk the way in steps of a tenth of a second
  // with the monster heading for the player at its speed meanwhile, and keep the closest it gets.
  if (!threat_.present || corners.empty()) return 1e9f;
  constexpr float kStep = 0.1f;
  Vec3 at = corners.front(), monster = threat_.position;
  float worst = apart(at, monster);
  if (worst <= atMost) return worst;
  for (std::size_t i = 1; i < corners.size(); ++i) {
    while (true) {
      const Vec3 toCorner = corners[i] - at;
      const float left = length(toCorner);
      const float stride = kPlayerSpeed * kStep;
      at = left <= stride ? corners[i] : at + toCorner * (stride / left);
      const Vec3 chase = at - monster;
      const float gap = length(chase);
      monster = gap <= threat_.speed * kStep ? at : monster + chase * (threat_.speed * kStep / gap);
      worst = std::min(worst, apart(at, monster));
      if (worst <= atMost) return worst;
      if (left <= stride) break;
    }
  }
  return worst;
}

float AutoplayBot::refugeScore(Vec3 place, const engine::NavPath& path, float& chase, std::optional<bool> seen) const {
  // A place off the mesh: the path ends somewhere else.
  if (path.corners.empty() || apart(path.corners.back(), place) > 0.75f || path.length() < 1.0f) return 1e9f;
  // The way must keep the monster out of reach all along...
  if (clearance(path.corners, std::nextafter(kSafeMargin, 0.0f)) < kSafeMargin) return 1e9f;
  // ...and the monster's own way there must be well longer than the player's. It can always walk
  // to where the player's way starts and follow it: where even that leaves too short a lead, its
  // own way is not asked of the mesh.
  engine::NavWorld& nav = engine::NavWorld::of(runtime_);
  if (std::isnan(chase)) {
    engine::NavPath toStart;
    chase = nav.calculatePath(threat_.position, path.corners.front(), toStart) &&
                    toStart.status == engine::NavPathStatus::Complete
                ? toStart.length()
                : std::numeric_limits<float>::infinity();
  }
  if (std::min(chase + path.length(), 60.0f) / threat_.speed - path.length() / kPlayerSpeed < kLeadSeconds) return 1e9f;
  engine::NavPath its;
  float theirs = 60;
  if (nav.calculatePath(threat_.position, place, its) && its.status == engine::NavPathStatus::Complete)
    theirs = std::min(its.length(), 60.0f);
  const float lead = theirs / threat_.speed - path.length() / kPlayerSpeed;
  if (lead < kLeadSeconds) return 1e9f;
  // Far from the monster's reach first, a short walk second; out of its sight the chase ends.
  float score = 0.3f * path.length() - theirs;
  if (!(seen ? *seen : inMonsterView(place))) score -= 6;  // the sight ray only when not already asked
  return score;
}

engine::NavWorld::MeshEnd AutoplayBot::standingEnd(Vec3 place) {
  engine::NavWorld& nav = engine::NavWorld::of(runtime_);
  if (nav.meshHash() != standingEndsMesh_ || standingEnds_.size() > 1024) {
    standingEnds_.clear();
    standingEndsMesh_ = nav.meshHash();
  }
  std::array<std::uint32_t, 3> key;
  std::memcpy(key.data(), &place, sizeof key);
  auto known = standingEnds_.find(key);
  if (known != standingEnds_.end()) return known->second;
  std::vector<engine::NavWorld::MeshEnd> found;
  nav.meshEnds({place}, found);
  return standingEnds_.emplace(key, found.front()).first->second;
}

void AutoplayBot::chooseRefuge() {
  refugeChosenAt_ = runtime_.time().time();
  const Vec3 from = player_->transform().position();
  // Almost at the cloak bottle: drink it rather than think again.
  if (refugeBottle_ && refugeBottle_->activeInHierarchy() && apart(from, refugeBottle_->transform().position()) < 3) return;
  engine::NavWorld& nav = engine::NavWorld::of(runtime_);
  // A look round with the player and the monster still about where they stood for the last one
  // would find what that one found: it is taken again once either has moved a stride, and every
  // few seconds anyway. A run that starts again keeps the place found just before.
  const double now = runtime_.time().time();
  if (now - lookedRoundAt_ < kLookRoundAnyway && length(from - lookedFrom_) < kStillWithin &&
      length(threat_.position - lookedMonster_) < kStillWithin)
    return;
  lookedRoundAt_ = now;
  lookedFrom_ = from;
  lookedMonster_ = threat_.position;

  // Places worth running to: the patrol points, the bags, and points around the player; those
  // farther than 35 m are not worth the run. Where the walks to them end on the mesh is found
  // once for the points and the bags, which stay where they are, and anew for the points about
  // the player.
  std::vector<Vec3> places, around;
  std::vector<engine::NavWorld::MeshEnd> ends, aroundEnds;
  std::vector<std::size_t> aroundAt;  // where each point about the player stands in `places`
  auto add = [&](Vec3 p, bool stays) {
    if (apart(p, from) > 35) return;
    if (!stays) {
      aroundAt.push_back(places.size());
      around.push_back(p);
    }
    places.push_back(p);
    ends.push_back(stays ? standingEnd(p) : engine::NavWorld::MeshEnd{});
  };
  for (engine::Object* node : finds_.tagged("node")) add(node->transform().position(), true);
  for (game::MoneyBag* bag : finds_.all<game::MoneyBag>()) add(bag->transform().position(), true);
  for (float r : {3.0f, 6.0f, 12.0f})
    for (int k = 0; k < 12; ++k) {
      const float a = static_cast<float>(k) * 30 * engine::kDegToRad;
      engine::NavMeshHit hit;
      if (nav.samplePosition(from + Vec3{std::sin(a) * r, 0, std::cos(a) * r}, 1.5f, hit)) add(hit.position, false);
    }
  nav.meshEnds(around, aroundEnds);
  for (std::size_t k = 0; k < aroundAt.size(); ++k) ends[aroundAt[k]] = aroundEnds[k];
  // How far the player and the monster walk to each place, from one search over the mesh each
  // instead of a path per place. The estimates run long (see walkingDistances); they
  // order the places, and only the most promising are walked as paths and weighed exactly.
  constexpr float kFarthest = 60;  // m: a walk at least this long counts as this long
  std::vector<float> walks;
  nav.walkingDistances({from, threat_.position}, ends, kFarthest, walks);
  const float* walk = walks.data();
  auto theirWalk = [&](std::size_t i) { return threat_.present ? std::min(walks[places.size() + i], kFarthest) : kFarthest; };

  // The player's way to each place, asked of the mesh once: the way out below, when nowhere is
  // safe, walks the same places again.
  struct Way {
    Vec3 place;
    bool complete;
    engine::NavPath path;
  };
  std::vector<Way> ways;
  engine::NavPath path;
  float startGap = -1;  // from the player to where their ways start (the mesh under them), once known
  auto pathTo = [&](Vec3 place) {
    for (const Way& w : ways)
      if (std::memcmp(&w.place, &place, sizeof place) == 0) {
        path = w.path;
        return w.complete;
      }
    const bool complete = nav.calculatePath(from, place, path) && path.status == engine::NavPathStatus::Complete;
    ways.push_back({place, complete, path});
    if (startGap < 0 && !path.corners.empty()) startGap = length(path.corners.front() - from);
    return complete;
  };
  // A monster faster than the player, walking straight at them, closes the gap by at least the
  // difference of their paces for every second of the player's walk, whichever way it runs, and
  // that walk is at least the straight line to within 0.75 m of the place (a way ending farther
  // off counts for nothing). So the most the gap can be at the end tells, before the way is asked
  // of the mesh, that clearance() would find the monster closer than that: the bound, with a
  // little slack for rounding, where it is under 1.5 m (no floor between, so apart() measures the
  // same); otherwise 1e9.
  auto gapAtMost = [&](Vec3 place) {
    if (startGap < 0 || threat_.speed <= kPlayerSpeed) return 1e9f;
    const float line = std::max(0.0f, length(place - from) - startGap - 0.75f);
    const float gap = length(threat_.position - from) + startGap - (threat_.speed / kPlayerSpeed - 1) * line + 0.05f;
    return gap < 1.5f ? gap : 1e9f;
  };
  const bool stillFar = apart(refuge_, from) > 1.5f;
  float chase = std::numeric_limits<float>::quiet_NaN();  // the monster's walk to the player's ways, once asked
  float current = stillFar && pathTo(refuge_) ? refugeScore(refuge_, path, chase) : 1e9f;
  if (current < 1e9f && refugeBottle_ && refugeBottle_->activeInHierarchy()) current -= cloakBonus();
  float best = current - 4;  // a new place must be clearly better: no dithering between two
  bool changed = false;
  // The places in order of the score refugeScore gives with the estimated walks. A place is left
  // out that no way reaches, or where even the straight line to it (less 1 m for the ends of the
  // way: the player's walk is never shorter) leaves too small a lead over the monster's estimated
  // walk. Weighed exactly in that order until three are safe: the estimates cannot tell a way
  // that passes the monster, so the search goes on until safe places are found.
  struct Candidate {
    float estimate;
    std::size_t index;
    bool seen = false;    // whether the monster sees the place
    bool looked = false;  // its sight ray was cast (until then the place counts as out of sight)
  };
  auto estimate = [&](std::size_t i, bool seen) { return 0.3f * walk[i] - theirWalk(i) - (seen ? 0.0f : 6.0f); };
  std::vector<Candidate> order;
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (!(walk[i] >= 1.0f) || !std::isfinite(walk[i])) continue;
    const float line = std::max(0.0f, length(places[i] - from) - 1.0f);
    if (theirWalk(i) / threat_.speed - line / kPlayerSpeed < kLeadSeconds) continue;
    order.push_back({estimate(i, false), i});
  }
  // The next place in that order (ties in the order of the places). Being in sight only adds to
  // the estimate, so a place not looked at yet counts as out of sight, its lowest, and its sight
  // ray is cast once it comes first: the order is the one every ray would give, and only the
  // places weighed and a few about them are looked at.
  auto next = [&]() -> std::optional<Candidate> {
    while (!order.empty()) {
      const auto first = std::min_element(order.begin(), order.end(), [](const Candidate& a, const Candidate& b) {
        return a.estimate < b.estimate || (a.estimate == b.estimate && a.index < b.index);
      });
      if (!first->looked) {
        first->looked = true;
        first->seen = inMonsterView(places[first->index]);
        if (first->seen) first->estimate = estimate(first->index, true);
        continue;
      }
      const Candidate c = *first;
      order.erase(first);
      return c;
    }
    return std::nullopt;
  };
  constexpr int kSafeWeighed = 3;
  int safe = 0;
  while (safe < kSafeWeighed) {
    const std::optional<Candidate> c = next();
    if (!c) break;
    const Vec3 place = places[c->index];
    if (gapAtMost(place) < kSafeMargin || !pathTo(place)) continue;
    const float score = refugeScore(place, path, chase, c->seen);
    if (score < 1e9f) ++safe;
    if (score < best) {
      best = score;
      refuge_ = place;
      changed = true;
    }
  }
  // A cloak bottle the player reaches first ends the hunt: far better than any other place.
  if (refugeBottle_ && !refugeBottle_->activeInHierarchy()) refugeBottle_.reset();
  for (engine::Object* bottle : cloakBottlesNear(from)) {
    engine::NavMeshHit ground;
    if (!nav.samplePosition(bottle->transform().position(), 1.0f, ground) || !pathTo(ground.position)) continue;
    const float score = refugeScore(ground.position, path, chase);
    if (score >= 1e9f) continue;
    if (bottle == refugeBottle_.get()) continue;  // the current choice, scored above
    if (score - cloakBonus() < best) {
      best = score - cloakBonus();
      refuge_ = ground.position;
      refugeBottle_ = bottle;
      changed = true;
    }
  }
  if (changed && refugeBottle_ && apart(refuge_, refugeBottle_->transform().position()) > 1.0f) refugeBottle_.reset();
  if (!changed && current >= 1e9f) {
    // Nowhere safe: the way that keeps the monster farthest off, keeping the last such choice
    // unless another is clearly wider.
    float widest = stillFar && pathTo(refuge_) ? clearance(path.corners) + 0.5f : -1e9f;
    // The widest ways are likely where the monster is farthest behind when the player arrives:
    // the places in that order, at most ten of them walked.
    order.clear();
    for (std::size_t i = 0; i < places.size(); ++i)
      if (std::isfinite(walk[i])) order.push_back({walk[i] / kPlayerSpeed - theirWalk(i) / threat_.speed, i});
    std::stable_sort(order.begin(), order.end(),
                     [](const Candidate& a, const Candidate& b) { return a.estimate < b.estimate; });
    constexpr int kWidestWeighed = 10;
    int weighed = 0;
    for (const Candidate& candidate : order) {
      const Vec3 place = places[candidate.index];
      // A way is never wider than the gap where it starts (clearance() counts it).
      if (gapAtMost(place) <= widest) continue;
      if (++weighed > kWidestWeighed) break;
      if (!pathTo(place) || path.corners.empty() ||
          apart(path.corners.front(), threat_.position) <= widest || apart(path.corners.back(), place) > 0.75f ||
          path.length() < 1.0f)
        continue;
      const float c = clearance(path.corners, widest);  // only a wider way counts
      if (c > widest) {
        widest = c;
        refuge_ = place;
        refugeBottle_.reset();
        changed = true;
      }
    }
  }
  if (changed) plannedAt_ = -1e9;
}

void AutoplayBot::look(float yawError, float pitchError) {
  auto* input = playerInput();
  if (!input || !input->lookPad()) return;
  engine::DragField* pad = input->lookPad();
  const Vec2 sensitivity = input->lookSensitivity();
  const float perPixelX = engine::FirstPersonInput::kDegreesPerPixel * std::max(0.01f, sensitivity.x);
  const float perPixelY = engine::FirstPersonInput::kDegreesPerPixel * std::max(0.01f, sensitivity.y);
  Vec2 drag{std::clamp(yawError / perPixelX, -kMaxDragPerFrame, kMaxDragPerFrame),
            std::clamp(-pitchError / perPixelY, -kMaxDragPerFrame, kMaxDragPerFrame)};
  const bool wanted = std::abs(drag.x) >= 0.5f || std::abs(drag.y) >= 0.5f;

  if (look_.state == Finger::Down && (pad->fingerId() != look_.id || !pad->interactable())) {
    // The pad let go of the finger (the controls were switched off): lift it and start again.
    input_.injectTouch(look_.id, engine::TouchPhase::Ended, look_.position);
    look_.state = Finger::Up;
    return;
  }
  if (!wanted) return;
  if (look_.state == Finger::Up) {
    if (!pad->interactable()) return;
    look_.area = pad->screenArea();
    look_.position = safePadPoint(look_.area);
    input_.injectTouch(look_.id, engine::TouchPhase::Began, look_.position);
    look_.state = Finger::Down;
    return;
  }
  Vec2 to = look_.position + drag;
  const engine::ScreenRect& area = look_.area;
  if (to.x < area.min.x + 10 || to.x > area.max.x - 10 || to.y < area.min.y + 10 || to.y > area.max.y - 10) {
    input_.injectTouch(look_.id, engine::TouchPhase::Ended, look_.position);
    look_.state = Finger::Up;
    return;
  }
  look_.position = to;
  input_.injectTouch(look_.id, engine::TouchPhase::Moved, to);
}

void AutoplayBot::holdJoystick(Vec2 value) {
  auto* input = playerInput();
  engine::OnScreenJoystick* stick = input ? input->joystick() : nullptr;
  if (!stick || !stick->isActiveAndEnabled()) return;
  if (stick_.state == Finger::Down && stick->fingerId() != stick_.id) {
    input_.injectTouch(stick_.id, engine::TouchPhase::Ended, stick_.position);
    stick_.state = Finger::Up;
    return;
  }
  if (stick_.state == Finger::Up) {
    stick_.area = stick->screenArea();
    const Vec2 centre = stick_.area.center();
    if (!stick->interactable() || !safeScreenPoint(centre)) return;
    stick_.position = centre;
    input_.injectTouch(stick_.id, engine::TouchPhase::Began, centre);
    stick_.state = Finger::Down;
    return;
  }
  Vec2 to = stick_.area.center() + value * (stick->radius() * 0.98f);
  if (to == stick_.position) return;
  stick_.position = to;
  input_.injectTouch(stick_.id, engine::TouchPhase::Moved, to);
}

void AutoplayBot::releaseJoystick() {
  if (stick_.state == Finger::Down) holdJoystick({0, 0});
}

bool AutoplayBot::tapAt(Vec3 world, const engine::Object* target) {
  auto* camera = finds_.component<engine::Camera>(*camera_);
  if (!camera) return false;
  Vec3 screen = camera->worldToScreenPoint(world);
  if (screen.z <= 0) return false;
  Vec2 point{screen.x, screen.y};
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  if (point.x < 0 || point.y < 0 || point.x > w || point.y > h) return false;
  // The tap must land on the goal itself: the first thing under the finger (past the player's own
  // body, which the camera looks over in third person).
  engine::Ray ray = camera->screenPointToRay(point);
  engine::RaycastHit hit;
  const engine::LayerMask notSelf = ~engine::Layers::mask("LocalPlayer");
  if (!engine::PhysicsWorld::of(runtime_).raycast(ray.origin, ray.direction, hit, engine::kInfiniteDistance, notSelf) ||
      hit.object != target)
    return false;
  input_.injectTap(tapFinger_, point);
  return true;
}

bool AutoplayBot::safeScreenPoint(Vec2 point) const {
  auto* camera = camera_ ? finds_.component<engine::Camera>(*camera_) : nullptr;
  if (!camera) return false;
  engine::Ray ray = camera->screenPointToRay(point);
  engine::RaycastHit hit;
  if (!engine::PhysicsWorld::of(runtime_).raycast(ray.origin, ray.direction, hit)) return true;
  return hit.object->layer() != engine::Layers::nameToLayer("Interactable");
}

Vec2 AutoplayBot::safePadPoint(const engine::ScreenRect& area) const {
  const Vec2 c = area.center(), s = area.size();
  const Vec2 offsets[] = {{0, 0}, {0, -0.25f}, {0, 0.25f}, {-0.25f, 0}, {0.25f, 0}, {0.3f, 0.3f}, {-0.3f, -0.3f}};
  for (Vec2 o : offsets) {
    Vec2 p{c.x + o.x * s.x, c.y + o.y * s.y};
    if (safeScreenPoint(p)) return p;
  }
  return c;
}

// ---------------------------------------------------------------- the run

namespace {

// Hears the end of the run on the message bus.
struct RunWatcher {
  bool won = false;
  bool died = false;
  void OnWin() { won = true; }
  void OnDeath() { died = true; }
  void listen() {
    game::MessageBus::AddObserver(game::Messages::WIN, this, &RunWatcher::OnWin);
    game::MessageBus::AddObserver(game::Messages::DEATH, this, &RunWatcher::OnDeath);
  }
  ~RunWatcher() {
    game::MessageBus::RemoveObserver(game::Messages::WIN, this, &RunWatcher::OnWin);
    game::MessageBus::RemoveObserver(game::Messages::DEATH, this, &RunWatcher::OnDeath);
  }
};

}  // namespace

AutoplayResult runAutoplay(engine::Runtime& runtime, engine::SceneManager& scenes, engine::Input* input,
                           const AutoplayOptions& options) {
  AutoplayResult result;
  if (auto d = game::parseEnum<game::Difficulty>(options.difficulty)) game::GameState::currentDifficulty = *d;
  else engine::log::warn("autoplay: no difficulty \"{}\", playing {}", options.difficulty,
                         game::enumName(game::GameState::currentDifficulty));
  runtime.random().reseed(options.seed);
  Diderivud::Utils::rng.reseed(options.seed);

  if (!input) input = &engine::Input::of(runtime);

  std::string error;
  if (!scenes.loadSceneNow(options.scene, &error)) {
    engine::log::error("autoplay: {}", error);
    result.outcome = "no level";
    return result;
  }
  RunWatcher watcher;
  watcher.listen();
  AutoplayBot bot(runtime, *input);

  const auto wallStart = std::chrono::steady_clock::now();
  const double gameStart = runtime.time().time();
  const std::string level = scenes.activeScene();
  double wonAt = -1;
  engine::Ref<game::MoneyBagsManager> bags;
  bool couldEscape = false;  // the bags were in: a plain door out (the Prison's) leads to "MenuLoader"
  while (!runtime.quitRequested()) {
    const double t = runtime.time().timeSinceSceneLoad();
    if (watcher.won || game::GameState::levelFinished) {
      if (wonAt < 0) wonAt = t;
      if (scenes.activeScene() != level || t - wonAt > 6) {
        result.outcome = "escaped";
        break;
      }
    } else if (watcher.died) {
      result.outcome = "died";
      break;
    } else if (t > options.gameSecondsLimit) {
      result.outcome = "timeout";
      break;
    }
    if (scenes.activeScene() == level) {
      bot.beforeFrame();
      // The target is read while the level stands: after the escape its manager is gone.
      if (!bags) bags = bot.bagsManager();
      if (bags) result.bagsToCollect = bags->bagsToCollect;
      if (bags && bags->canEscape) couldEscape = true;
    }
    runtime.step();
    if (scenes.activeScene() != level && wonAt < 0) {
      result.outcome = couldEscape && scenes.activeScene() == "MenuLoader" ? "escaped" : "left the level";
      break;
    }
  }
  result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  result.gameSeconds = runtime.time().time() - gameStart;
  result.bags = game::GameState::collectedBags;
  return result;
}

}  // namespace app
