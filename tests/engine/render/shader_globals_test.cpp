/*
 * The first tests exercise ShaderGlobals alone, as a store of named values with keywords and a LOD
 * limit beside them. The later ones use the store held by a Runtime's RenderWorld, where rt.step()
 * publishes the main light's colour, position, matrix and texture. Lights are therefore changed
 * first, a frame is stepped, and only then are the globals read. Scene settings and lightmaps live
 * in the same RenderWorld but are reset when a scene unloads, unlike the globals.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "engine/render/light.h"
#include "engine/render/render_world.h"
#include "engine/scene/scene.h"

using namespace engine;

TEST(ShaderGlobals, EveryKindReadsBackWhatWasSetAndZeroWhenUnset) {
  ShaderGlobals g;
  // Reading a name that was never set is allowed and gives a zero value or null. Some of these
  // names are set further down, so an early read must not fix their value either.
  EXPECT_EQ(g.getFloat("_FalloffFactor"), 0.0f);
  EXPECT_EQ(g.getColor("_FalloffColor"), (Color{0, 0, 0, 0}));
  EXPECT_EQ(g.getTexture("_LightTexture0"), nullptr);
  Mat4 zero = g.getMatrix("_WorldToLight");
  EXPECT_EQ(zero.m[0][0], 0.0f) << "an unset matrix is all zeros, not the identity";
  EXPECT_EQ(zero.m[3][3], 0.0f);

  auto tex = std::make_shared<Texture>(2, 2);
  Mat4 m = Mat4::translation({1, 2, 3});
  g.setFloat("_FalloffFactor", 0.1f);
  g.setInt("_Steps", 4);
  g.setColor("_FalloffColor", {0.2f, 0, 0, 1});
  g.setVector("_WorldSpaceLightPos0X", {0, 1, 0, 0});
  g.setMatrix("_WorldToLightX", m);
  g.setTexture("_LightTexture0X", tex);
  g.setFloatArray("_Weights", {1, 2, 3});
  g.setVectorArray("_Points", {{1, 0, 0, 1}});
  g.setMatrixArray("_Bones", {m, m});
  g.setFloat("_FalloffFactor", 0.3f);

  EXPECT_EQ(g.getFloat("_FalloffFactor"), 0.3f) << "the last write wins";
  EXPECT_EQ(g.getInt("_Steps"), 4);
  EXPECT_EQ(g.getColor("_FalloffColor"), (Color{0.2f, 0, 0, 1}));
  // Colours and vectors share storage under one name, with r, g, b, a read back as x, y, z, w.
  EXPECT_EQ(g.getVector("_FalloffColor"), (Vec4{0.2f, 0, 0, 1})) << "a colour is a 4-vector";
  EXPECT_EQ(g.getVector("_WorldSpaceLightPos0X"), (Vec4{0, 1, 0, 0}));
  // The translation {1, 2, 3} sits at first index 3, so m[3][2] is its z.
  EXPECT_EQ(g.getMatrix("_WorldToLightX").m[3][2], 3.0f);
  EXPECT_EQ(g.getTexture("_LightTexture0X"), tex);
  EXPECT_EQ(g.getFloatArray("_Weights"), (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(g.getVectorArray("_Points").size(), 1u);
  EXPECT_EQ(g.getMatrixArray("_Bones").size(), 2u);
  EXPECT_TRUE(g.getFloatArray("_Nothing").empty());
  // Setting a null texture removes the entry, so has() turns false instead of reporting a name
  // that holds null.
  g.setTexture("_LightTexture0X", nullptr);
  EXPECT_FALSE(g.has("_LightTexture0X"));
  EXPECT_EQ(g.getFloat("_falloffFactor"), 0.0f) << "names are case-sensitive";
}

TEST(ShaderGlobals, KeywordsAreOffUntilEnabled) {
  ShaderGlobals g;
  EXPECT_FALSE(g.isKeywordEnabled("TURN_OFF_FALLOFF"));
  g.enableKeyword("TURN_OFF_FALLOFF");
  g.enableKeyword("TURN_OFF_LIGHTMAP");
  // Enabling is not counted: the repeat leaves two keywords rather than three, and a single
  // switch-off below is enough to undo both calls.
  g.enableKeyword("TURN_OFF_LIGHTMAP");
  EXPECT_EQ(g.enabledKeywords().size(), 2u);
  g.disableKeyword("TURN_OFF_FALLOFF");
  // Disabling a keyword that was never on does nothing.
  g.disableKeyword("NEVER_ENABLED");
  g.setKeyword("TURN_OFF_LIGHTMAP", false);
  EXPECT_FALSE(g.isKeywordEnabled("TURN_OFF_FALLOFF"));
  EXPECT_FALSE(g.isKeywordEnabled("TURN_OFF_LIGHTMAP"));
  EXPECT_TRUE(g.enabledKeywords().empty());
  EXPECT_EQ(g.maximumLod(), ShaderGlobals::kNoLodLimit);
  g.setMaximumLod(200);
  EXPECT_EQ(g.maximumLod(), 200);
}

TEST(ShaderGlobals, GlobalsSurviveASceneChangeWhileSceneSettingsReset) {
  Runtime rt;
  RenderWorld& world = RenderWorld::of(rt);
  world.globals().setFloat("_FalloffFactor", 0.1f);
  world.globals().enableKeyword("TURN_OFF_FALLOFF");
  world.settings().fog = true;
  world.settings().fogDensity = 0.23f;
  world.setLightmaps(makeLightmapList({std::make_shared<Texture>(4, 4)}));
  // The event is sent directly, so no scene has to be loaded for the reset to run.
  rt.sendSceneEvent(SceneEvent::Unloading);
  EXPECT_EQ(world.globals().getFloat("_FalloffFactor"), 0.1f);
  EXPECT_TRUE(world.globals().isKeywordEnabled("TURN_OFF_FALLOFF"));
  EXPECT_FALSE(world.settings().fog);
  // The expected value comes from a fresh RenderSettings, so the test holds whatever the default
  // density is.
  EXPECT_EQ(world.settings().fogDensity, RenderSettings{}.fogDensity);
  EXPECT_EQ(world.lightmaps(), nullptr);
}

TEST(ShaderGlobals, TheMainDirectionalLightIsPublishedEveryFrame) {
  Runtime rt;
  RenderWorld& world = RenderWorld::of(rt);
  auto addLight = [&](LightType type, float intensity, Vec3 euler) {
    Object* o = rt.createObject("Light");
    o->transform().setEulerAngles(euler);
    auto* l = o->addComponent<Light>();
    l->setType(type);
    l->setIntensity(intensity);
    l->setColor({1, 0.5f, 0.25f, 1});
    return l;
  };
  // This is the brightest light of the three, yet it must not be chosen: only directional lights
  // compete, and among those 2 beats 0.5.
  addLight(LightType::Point, 5, {});
  Light* dim = addLight(LightType::Directional, 0.5f, {});
  Light* sun = addLight(LightType::Directional, 2, {90, 0, 0});  // shining straight down
  rt.step();
  EXPECT_EQ(world.mainLight(), sun);
  // The colour is multiplied by the intensity but alpha is not: {1, 0.5, 0.25, 1} at intensity 2
  // gives {2, 1, 0.5, 1}.
  EXPECT_EQ(world.globals().getColor(RenderWorld::kMainLightColor), (Color{2, 1, 0.5f, 1}));
  Vec4 towards = world.globals().getVector(RenderWorld::kMainLightPosition);
  EXPECT_NEAR(towards.y, 1, 1e-5) << "the direction towards a light shining down points up";
  // A w of 0 marks the vector as a direction and not a point.
  EXPECT_EQ(towards.w, 0);

  // One light goes off by its component and the other by its object, and both ways must count. The
  // point light is still on, but with no directional light left the colour has to be cleared to
  // zero, or shaders would keep the last sun.
  sun->setEnabled(false);
  dim->object().setActive(false);
  rt.step();
  EXPECT_EQ(world.mainLight(), nullptr);
  EXPECT_EQ(world.globals().getColor(RenderWorld::kMainLightColor), (Color{0, 0, 0, 0}));
}

// The main light's globals are written again only when something they come from changed; each
// change below must show in them on the next frame, as a fresh write would have it.
TEST(ShaderGlobals, TheMainLightsGlobalsFollowEveryChangeOfWhatTheyComeFrom) {
  struct Lights {
    Light *sun, *moon, *lamp;  // directional 1, directional 0.5, point 0.5
  };
  struct Case {
    const char* name;
    std::function<void(Runtime&, Lights&)> change;
  };
  // The sun is the main light at the start. Some changes alter what it publishes, others hand the
  // role over: the moon at 9 beats the sun at 1, and with the sun off the moon wins at 0.5.
  const std::vector<Case> cases = {
      {"nothing", [](Runtime&, Lights&) {}},
      {"its colour", [](Runtime&, Lights& l) { l.sun->setColor({0, 1, 0, 1}); }},
      {"its intensity", [](Runtime&, Lights& l) { l.sun->setIntensity(0.75f); }},
      {"its turn", [](Runtime&, Lights& l) { l.sun->transform().setEulerAngles({30, 40, 0}); }},
      {"its parent's turn", [](Runtime&, Lights& l) { l.sun->transform().parent()->setEulerAngles({0, 0, 50}); }},
      {"its cookie", [](Runtime&, Lights& l) { l.sun->setCookie(std::make_shared<Texture>(2, 2)); }},
      {"another directional light grew brighter", [](Runtime&, Lights& l) { l.moon->setIntensity(9); }},
      {"a point light became directional", [](Runtime&, Lights& l) {
         l.lamp->setIntensity(9);  // while a point light: no say in the choice
         l.lamp->setType(LightType::Directional);
       }},
      {"it went off", [](Runtime&, Lights& l) { l.sun->setEnabled(false); }},
      {"someone else wrote its globals", [](Runtime& rt, Lights&) {
         // No light changes here, so comparing the lights with their last state would miss it; the
         // overwritten globals themselves have to be noticed.
         ShaderGlobals& g = RenderWorld::of(rt).globals();
         g.setVector(RenderWorld::kMainLightColor, {7, 7, 7, 7});
         g.setVector(RenderWorld::kMainLightPosition, {7, 7, 7, 7});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime rt;
    RenderWorld& world = RenderWorld::of(rt);
    auto make = [&](const char* name, Object* parent, LightType type, float intensity, Vec3 euler) {
      auto* l = rt.createObject(name, parent)->addComponent<Light>();
      l->setType(type);
      l->setIntensity(intensity);
      l->setColor({1, 0.5f, 0.25f, 1});
      l->transform().setEulerAngles(euler);
      return l;
    };
    // The sun needs a parent, because one case turns it through parent(). The three lights also
    // face different ways, so values taken from the wrong light would show.
    Lights l{make("Sun", rt.createObject("Rig"), LightType::Directional, 1, {90, 0, 0}),
             make("Moon", nullptr, LightType::Directional, 0.5f, {0, 90, 0}), make("Lamp", nullptr, LightType::Point, 0.5f, {0, 0, 90})};
    // The first step publishes the globals and the second runs with nothing changed, so each
    // change meets a state where the write could already be skipped.
    rt.step();
    rt.step();
    c.change(rt, l);
    rt.step();
    Light* main = nullptr;  // the brightest directional light that is on, worked out here
    for (Light* x : {l.sun, l.moon, l.lamp})
      if (x->isActiveAndEnabled() && x->type() == LightType::Directional && (!main || x->intensity() > main->intensity())) main = x;
    // Everything below dereferences main, so the test has to stop here if no directional light is
    // on.
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(world.mainLight(), main);
    const Color col = main->color();
    const float i = main->intensity();
    // Exact equality works because the same products are formed here as are expected from the
    // engine; with the intensity at 0.75 they are {0.75, 0.375, 0.1875, 1}.
    EXPECT_EQ(world.globals().getVector(RenderWorld::kMainLightColor), (Vec4{col.r * i, col.g * i, col.b * i, col.a}));
    const Vec3 towards = -main->transform().forward();
    EXPECT_EQ(world.globals().getVector(RenderWorld::kMainLightPosition), (Vec4{towards.x, towards.y, towards.z, 0}));
    const Mat4 toLight = world.globals().getMatrix(RenderWorld::kMainLightMatrix);
    // This maps world space into the light's own space, undoing its position and its rotation.
    const Mat4 expected = Mat4::rotation(main->transform().rotation().inverse()) * Mat4::translation(-main->transform().position());
    // Comparing bytes is stricter than comparing floats, since 0.0 and -0.0 differ, so a skipped
    // write must leave exactly what a fresh one would.
    EXPECT_EQ(std::memcmp(&toLight, &expected, sizeof expected), 0);
    // Without a cookie both sides are null, since an unset texture reads as null too.
    EXPECT_EQ(world.globals().getTexture(RenderWorld::kMainLightTexture), main->cookie());
  }
}
