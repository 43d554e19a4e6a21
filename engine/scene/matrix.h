#pragma once
// 4x4 matrices, column-major (m[column][row]), acting on column vectors: p' = M * p.
#include "engine/scene/quaternion.h"

namespace engine {

struct Mat4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Mat4 identity() { return {}; }
  static Mat4 translation(Vec3 t);
  static Mat4 rotation(Quat q);
  static Mat4 scaling(Vec3 s);
  // Translation * rotation * scale.
  static Mat4 trs(Vec3 t, Quat r, Vec3 s);
  // Left-handed perspective projection mapping view-space +Z forward into clip space with
  // depth in [-1, 1] (OpenGL convention). fovY in degrees.
  static Mat4 perspective(float fovYDeg, float aspect, float nearZ, float farZ);
  static Mat4 orthographic(float left, float right, float bottom, float top, float nearZ, float farZ);

  Mat4 inverse() const;  // general inverse; identity when singular
  Mat4 transposed() const;
  Vec3 multiplyPoint(Vec3 p) const;      // with perspective divide
  Vec3 multiplyPoint3x4(Vec3 p) const;   // affine, no divide
  Vec3 multiplyVector(Vec3 v) const;     // ignores translation
  Vec4 operator*(Vec4 v) const;
  const float* data() const { return &m[0][0]; }
};

Mat4 operator*(const Mat4& a, const Mat4& b);

}  // namespace engine
