/*
 * Checks two components that write global shader values: PassCustomLightData, which copies the
 * light's values to a second set of names, and ReplacementShader, which sets brightness values and
 * a camera's shader. The tests write or read the globals of the runtime's render world directly,
 * so no drawing is needed.
 */
#include <gtest/gtest.h>

#include "core/rendering_globals.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/scene/scene.h"

using namespace game;

TEST(PassCustomLightData, KeepsTheLastValidLightValues) {
  engine::Runtime rt;
  auto& world = engine::RenderWorld::of(rt);
  auto& g = world.globals();
  auto* pass = rt.createObject("Light data")->addComponent<PassCustomLightData>();
  auto cookie = std::make_shared<engine::Texture>(4, 4);
  pass->_LightTexture0X = cookie;

  g.setColor("_LightColor0", {1, 0.5f, 0.25f, 1});
  g.setVector("_WorldSpaceLightPos0", {0, 1, 0, 0});
  pass->Publish();
  EXPECT_EQ(g.getColor("_LightColor0X"), (engine::Color{1, 0.5f, 0.25f, 1}));
  EXPECT_EQ(g.getTexture("_LightTexture0X"), cookie) << "the component's own texture";

  // A frame where the light reads black with alpha 0 and no position.
  g.setColor("_LightColor0", {0, 0, 0, 0});
  // An all-zero position does not count as a light. The copies must keep the values of the first
  // Publish, so the colour stays at 1, 0.5, 0.25.
  g.setVector("_WorldSpaceLightPos0", {0, 0, 0, 0});
  pass->Publish();
  EXPECT_EQ(g.getColor("_LightColor0X"), (engine::Color{1, 0.5f, 0.25f, 1}));
  EXPECT_EQ(g.getVector("_WorldSpaceLightPos0X"), (engine::Vec4{0, 1, 0, 0}));

  rt.step();
  EXPECT_EQ(g.maximumLod(), 200);
}

TEST(ReplacementShader, SetsTheBrightnessGlobalsAndTheCamerasShader) {
  engine::Runtime rt;
  auto& g = engine::RenderWorld::of(rt).globals();
  auto shader = std::make_shared<engine::Shader>("Custom/MonsterSight", std::map<std::string, std::string, std::less<>>{{"RenderType", "Opaque"}});

  // Created inactive so that the fields can be filled in first; the globals are written on
  // activation.
  engine::Object* bright = rt.createObject("Sight camera", nullptr, false);
  auto* camera = bright->addComponent<engine::Camera>();
  auto* replacement = bright->addComponent<ReplacementShader>();
  replacement->replacementShader = shader;
  bright->setActive(true);
  EXPECT_EQ(g.getFloat("_Brightness"), 2.0f);
  EXPECT_EQ(g.getFloat("_Bright"), 1.0f);
  EXPECT_EQ(camera->replacementShader(), shader);
  EXPECT_EQ(camera->replacementTag(), "RenderType");

  engine::Object* dim = rt.createObject("Dim camera", nullptr, false);
  auto* off = dim->addComponent<ReplacementShader>();
  off->bright = false;
  // With bright off this value must not reach the global, which keeps the 2 set by the first
  // camera.
  off->brightness = 9;
  dim->setActive(true);
  EXPECT_EQ(g.getFloat("_Bright"), 0.0f);
  EXPECT_EQ(g.getFloat("_Brightness"), 2.0f) << "left as it was";
}
