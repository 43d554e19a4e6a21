#pragma once
// A linked GLSL program and its uniform locations. Private to engine/window.
//
// The backend draws everything with two programs (gl_shaders.h): the surface program for meshes
// (lit, unlit and the monster-sight look, chosen by uniforms) and the flat program for quads
// (camera overlays, UI images and text, copies). Uniforms are looked up by name once and cached.
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/scene/math.h"
#include "engine/scene/matrix.h"

namespace engine::gl {

class Program {
 public:
  Program() = default;
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Compiles and links; false with the driver's log in `error`. Attribute locations follow the
  // names given, in order (location 0, 1, ...).
  bool build(std::string_view name, const char* vertexSource, const char* fragmentSource,
             std::initializer_list<const char*> attributes, std::string& error);
  bool valid() const { return id_ != 0; }
  void use() const;

  // -1 for a uniform the program does not have (the GL calls then do nothing).
  int location(const char* name);
  void set(const char* name, int v);
  void set(const char* name, float v);
  void set(const char* name, Vec3 v);
  void set(const char* name, Vec4 v);
  void set(const char* name, Color c) { set(name, Vec4{c.r, c.g, c.b, c.a}); }
  void set(const char* name, const Mat4& m);
  // A 3x3 matrix, column-major.
  void set3x3(const char* name, const float* m);
  void setArray(const char* name, const Vec4* v, int count);
  void setArray(const char* name, const Vec3* v, int count);

 private:
  unsigned id_ = 0;
  std::string name_;
  std::unordered_map<std::string, int> locations_;
};

}  // namespace engine::gl
