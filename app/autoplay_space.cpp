#include "app/autoplay_space.h"

#include <algorithm>
#include <cmath>

#include "app/autoplay.h"
#include "engine/input/input.h"
#include "engine/input/on_screen_controls.h"
#include "engine/nav/nav_world.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "level/money_bags.h"
#include "level/space_manger.h"
#include "scenes/space_base.h"
#include "scenes/space_flight.h"

namespace app {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr int kStickFinger = 11, kBoostFinger = 12;
constexpr float kFullTurnAngle = 20;  // degrees off the line at which the stick is fully over
constexpr float kBoostBeyond = 600;   // m to the station: boost while farther

float Flat(Vec3 d) { return std::sqrt(d.x * d.x + d.z * d.z); }

}  // namespace

// ---------------------------------------------------------------- the space base

bool AutoplayBot::chooseSpaceGoal() {
  if (!spaceBase_) spaceBase_ = finds_.first<game::SpaceManger>();
  game::SpaceManger* base = spaceBase_.get();
  if (!base || !bags_ || !bags_->canEscape) return false;
  engine::NavWorld& nav = engine::NavWorld::of(runtime_);
  const Vec3 from = player_->transform().position();

  // The passage is open: its airlock door leads to the flight.
  if (base->space && base->space->activeInHierarchy()) {
    auto* door = base->space->getComponentInChildren<game::spaceDoor>();
    if (!door) return false;
    if (goalObject_.get() == &door->object()) return true;
    goalObject_ = &door->object();
    goalHolder_.reset();
    goalIsExit_ = true;  // tapped from a standing point in front, like the exit door
    Vec3 at = door->transform().position();
    Vec3 normal = door->transform().forward();  // the door is thin along its own z
    Vec3 toPlayer = from - at;
    if (normal.x * toPlayer.x + normal.z * toPlayer.z < 0) normal = normal * -1.0f;
    goalPoint_ = {at.x + normal.x * 1.3f, at.y, at.z + normal.z * 1.3f};
    engine::NavMeshHit ground;
    if (nav.samplePosition(goalPoint_, 2.5f, ground)) goalPoint_ = ground.position;
    plannedAt_ = -1e9;
    tapsOnGoal_ = 0;
    goalSince_ = runtime_.time().time();
    engine::log::info("autoplay: the launch passage is open; to the airlock door");
    return true;
  }
  // Enough items: the exit door shows the passage (the level bot's own exit goal).
  if (base->items > 3) return false;
  if (goalObject_ && goalObject_->activeInHierarchy() && finds_.component<game::SpaceItem>(*goalObject_)) return true;

  goalObject_.reset();
  goalHolder_.reset();
  goalIsExit_ = false;
  float best = 1e9f;
  for (game::SpaceItem* item : finds_.all<game::SpaceItem>()) {
    engine::Object* o = &item->object();
    if (std::any_of(skipped_.begin(), skipped_.end(), [&](auto& s) { return s.first.get() == o; })) continue;
    engine::NavPath path;
    engine::NavMeshHit under;
    Vec3 stand = o->transform().position();
    if (nav.samplePosition(stand, 2.0f, under)) stand = under.position;
    if (!nav.calculatePath(from, stand, path) || path.status != engine::NavPathStatus::Complete) continue;
    if (path.length() < best) {
      best = path.length();
      goalObject_ = o;
      goalPoint_ = stand;
    }
  }
  // None to be had just now (all left for a while): wait for one rather than leave on foot, which
  // would end the run without the flight.
  if (!goalObject_) return true;
  plannedAt_ = -1e9;
  tapsOnGoal_ = 0;
  stuck_ = 0;
  goalSince_ = runtime_.time().time();
  return true;
}

// ---------------------------------------------------------------- the flight

void SpacePilot::beforeFrame() {
  if (!ship_) ship_ = runtime_.findObjectOfType<game::ShipController>();
  game::ShipController* ship = ship_.get();
  if (!ship) return;
  if (startedAt_ < 0) startedAt_ = runtime_.time().time();
  auto* marker = ship->CA ? ship->CA->getComponent<game::TargetManager>() : nullptr;
  engine::Object* station = marker ? marker->target.get() : nullptr;
  if (!station) return;

  if (!ship->ff) {  // arrived: the story's end follows
    if (!arrivalLogged_) {
      arrivalLogged_ = true;
      engine::log::info("autoplay: the ship arrived after {:.1f} s of flight", runtime_.time().time() - startedAt_);
    }
    release();
    return;
  }

  // Steer: the station's direction in the ship's own frame, as yaw and pitch off the nose.
  engine::Transform& t = ship->transform();
  const Vec3 local = t.inverseTransformDirection(station->transform().position() - t.position());
  const float yaw = std::atan2(local.x, local.z) * engine::kRadToDeg;
  const float pitch = std::atan2(local.y, Flat(local)) * engine::kRadToDeg;
  Vec2 stick{std::clamp(yaw / kFullTurnAngle, -1.0f, 1.0f), std::clamp(pitch / kFullTurnAngle, -1.0f, 1.0f)};
  if (stick.length() > 1) stick = stick.normalized();

  if (engine::OnScreenJoystick* joy = ship->joy.get()) {
    const float scale = std::fabs(joy->transform().lossyScale().x);
    const float radius = joy->radius() * (scale > 1e-4f ? scale : 1.0f);
    if (!stickDown_) {
      stickCentre_ = joy->screenArea().center();
      input_.injectTouch(kStickFinger, engine::TouchPhase::Began, stickCentre_);
      stickDown_ = true;
    } else {
      input_.injectTouch(kStickFinger, engine::TouchPhase::Moved, stickCentre_ + stick * (radius * 0.98f));
    }
  }
  // Boost down the long straight; let go of it for the approach.
  const bool wantBoost = marker->dis != game::TargetManager::kNotMeasured && marker->dis > kBoostBeyond &&
                         std::abs(yaw) < 10 && std::abs(pitch) < 10;
  if (engine::OnScreenButton* boost = ship->boostButton.get(); boost && wantBoost != boostDown_) {
    input_.injectTouch(kBoostFinger, wantBoost ? engine::TouchPhase::Began : engine::TouchPhase::Ended,
                       boost->screenArea().center());
    boostDown_ = wantBoost;
  }
}

void SpacePilot::release() {
  if (stickDown_) input_.injectTouch(kStickFinger, engine::TouchPhase::Ended, stickCentre_);
  if (boostDown_ && ship_ && ship_->boostButton)
    input_.injectTouch(kBoostFinger, engine::TouchPhase::Ended, ship_->boostButton->screenArea().center());
  stickDown_ = boostDown_ = false;
}

}  // namespace app
