/*
 * These tests change cameras, lights and renderers through the scene calls and then read the
 * outcome from the RenderWorld that belongs to the Runtime, or from the camera or renderer itself.
 * Components arrive through addComponent, or through the registry with their fields written inside
 * an activation batch, as scene loading does it. Enabling and disabling are checked with no step
 * in between, while a destroy is followed by a step before the lists are read. Each test builds
 * its own Runtime, so nothing carries over from one to the next.
 */
#include <gtest/gtest.h>

#include "engine/data/component_registry.h"
#include "engine/data/fields.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/registration.h"
#include "engine/render/render_world.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_settings.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

// Sets one field of a component the way the scene loader does.
template <class T>
void setField(Component& c, std::string_view name, T value) {
  // The write through f.ptr is an unchecked cast, so T has to be the field's own type. Callers
  // therefore pass 13.0f, since a plain 13 would put the bits of an int into a float.
  FieldRef f;
  // A failed assertion returns from this helper only: the null write below is skipped and the test
  // is marked failed, but the calling test runs on.
  ASSERT_TRUE(findField(c, name, f)) << name;
  *static_cast<T*>(f.ptr) = value;
}

}  // namespace

TEST(RenderWorld, ListsFollowEnableDisableAndDestroyInSceneOrder) {
  Runtime rt;
  RenderWorld& world = RenderWorld::of(rt);
  Object* a = rt.createObject("A");
  Object* b = rt.createObject("B");
  // B's renderer is added before A's although A was created first, so a list kept in order of
  // enabling would read rb, ra and fail below.
  auto* rb = b->addComponent<MeshRenderer>();
  auto* ra = a->addComponent<MeshRenderer>();
  auto* light = b->addComponent<Light>();
  auto* cam = a->addComponent<Camera>();
  EXPECT_EQ(world.renderers(), (std::vector<Renderer*>{ra, rb})) << "scene order, not the order enabled";
  EXPECT_EQ(world.lights(), (std::vector<Light*>{light}));
  EXPECT_EQ(world.cameras(), (std::vector<Camera*>{cam}));

  ra->setEnabled(false);
  // Switching the object off must take both its renderer and its light off the lists, while ra
  // leaves through its own enabled flag.
  b->setActive(false);
  EXPECT_TRUE(world.renderers().empty());
  EXPECT_TRUE(world.lights().empty());
  ra->setEnabled(true);
  b->setActive(true);
  EXPECT_EQ(world.renderers(), (std::vector<Renderer*>{ra, rb}));

  rt.destroy(a);
  rt.step();
  EXPECT_EQ(world.renderers(), (std::vector<Renderer*>{rb}));
  EXPECT_TRUE(world.cameras().empty());
  Runtime other;
  EXPECT_NE(&RenderWorld::of(other), &world) << "each runtime has its own render state";
  EXPECT_TRUE(RenderWorld::of(other).renderers().empty());
}

TEST(RenderWorld, CamerasDrawByDepthThenSceneOrder) {
  Runtime rt;
  auto* overlay = rt.createObject("Overlay")->addComponent<Camera>();
  auto* player = rt.createObject("Player")->addComponent<Camera>();
  auto* sight = rt.createObject("Sight")->addComponent<Camera>();
  overlay->setDepth(5);
  sight->setDepth(1);
  EXPECT_EQ(RenderWorld::of(rt).camerasInDrawOrder(), (std::vector<Camera*>{player, sight, overlay}));
}

TEST(RenderWorld, SceneFilesSetComponentsThatWakeDisabledOrApplySettings) {
  ComponentRegistry registry;
  registerRenderComponents(registry);
  for (const char* name : {"Camera", "Light", "MeshRenderer", "RenderSettings", "LightmapSettings"})
    EXPECT_TRUE(registry.contains(name)) << name;

  Runtime rt;
  RenderWorld& world = RenderWorld::of(rt);
  // The batch holds back waking until the fields are written. The light then wakes already
  // disabled and never enters the list, and the settings component applies the loaded fog values
  // instead of its defaults.
  rt.beginActivationBatch();
  Object* o = rt.createObject("Level");
  Component* light = o->addComponent(registry.create("Light"));
  Component* settings = o->addComponent(registry.create("RenderSettings"));
  setField(*light, "enabled", false);
  setField(*light, "range", 13.0f);
  setField(*settings, "fog", true);
  setField(*settings, "fogDensity", 0.23f);
  setField(*settings, "fogColor", Color{28 / 255.0f, 52 / 255.0f, 96 / 255.0f, 1});
  rt.endActivationBatch();

  EXPECT_FALSE(light->enabled());
  EXPECT_TRUE(world.lights().empty());
  light->setEnabled(true);
  EXPECT_EQ(world.lights().size(), 1u);
  EXPECT_EQ(world.lights()[0]->range(), 13.0f);
  EXPECT_TRUE(world.settings().fog);
  EXPECT_FLOAT_EQ(world.settings().fogDensity, 0.23f);
}

TEST(RenderWorld, ReplacementShaderByTagSkipsWhatItDoesNotCover) {
  Runtime rt;
  auto opaque = std::make_shared<Shader>("Lit", std::map<std::string, std::string, std::less<>>{{"RenderType", "Opaque"}});
  auto glass = std::make_shared<Shader>("Glass", std::map<std::string, std::string, std::less<>>{{"RenderType", "Transparent"}});
  auto sight = std::make_shared<Shader>("Sight", std::map<std::string, std::string, std::less<>>{{"RenderType", "Opaque"}});
  auto* cam = rt.createObject("Sight")->addComponent<Camera>();
  EXPECT_EQ(cam->drawShaderFor(glass), glass);
  // The tag's value is compared between the two shaders: opaque and sight both have "Opaque", so
  // sight stands in, while glass has "Transparent" and gets null.
  cam->setReplacementShader(sight, "RenderType");
  EXPECT_EQ(cam->drawShaderFor(opaque), sight);
  EXPECT_EQ(cam->drawShaderFor(glass), nullptr);
  cam->setReplacementShader(sight, "");
  EXPECT_EQ(cam->drawShaderFor(glass), sight);
  cam->resetReplacementShader();
  EXPECT_EQ(cam->drawShaderFor(opaque), opaque);
}

TEST(RenderWorld, RenderersAreVisibleOnlyInsideALiveCamerasViewAndMask) {
  Runtime rt;
  Object* eye = rt.createObject("Eye");
  auto* cam = eye->addComponent<Camera>();
  // The mesh is part of the setup because a renderer without one counts as invisible wherever it
  // stands, which the "Empty" object shows.
  auto place = [&](const char* name, Vec3 at) {
    Object* o = rt.createObject(name);
    o->transform().setPosition(at);
    auto* r = o->addComponent<MeshRenderer>();
    r->setMesh(Mesh::cube());
    return r;
  };
  auto* ahead = place("Ahead", {0, 0, 5});
  auto* behind = place("Behind", {0, 0, -5});
  // It lies in front of the camera, but 50 sideways at a depth of 5 is about 84 degrees off the
  // view axis, so only the side of the view can exclude it.
  auto* farAside = place("Aside", {50, 0, 5});
  auto* empty = rt.createObject("Empty")->addComponent<MeshRenderer>();
  EXPECT_TRUE(ahead->isVisible());
  EXPECT_FALSE(behind->isVisible());
  EXPECT_FALSE(farAside->isVisible());
  EXPECT_FALSE(empty->isVisible()) << "nothing to draw";

  ahead->object().setLayer(8);
  // Clearing bit 8 hides layer 8 alone; the object was moved there just before.
  cam->setCullingMask(kAllLayers & ~(1u << 8));
  EXPECT_FALSE(ahead->isVisible());
  // The full mask comes back first, so that the next check can fail to see the object only because
  // the camera is off.
  cam->setCullingMask(kAllLayers);
  cam->setEnabled(false);
  EXPECT_FALSE(ahead->isVisible());
}
