#include "app/autoplay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "core/enums.h"
#include "core/game_state.h"
#include "core/message_bus.h"
#include "core/utils.h"
#include "engine/input/first_person.h"
#include "engine/input/input.h"
#include "engine/input/on_screen_controls.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/layers.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "level/exit_door.h"
#include "level/money_bags.h"
#include "level/revive_manager.h"

namespace app {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kReach = 1.85f;         // m from the camera: a little inside the tap's 0.3 + 1.7
constexpr float kStopDistance = 0.95f;  // m across the floor: close enough to stop and look
constexpr float kCornerReached = 0.45f; // m: a path corner this close counts as passed
constexpr double kReplanEvery = 1.0;    // game seconds
constexpr float kMaxDragPerFrame = 90;  // pixels of look drag per frame
constexpr float kAimTolerance = 6;      // degrees

float horizontal(Vec3 d) { return std::sqrt(d.x * d.x + d.z * d.z); }
float length(Vec3 d) { return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z); }
float wrapDegrees(float a) {
  while (a > 180) a -= 360;
  while (a < -180) a += 360;
  return a;
}
// Heading of a direction across the floor: 0 along +Z, 90 along +X.
float headingOf(Vec3 d) { return std::atan2(d.x, d.z) * engine::kRadToDeg; }

engine::FirstPersonInput* inputOf(engine::Object* player) {
  return player ? player->getComponent<engine::FirstPersonInput>() : nullptr;
}

}  // namespace

std::string AutoplayResult::line() const {
  return fmt::format("autoplay: {}, bags {}/{}, game {:.1f} s, wall {:.2f} s, {:.1f} game s per wall s", outcome, bags,
                     bagsToCollect, gameSeconds, wallSeconds, speed());
}

// ---------------------------------------------------------------- the bot

AutoplayBot::AutoplayBot(engine::Runtime& runtime, engine::Input& input) : runtime_(runtime), input_(input) {}

std::string AutoplayBot::goal() const {
  if (!goalObject_) return "none";
  return fmt::format("{} at ({:.1f}, {:.1f}, {:.1f})", goalObject_->name(), goalPoint_.x, goalPoint_.y, goalPoint_.z);
}

bool AutoplayBot::findLevel() {
  if (!player_) player_ = runtime_.findWithTag("Player");
  if (!camera_) camera_ = runtime_.findWithTag("MainCamera");
  return player_ && camera_;
}

void AutoplayBot::skipGoal(float seconds) {
  if (goalObject_) skipped_.push_back({goalObject_, runtime_.time().time() + seconds});
  goalObject_.reset();
  path_.clear();
  tapsOnGoal_ = 0;
  stuck_ = 0;
}

void AutoplayBot::chooseGoal() {
  const double now = runtime_.time().time();
  std::erase_if(skipped_, [&](auto& s) { return !s.first || s.second < now; });
  if (!bags_) bags_ = runtime_.findObjectOfType<game::MoneyBagsManager>();
  if (bags_ && bags_->canEscape) {
    if (goalIsExit_ && goalObject_) return;
    auto* door = runtime_.findObjectOfType<game::ExitDoor>();
    if (!door) return;
    goalObject_ = &door->object();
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
  if (goalObject_ && goalObject_->activeInHierarchy()) return;
  goalObject_.reset();
  goalIsExit_ = false;

  const Vec3 from = player_->transform().position();
  struct Candidate {
    engine::Object* bag;
    float guess;
  };
  std::vector<Candidate> candidates;
  for (game::MoneyBag* bag : runtime_.findObjectsOfType<game::MoneyBag>()) {
    engine::Object* o = &bag->object();
    bool skip = std::any_of(skipped_.begin(), skipped_.end(), [&](auto& s) { return s.first.get() == o; });
    if (skip) continue;
    Vec3 d = o->transform().position() - from;
    candidates.push_back({o, horizontal(d) + std::abs(d.y) * 8});  // a floor away counts as a long walk
  }
  std::sort(candidates.begin(), candidates.end(), [](auto& a, auto& b) { return a.guess < b.guess; });
  engine::NavWorld& nav = engine::NavWorld::of(runtime_);
  float best = 1e9f;
  for (std::size_t i = 0; i < candidates.size() && i < 5; ++i) {
    engine::NavPath path;
    if (!nav.calculatePath(from, candidates[i].bag->transform().position(), path)) continue;
    if (path.status != engine::NavPathStatus::Complete) continue;
    float l = path.length();
    if (l < best) {
      best = l;
      goalObject_ = candidates[i].bag;
    }
  }
  if (!goalObject_ && !candidates.empty()) goalObject_ = candidates.front().bag;
  if (goalObject_) goalPoint_ = goalObject_->transform().position();
  plannedAt_ = -1e9;
  tapsOnGoal_ = 0;
  stuck_ = 0;
}

bool AutoplayBot::plan(Vec3 target) {
  engine::NavPath path;
  plannedAt_ = runtime_.time().time();
  if (!engine::NavWorld::of(runtime_).calculatePath(player_->transform().position(), target, path)) {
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
  chooseGoal();
  steer();
}

void AutoplayBot::steer() {
  if (!goalObject_) {
    releaseJoystick();
    return;
  }
  const double now = runtime_.time().time();
  const Vec3 feet = player_->transform().position();
  const Vec3 eye = camera_->transform().position();
  auto* fpCamera = camera_->getComponent<engine::FirstPersonCamera>();
  const float yaw = headingOf(player_->transform().forward());
  const float pitch = fpCamera ? fpCamera->pitch() : 0;

  // What to tap: the bag itself, or the middle of the exit door.
  const Vec3 aim = goalObject_->transform().position();
  const Vec3 toAim = aim - feet;
  const bool sameFloor = std::abs(toAim.y) < 2.0f;
  const bool close = sameFloor && (goalIsExit_ ? horizontal(goalPoint_ - feet) < 0.5f || length(aim - eye) < kReach - 0.2f
                                               : horizontal(toAim) < kStopDistance);
  if (close) {
    holdJoystick({0, 0});
    const float wantYaw = headingOf(toAim);
    const float wantPitch = std::atan2(eye.y - aim.y, std::max(0.05f, horizontal(aim - eye))) * engine::kRadToDeg;
    const float yawError = wrapDegrees(wantYaw - yaw);
    const float pitchError = wantPitch - pitch;
    look(yawError, pitchError);
    if (std::abs(yawError) < kAimTolerance && std::abs(pitchError) < kAimTolerance && now - lastTap_ > 0.4) {
      if (length(aim - eye) <= kReach && tapAt(aim)) ++tapsOnGoal_;
      lastTap_ = now;
      if (tapsOnGoal_ > 6) skipGoal(30);
    }
    progressCheckAt_ = now + 1.5;
    progressFrom_ = feet;
    return;
  }

  // Walking: follow the path, planned again now and then.
  if (now - plannedAt_ > kReplanEvery || path_.empty()) {
    if (!plan(goalIsExit_ ? goalPoint_ : aim)) {
      skipGoal(10);
      releaseJoystick();
      return;
    }
  }
  while (path_.size() > 1 && horizontal(path_.front() - feet) < kCornerReached) path_.erase(path_.begin());
  Vec3 next = path_.front();
  if (path_.size() == 1 && horizontal(next - feet) < kCornerReached) next = goalIsExit_ ? goalPoint_ : aim;
  const float yawError = wrapDegrees(headingOf(next - feet) - yaw);

  // Stuck against something: step aside for a moment, then plan again.
  if (now >= progressCheckAt_) {
    if (horizontal(feet - progressFrom_) < 0.4f) {
      ++stuck_;
      unstickUntil_ = now + 0.6;
      unstickDirection_ = engine::Random::range(0, 2) == 0 ? -1.0f : 1.0f;
      plannedAt_ = -1e9;
      if (stuck_ > 6) skipGoal(20);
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
    const float pace = std::abs(yawError) > 70 ? 0.25f : 1.0f;
    stick = Vec2{std::sin(r), std::cos(r)} * pace;
  }
  holdJoystick(stick);
  look(std::clamp(yawError, -25.0f, 25.0f), -pitch);
}

void AutoplayBot::look(float yawError, float pitchError) {
  auto* input = inputOf(player_.get());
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
    look_.position = safePadPoint();
    input_.injectTouch(look_.id, engine::TouchPhase::Began, look_.position);
    look_.state = Finger::Down;
    return;
  }
  Vec2 to = look_.position + drag;
  engine::ScreenRect area = pad->screenArea();
  if (to.x < area.min.x + 10 || to.x > area.max.x - 10 || to.y < area.min.y + 10 || to.y > area.max.y - 10) {
    input_.injectTouch(look_.id, engine::TouchPhase::Ended, look_.position);
    look_.state = Finger::Up;
    return;
  }
  look_.position = to;
  input_.injectTouch(look_.id, engine::TouchPhase::Moved, to);
}

void AutoplayBot::holdJoystick(Vec2 value) {
  auto* input = inputOf(player_.get());
  engine::OnScreenJoystick* stick = input ? input->joystick() : nullptr;
  if (!stick || !stick->isActiveAndEnabled()) return;
  const engine::ScreenRect area = stick->screenArea();
  const Vec2 centre = area.center();
  if (stick_.state == Finger::Down && stick->fingerId() != stick_.id) {
    input_.injectTouch(stick_.id, engine::TouchPhase::Ended, stick_.position);
    stick_.state = Finger::Up;
    return;
  }
  if (stick_.state == Finger::Up) {
    if (!stick->interactable() || !safeScreenPoint(centre)) return;
    stick_.position = centre;
    input_.injectTouch(stick_.id, engine::TouchPhase::Began, centre);
    stick_.state = Finger::Down;
    return;
  }
  Vec2 to = centre + value * (stick->radius() * 0.98f);
  if (to == stick_.position) return;
  stick_.position = to;
  input_.injectTouch(stick_.id, engine::TouchPhase::Moved, to);
}

void AutoplayBot::releaseJoystick() {
  if (stick_.state == Finger::Down) holdJoystick({0, 0});
}

bool AutoplayBot::tapAt(Vec3 world) {
  auto* camera = camera_->getComponent<engine::Camera>();
  if (!camera) return false;
  Vec3 screen = camera->worldToScreenPoint(world);
  if (screen.z <= 0) return false;
  Vec2 point{screen.x, screen.y};
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  if (point.x < 0 || point.y < 0 || point.x > w || point.y > h) return false;
  // The tap must land on the goal itself: the first thing under the finger.
  engine::Ray ray = camera->screenPointToRay(point);
  engine::RaycastHit hit;
  if (!engine::PhysicsWorld::of(runtime_).raycast(ray.origin, ray.direction, hit) || hit.object != goalObject_.get())
    return false;
  input_.injectTap(tapFinger_, point);
  return true;
}

bool AutoplayBot::safeScreenPoint(Vec2 point) const {
  auto* camera = camera_ ? camera_->getComponent<engine::Camera>() : nullptr;
  if (!camera) return false;
  engine::Ray ray = camera->screenPointToRay(point);
  engine::RaycastHit hit;
  if (!engine::PhysicsWorld::of(runtime_).raycast(ray.origin, ray.direction, hit)) return true;
  return hit.object->layer() != engine::Layers::nameToLayer("Interactable");
}

Vec2 AutoplayBot::safePadPoint() const {
  auto* input = inputOf(player_.get());
  engine::ScreenRect area = input && input->lookPad() ? input->lookPad()->screenArea()
                                                      : engine::ScreenRect{{640, 0}, {1280, 720}};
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
    if (scenes.activeScene() == level) bot.beforeFrame();
    runtime.step();
    if (scenes.activeScene() != level && wonAt < 0) {
      result.outcome = "left the level";
      break;
    }
  }
  result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  result.gameSeconds = runtime.time().time() - gameStart;
  result.bags = game::GameState::collectedBags;
  if (auto* bags = runtime.findObjectOfType<game::MoneyBagsManager>()) result.bagsToCollect = bags->bagsToCollect;
  return result;
}

}  // namespace app
