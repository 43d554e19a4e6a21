// Tapping props: reach, the cooldown, one interaction at a time, blockers and input gating.
// A small room made in code: a camera at eye height looking along +Z, props in front of it.
#include <cmath>
#include <functional>

#include "engine/physics/shape_colliders.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/screen.h"
#include "engine/scene/layers.h"
#include "engine/scene/log.h"
#include "level/interaction.h"
#include "level_fixture.h"

namespace game::test {
namespace {

class CountingProp : public Interactable {
 public:
  int clicks = 0;
  bool release = true;  // false: the prop's action keeps running (the latch stays held)
  void Clicked() override {
    ++clicks;
    if (release) InteractionEnd();
  }
};

class TapTest : public LevelTest {
 protected:
  TapTest() {
    camera = runtime.createObject("Camera");
    camera->setTag("MainCamera");
    camera->transform().setPosition({0, 1.6f, 0});
    camera->addComponent<engine::Camera>();
    a = prop("A", {0, 1.6f, 1.2f});
    b = prop("B", {0.7f, 1.6f, 1.2f});
    manager = runtime.createObject("Managers")->addComponent<InteractionManager>();
    runtime.stepSeconds(0.5);  // the first tap counts only after the cooldown from time 0
  }

  engine::Object* box(const char* name, engine::Vec3 at) {
    engine::Object* o = runtime.createObject(name);
    o->setLayer(engine::Layers::nameToLayer("Interactable"));
    o->transform().setPosition(at);
    o->transform().setLocalScale({0.4f, 0.4f, 0.4f});
    o->addComponent<engine::BoxCollider>();
    return o;
  }
  CountingProp* prop(const char* name, engine::Vec3 at) { return box(name, at)->addComponent<CountingProp>(); }

  engine::Vec2 screenPointOf(const engine::Object& o) {
    engine::Vec3 p = camera->getComponent<engine::Camera>()->worldToScreenPoint(o.transform().position());
    return {p.x, p.y};
  }
  // Puts fingers down on the given props in this order, all in the same frame, then lifts them.
  void tap(std::initializer_list<const engine::Object*> targets) {
    int finger = 1;
    for (const engine::Object* t : targets) input().injectTap(finger++, screenPointOf(*t));
    runtime.stepFrames(2);
  }

  engine::Object* camera = nullptr;
  CountingProp *a = nullptr, *b = nullptr;
  InteractionManager* manager = nullptr;
};

TEST_F(TapTest, APropWithinReachIsTappedAndOneBeyondItIsNot) {
  tap({&a->object()});
  EXPECT_EQ(a->clicks, 1);
  CountingProp* far = prop("Far", {-0.7f, 1.6f, 2.5f});
  runtime.stepSeconds(0.3);
  tap({&far->object()});
  EXPECT_EQ(far->clicks, 0);
}

TEST_F(TapTest, OnlyTheFirstNewTouchOfAFrameCounts) {
  tap({&a->object(), &b->object()});
  EXPECT_EQ(a->clicks, 1);
  EXPECT_EQ(b->clicks, 0);
}

TEST_F(TapTest, TapsWithinAQuarterSecondAreIgnoredAndEndTheFramesSearch) {
  tap({&a->object()});
  runtime.stepSeconds(0.2);
  tap({&a->object(), &b->object()});
  EXPECT_EQ(a->clicks, 1);
  EXPECT_EQ(b->clicks, 0);
  runtime.stepSeconds(0.3);
  tap({&b->object()});
  EXPECT_EQ(b->clicks, 1);
}

TEST_F(TapTest, OneInteractionRunsAtATime) {
  a->release = false;
  tap({&a->object()});
  ASSERT_TRUE(Interactable::isAnyActive);
  runtime.stepSeconds(0.3);
  tap({&b->object()});
  EXPECT_EQ(b->clicks, 0);
  Interactable::InteractionEnd();
  runtime.stepSeconds(0.3);
  tap({&b->object()});
  EXPECT_EQ(b->clicks, 1);
}

TEST_F(TapTest, ABlockerInFrontOfAPropSwallowsTheTap) {
  box("Curtain", {0, 1.6f, 0.8f})->setTag("InteractableBlocker");
  tap({&a->object()});
  EXPECT_EQ(a->clicks, 0);
}

TEST_F(TapTest, SomethingOnThePropLayerThatCannotBeTappedIsLoggedAndSkipped) {
  engine::log::Capture log;
  box("Plank", {0, 1.6f, 0.8f});
  tap({&a->object()});
  EXPECT_EQ(a->clicks, 0);
  EXPECT_TRUE(log.contains("\"Plank\" is on the Interactable layer but cannot be tapped"));
}

TEST_F(TapTest, TapsAreIgnoredWhileInputIsOff) {
  MessageBus::Post(Messages::INPUT_OFF);
  tap({&a->object()});
  EXPECT_EQ(a->clicks, 0);
  MessageBus::Post(Messages::INPUT_ON);
  tap({&a->object()});
  EXPECT_EQ(a->clicks, 1);
}

TEST_F(TapTest, ALatchLeftHeldByTheLastSceneIsClearedWhenALevelStarts) {
  a->release = false;
  tap({&a->object()});
  ASSERT_TRUE(Interactable::isAnyActive);
  scenes.registerScene("Next", [](engine::Runtime& rt) { rt.createObject("Managers")->addComponent<InteractionManager>(); });
  ASSERT_TRUE(scenes.loadSceneNow("Next"));
  EXPECT_FALSE(Interactable::isAnyActive);
}

// The outline grows as the player's heart comes within sqrt(70) m, on the two easiest levels only.
TEST_F(TapTest, PropsAreOutlinedNearThePlayerOnTheEasiestDifficulties) {
  struct Case {
    Difficulty difficulty;
    float distance;
    bool outlined;
    float width;
  } cases[] = {{Difficulty::Easy, 5, true, 0.0045f},
               {Difficulty::Casual, 2, true, 0.0066f},
               {Difficulty::Easy, 9, false, 0},
               {Difficulty::Normal, 2, false, 0}};
  engine::Object* heart = runtime.createObject("Heart");
  heart->setTag("Heart");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(enumName(c.difficulty)) + " at " + std::to_string(c.distance));
    GameState::currentDifficulty = c.difficulty;
    engine::Object* vase = box("Vase", {0, 0, 0});
    auto* renderer = vase->addComponent<engine::MeshRenderer>();
    vase->addComponent<InteractableHighlight>();
    heart->transform().setPosition({c.distance, 0, 0});
    runtime.stepFrames(2);
    auto material = renderer->material();
    EXPECT_EQ(material->shader() == engine::Shader::find("Custom/DiffuseHighlight"), c.outlined);
    if (c.outlined) {
      EXPECT_NEAR(material->getFloat("_OutlineWidth"), c.width, 1e-6f);
    }
    runtime.destroy(vase);
  }
}

// A prop far off is left alone while it stays far; whatever brings it within reach, the heart's
// walk in small steps, a jump, the prop carried or its parent moved, outlines it in that frame,
// with the width of the distance it then has; going far again takes the outline off.
TEST_F(TapTest, AFarPropIsOutlinedInTheFrameItComesWithinReach) {
  GameState::currentDifficulty = Difficulty::Casual;
  engine::Object* heart = runtime.createObject("Heart");
  heart->setTag("Heart");
  heart->transform().setPosition({20, 0, 0});
  engine::Object* shelf = runtime.createObject("Shelf");
  engine::Object* vase = box("Vase", {0, 0, 0});
  vase->transform().setParent(&shelf->transform());
  auto* renderer = vase->addComponent<engine::MeshRenderer>();
  vase->addComponent<InteractableHighlight>();
  runtime.stepFrames(2);
  auto material = renderer->material();
  const auto outline = engine::Shader::find("Custom/DiffuseHighlight");
  auto outlined = [&] { return material->shader() == outline; };
  ASSERT_FALSE(outlined());
  auto expectOutline = [&](float distance) {
    ASSERT_TRUE(outlined());
    EXPECT_NEAR(material->getFloat("_OutlineWidth"), (70 - distance * distance) / 10000, 1e-5f);
  };
  const float edge = std::sqrt(70.0f);
  // Walking in: far every frame until the first step inside the reach.
  float x = 20;
  while (x > edge + 0.01f) {
    x -= 0.05f;
    heart->transform().setPosition({x, 0, 0});
    runtime.stepFrames(1);
    if (x * x >= 70) ASSERT_FALSE(outlined()) << "at " << x;
  }
  expectOutline(x);
  heart->transform().setPosition({5, 0, 0});
  runtime.stepFrames(1);
  expectOutline(5);

  struct Case {
    const char* what;
    std::function<void()> farOff, near;
    float distance;
  } cases[] = {
      {"the heart jumps", [&] { heart->transform().setPosition({30, 0, 0}); },
       [&] { heart->transform().setPosition({0, 0, 3}); }, 3},
      {"the prop is carried", [&] { vase->transform().setPosition({0, 0, 40}); },
       [&] { vase->transform().setPosition({0, 0, 2}); }, 2},
      {"its parent moves", [&] { shelf->transform().setPosition({-40, 0, 0}); },
       [&] { shelf->transform().setPosition({4, 0, 0}); }, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    heart->transform().setPosition({0, 0, 0});
    shelf->transform().setPosition({0, 0, 0});
    vase->transform().setLocalPosition({0, 0, 0});
    c.farOff();
    runtime.stepFrames(3);  // at rest, far off
    ASSERT_FALSE(outlined());
    c.near();
    runtime.stepFrames(1);
    expectOutline(c.distance);
  }
}

}  // namespace
}  // namespace game::test
