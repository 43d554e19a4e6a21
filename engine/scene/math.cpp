/*
 * Implements the angle, interpolation, stepping and rounding helpers as pure functions, with
 * degenerate input such as zero vectors or equal bounds given a defined result.
 */
#include "engine/scene/math.h"

#include <algorithm>

namespace engine {

float angleBetween(Vec3 from, Vec3 to) {
  float denom = std::sqrt(from.sqrLength() * to.sqrLength());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos would return NaN.
  return std::acos(clamp(dot(from, to) / denom, -1.0f, 1.0f)) * kRadToDeg;
}

Color lerp(Color a, Color b, float t) {
  t = clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float inverseLerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  return clamp01((v - a) / (b - a));
}

float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
  Vec3 d = target - current;
  float len = d.length();
  if (len <= maxDelta || len < kEpsilon) return target;
  return current + d / len * maxDelta;
}

// From 350 to 10: fmod gives -340, and adding 360 gives 20.
float deltaAngle(float current, float target) {
  float d = std::fmod(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

bool approximately(float a, float b) {
  // The absolute floor, about 9.5e-7, takes over for magnitudes below about 1, so values near zero
  // can still match.
  float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8.0f);
  return std::fabs(b - a) < tolerance;
}

double roundHalfAwayFromZero(double v) { return std::round(v); }

double roundHalfToEven(double v) {
  double r = std::round(v);
  // Only exact halves get here: 2.5 gives 2 * round(1.25) = 2, and 3.5 gives 2 * round(1.75) = 4.
  if (std::fabs(v - std::trunc(v)) == 0.5) r = 2.0 * std::round(v / 2.0);
  return r;
}

int roundToIntHalfToEven(float v) { return static_cast<int>(roundHalfToEven(v)); }

}  // namespace engine
