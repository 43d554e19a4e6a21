/*
 * Places the camera in the late update, either orbiting a target from look input or trailing a
 * vehicle. The orbit camera keeps its state in yaw and pitch and rebuilds the whole pose from
 * them. The chase camera's default view instead blends from wherever the object stands now, so it
 * needs a snap when it takes over; enabling it or calling snap() asks for one.
 */
#include "engine/vehicle/vehicle_cameras.h"

#include <algorithm>
#include <cmath>

#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/input/on_screen_controls.h"
#include "engine/scene/quaternion.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace engine {

void OrbitCamera::fields(Fields& f) {
  f("target", target);
  f("distance", distance);
  f("targetOffset", targetOffset);
  f("horizontalSpeed", horizontalSpeed);
  f("verticalSpeed", verticalSpeed);
  f("minPitch", minPitch);
  f("maxPitch", maxPitch);
  f("yaw", yaw);
  f("pitch", pitch);
  f("lookPad", lookPad);
}

void OrbitCamera::onLateUpdate() {
  beforeMotion();
  Vec2 look{};
  if (touchLook()) {
    if (lookPad) look = lookPad->dragDelta();
  } else {
    Input& in = Input::current();
    if (in.mouseButton(1)) look = in.mouseDelta();
  }
  // Wrapping keeps the angle small over long play: 350 plus a 100 pixel drag at 0.3 is 380, which
  // becomes 20.
  yaw = std::fmod(yaw + look.x * horizontalSpeed, 360.0f);
  pitch = std::clamp(pitch - look.y * verticalSpeed, minPitch, maxPitch);
  // The angles above still follow the input without a target; only the camera's pose waits for
  // one.
  if (!target) return;
  const Quat turn = Quat::euler(0, yaw, 0);
  const Quat view = Quat::euler(pitch, yaw, 0);
  // The offset turns with yaw alone, so looking up or down does not shift the pivot.
  const Vec3 pivot = target->transform().position() + turn * targetOffset;
  Transform& t = object().transform();
  t.setPosition(pivot - view * Vec3::forward() * distance);
  t.setRotation(view);
}

void ChaseCamera::fields(Fields& f) {
  f("target", target);
  f("switchViews", switchViews);
  f("viewIndex", viewIndex);
  f("distance", distance);
  f("height", height);
  f("angle", angle);
  f("damping", damping);
}

void ChaseCamera::snap() { snap_ = true; }

void ChaseCamera::onLateUpdate() {
  if (!target) return;
  Transform& to = target->transform();
  Vec3 heading = to.forward();
  heading.y = 0;
  // A target pointing straight up or down has no level heading, and a zero vector cannot be
  // normalized.
  if (heading.length() < 1e-4f) heading = Vec3::forward();
  heading = heading.normalized();
  Vec3 position;
  Quat rotation;
  const int views = static_cast<int>(switchViews.size());
  if (viewIndex >= 1 && viewIndex <= views) {
    position = to.transformPoint(switchViews[static_cast<std::size_t>(viewIndex - 1)]);
    rotation = Quat::lookRotation(heading);
  } else {
    position = to.position() - heading * distance + Vec3::up() * height;
    rotation = Quat::euler(angle, 0, 0);
    // The tilt goes on the right so that it turns about the camera's own side axis after the
    // heading is applied.
    rotation = Quat::lookRotation(heading) * rotation;
  }
  Transform& t = object().transform();
  // A view from inside or on the vehicle moves with it rigidly.
  if (snap_ || (viewIndex >= 1 && viewIndex <= views)) {
    t.setPosition(position);
    t.setRotation(rotation);
    // Cleared only once a pose was set, so a snap asked for before there is a target still takes
    // effect.
    snap_ = false;
    return;
  }
  // At 60 frames a second, damping 6 covers a tenth of the gap each frame. The clamp stops a frame
  // longer than 1/6 second from overshooting the view.
  const float k = std::clamp(damping * Time::deltaTime(), 0.0f, 1.0f);
  t.setPosition(t.position() + (position - t.position()) * k);
  t.setRotation(slerp(t.rotation(), rotation, k));
}

}  // namespace engine
