/*
 * Opens the shared window and renderer on first use and gives each test a new runtime to build its
 * scene in. SetUp borrows the renderer, makes its context current and sets the screen size before
 * it creates the runtime. The helpers add objects to that runtime, and frame() steps it, renders
 * it and reads the pixels back.
 */
#include "tests/engine/window/offscreen_fixture.h"

#include "engine/render/render_world.h"

namespace engine::testing {

Offscreen& Offscreen::get() {
  static Offscreen instance;
  return instance;
}

Offscreen::Offscreen() {
  WindowOptions options;
  options.offscreen = true;
  // Same size as kWidth and kHeight, from which tests pick their sample pixels.
  options.width = 96;
  options.height = 64;
  window_ = Window::open(options, error_);
  if (!window_) return;
  renderer_ = std::make_unique<GlRenderer>();
  // A failed init drops the renderer, so a null renderer() covers both ways to fail.
  if (!renderer_->init(error_)) renderer_.reset();
}

void OffscreenTest::SetUp() {
  Offscreen& o = Offscreen::get();
  // A failure returns here with rt still null, so a derived SetUp must stop too.
  ASSERT_NE(o.renderer(), nullptr) << "no offscreen GL renderer: " << o.error();
  renderer = o.renderer();
  o.window()->makeCurrent();  // another test's window may have taken the context
  Screen::resetDefaults();
  Screen::report(kWidth, kHeight, false);
  rt = std::make_unique<Runtime>();
}

void OffscreenTest::TearDown() {
  rt.reset();
  Screen::resetDefaults();
}

Picture OffscreenTest::frame() {
  rt->step();
  renderer->renderFrame(*rt);
  return renderer->readScreen();
}

Object* OffscreenTest::camera(Vec3 position, Vec3 euler, float fov) {
  Object* o = rt->createObject("Camera");
  o->transform().setPosition(position);
  o->transform().setEulerAngles(euler);
  auto* c = o->addComponent<Camera>();
  c->setFieldOfView(fov);
  c->setClearMode(ClearMode::SolidColor);
  c->setBackgroundColor(Color::black());
  return o;
}

Object* OffscreenTest::cube(Vec3 position, Vec3 scale, Color color, std::shared_ptr<Shader> shader) {
  Object* o = rt->createObject("Cube");
  o->transform().setPosition(position);
  o->transform().setLocalScale(scale);
  auto* r = o->addComponent<MeshRenderer>();
  r->setMesh(Mesh::cube());
  auto m = std::make_shared<Material>(std::move(shader));
  m->setColor(color);
  r->setMaterial(m);
  return o;
}

Light* OffscreenTest::light(LightType type, Vec3 position, float range, float intensity, Vec3 euler) {
  Object* o = rt->createObject("Light");
  o->transform().setPosition(position);
  o->transform().setEulerAngles(euler);
  auto* l = o->addComponent<Light>();
  l->setType(type);
  l->setRange(range);
  l->setIntensity(intensity);
  return l;
}

}  // namespace engine::testing
