#pragma once
// One offscreen window and renderer for a whole test program (opening a GL context is the slow
// part), and a fresh runtime and screen per test. Tests build their scene in code.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/data/mesh.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/runtime.h"
#include "engine/window/gl_renderer.h"
#include "engine/window/window.h"

namespace engine::testing {

class Offscreen {
 public:
  static Offscreen& get();
  Window* window() { return window_.get(); }
  GlRenderer* renderer() { return renderer_.get(); }
  const std::string& error() const { return error_; }

 private:
  Offscreen();
  std::unique_ptr<Window> window_;
  std::unique_ptr<GlRenderer> renderer_;
  std::string error_;
};

class OffscreenTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A frame of the runtime at the screen's size, read back.
  Picture frame();
  Object* camera(Vec3 position, Vec3 euler = {}, float fov = 60);
  Object* cube(Vec3 position, Vec3 scale, Color color, std::shared_ptr<Shader> shader = nullptr);
  Light* light(LightType type, Vec3 position, float range, float intensity = 1, Vec3 euler = {});
  static float brightness(Color c) { return (c.r + c.g + c.b) / 3; }

  static constexpr int kWidth = 96;
  static constexpr int kHeight = 64;
  std::unique_ptr<Runtime> rt;
  GlRenderer* renderer = nullptr;
};

}  // namespace engine::testing
