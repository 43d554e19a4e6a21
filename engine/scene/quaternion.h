#pragma once
// Unit quaternions for rotations. Euler angles are degrees, applied Z first, then X, then Y
// (roll, pitch, yaw) in the left-handed, Y-up space of math.h.
#include "engine/scene/math.h"

namespace engine {

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr bool operator==(const Quat&) const = default;

  static constexpr Quat identity() { return {0, 0, 0, 1}; }
  // Rotation of `degrees` about `axis` (need not be normalised; zero axis gives identity).
  static Quat angleAxis(float degrees, Vec3 axis);
  // The rotation Z, then X, then Y by the given degrees.
  static Quat euler(float xDeg, float yDeg, float zDeg);
  static Quat euler(Vec3 deg) { return euler(deg.x, deg.y, deg.z); }
  // Rotation whose forward (+Z) is `forward` and whose up is as close to `up` as possible.
  // A zero forward gives identity.
  static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
  // Shortest rotation taking direction `from` to direction `to`.
  static Quat fromToRotation(Vec3 from, Vec3 to);

  // Euler angles in degrees, each in [0, 360), such that euler(result) == *this.
  Vec3 eulerAngles() const;
  Quat inverse() const { return {-x, -y, -z, w}; }
  Quat normalized() const;
};

Quat operator*(Quat a, Quat b);
Vec3 operator*(Quat q, Vec3 v);
float dot(Quat a, Quat b);
// Angle between two rotations in degrees [0, 180].
float angleBetween(Quat a, Quat b);
// Spherical (shortest arc) and normalised linear interpolation, t clamped to [0, 1].
Quat slerp(Quat a, Quat b, float t);
Quat lerp(Quat a, Quat b, float t);
// Rotates `from` toward `to` by at most maxDegrees.
Quat rotateTowards(Quat from, Quat to, float maxDegrees);

}  // namespace engine
