// Animators: parameters and trigger consumption, transitions, playing states, normalised time,
// clip poses with the late-update override, events, and the controller files.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/animator.h"
#include "engine/anim/register_anim.h"
#include "engine/data/fields.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Drives an Animator through real Runtime steps and checks what its controller's JSON makes it do.
// Most tests put a state in place with play, set parameters, step the runtime and read back the
// state name, the trigger or the normalised time. Conditions are looked at only when the runtime
// steps, while play and the setters show at once. The later tests build a clip with curves and
// events to check the pose against a late update, then feed the parser broken controllers and the
// game's own files. A runtime frame is 1/60 s here, so the frame counts below convert directly
// into state time.
std::shared_ptr<AnimatorController> controllerFrom(const char* json, AssetRegistry* clips = nullptr) {
  // With no clips passed in, the controller is parsed against an empty registry, so its states
  // must give their own "length" instead of naming a clip.
  AssetRegistry none;
  std::string error;
  auto c = AnimatorController::parse(json, clips ? *clips : none, error);
  EXPECT_TRUE(c) << error;
  // EXPECT_TRUE does not stop the helper, so a failed parse still reaches this line with a null
  // pointer.
  if (c) c->setName("test");
  return c;
}

// Idle -attack-> Attack -(end)-> Idle; Rest -attack, after half-> Idle; any -die-> Dead.
const char* kMonster = R"({
  "parameters": [{"name": "attack", "type": "trigger"}, {"name": "die", "type": "bool"},
                 {"name": "Speed", "type": "float"}, {"name": "floor", "type": "int", "default": 1}],
  "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Attack", "length": 1},
             {"name": "Rest", "length": 1}, {"name": "Dead", "length": 2}, {"name": "Walk", "length": 1, "loop": true},
             {"name": "Upstairs", "length": 1, "loop": true}],
  "transitions": [{"from": "Idle", "to": "Attack", "conditions": [{"parameter": "attack"}]},
                  {"from": "Attack", "to": "Idle", "exitTime": 1},
                  {"from": "Rest", "to": "Idle", "conditions": [{"parameter": "attack"}], "exitTime": 0.5},
                  {"from": "any", "to": "Dead", "conditions": [{"parameter": "die", "op": "if"}]},
                  {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Speed", "op": "greater", "value": 0.5}]},
                  {"from": "Idle", "to": "Upstairs", "conditions": [{"parameter": "floor", "op": "equals", "value": 2}]}]})";

// The members are initialised in the order they are declared: the runtime has to exist before the
// object, and the object before its component. gtest builds a new fixture for each test, so no
// parameter or state carries over between tests.
struct AnimatorFixture : ::testing::Test {
  Runtime runtime;
  Object* monster = runtime.createObject("Monster");
  Animator* animator = monster->addComponent<Animator>();
  void SetUp() override { animator->setController(controllerFrom(kMonster)); }
};

// All rows share one animator. play puts each row in its start state, whatever state the row
// before ended in.
TEST_F(AnimatorFixture, TriggersStayUntilATransitionUsesThemOrTheyAreReset) {
  struct Case {
    const char* what;
    const char* start;
    bool reset;      // reset the trigger right after setting it
    int frames;
    const char* state;
    bool stillSet;
  };
  // Rest lasts 1 s and may leave at 0.5, which is frame 30, so 29 frames fall short and 31 are
  // past it. In that last row Idle must also find the trigger already used, or it would go
  // straight on to Attack. Attack's only way out of its own is at its end, so 30 frames leave it
  // halfway with the trigger untouched.
  const Case cases[] = {
      {"used at once", "Idle", false, 1, "Attack", false},
      {"kept while no transition wants it", "Attack", false, 30, "Attack", true},
      {"kept until the exit time, then used", "Rest", false, 29, "Rest", true},
      {"used once the exit time is reached", "Rest", false, 31, "Idle", false},
      {"reset before use", "Idle", true, 5, "Idle", false},
  };
  for (const Case& c : cases) {
    animator->play(c.start);
    animator->setTrigger("attack");
    if (c.reset) animator->resetTrigger("attack");
    runtime.stepFrames(c.frames);
    EXPECT_EQ(animator->currentStateName(), c.state) << c.what;
    EXPECT_EQ(animator->isTriggerSet("attack"), c.stillSet) << c.what;
    // Two of the rows end with the trigger still set; clearing it keeps the rows independent of
    // their order.
    animator->resetTrigger("attack");
  }
  // A trigger kept in Attack fires as soon as the state comes back to Idle.
  animator->play("Attack");
  animator->setTrigger("attack");
  // 1.05 s is 63 frames: Attack ends at about frame 60, Idle takes the trigger, and a second
  // Attack is then only a few frames old.
  runtime.stepSeconds(1.05);
  EXPECT_EQ(animator->currentStateName(), "Attack") << "Attack ended into Idle, which took the kept trigger";
  // The state name alone would also fit a first Attack that never ended. Only the used-up trigger
  // shows that Idle was passed through.
  EXPECT_FALSE(animator->isTriggerSet("attack"));
}

TEST_F(AnimatorFixture, BoolFloatAndIntConditionsAndAnyStateTransitions) {
  // Walk asks for Speed greater than 0.5, so 0.4 must leave Idle alone and 0.6 must not.
  animator->setFloat("Speed", 0.4f);
  runtime.step();
  EXPECT_EQ(animator->currentStateName(), "Idle");
  animator->setFloat("Speed", 0.6f);
  runtime.step();
  EXPECT_EQ(animator->currentStateName(), "Walk");

  animator->play("Idle");
  // Speed still holds 0.6 from above. Left there, the condition for Walk would be met in Idle
  // alongside the one for Upstairs.
  animator->setFloat("Speed", 0);
  animator->setInt("floor", 2);
  runtime.step();
  EXPECT_EQ(animator->currentStateName(), "Upstairs");
  EXPECT_EQ(animator->getInt("floor"), 2);

  // Upstairs has no transition of its own, so only the any-state one can lead out of it.
  animator->setBool("die", true);
  runtime.step();
  EXPECT_EQ(animator->currentStateName(), "Dead");
  runtime.stepFrames(30);  // an any-state transition does not keep re-entering its own target
  // The step that entered Dead counts as well: 1 + 30 = 31 frames, over a length of 2 s, gives
  // about 0.258. Re-entering on each frame, with "die" still true, would hold the time near zero.
  EXPECT_NEAR(animator->normalizedTime(), 31.0f / 60 / 2, 1e-4f);
}

TEST_F(AnimatorFixture, PlayingStatesAndNormalisedTime) {
  // The second argument is a normalised start time, a fraction of the state's length and not
  // seconds. It reads back before the runtime has stepped.
  animator->play("Attack", 0.25f);
  EXPECT_EQ(animator->currentStateName(), "Attack");
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f);
  animator->setSpeed(0);  // frozen where it was put
  runtime.stepFrames(10);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f);
  animator->setSpeed(1);

  // By hash, as code that keeps state ids does; a non-looping state passes 1 and its exit fires.
  animator->play(Animator::stateHash("Dead"), 0);
  // Dead lasts 2 s and no transition leads out of it, so after 2.5 s it is still the current
  // state, with its time at 1 or beyond.
  runtime.stepSeconds(2.5);
  EXPECT_TRUE(animator->isInState("Dead"));
  EXPECT_GE(animator->normalizedTime(), 1.0f);
  // Takes effect without a step, and unlike play it needs no state name.
  animator->setNormalizedTime(0);
  EXPECT_EQ(animator->normalizedTime(), 0.0f);

  // A looping state keeps counting: 2.5 s into a 1 s loop reads 2.5.
  animator->setBool("die", false);
  animator->play("Walk");
  runtime.stepSeconds(2.5);
  EXPECT_NEAR(animator->normalizedTime(), 2.5f, 1e-3f);

  // An unknown state, by name or by hash, is logged and leaves the playing state as it was.
  log::Capture capture;
  animator->play("Nowhere");
  animator->play(12345);
  EXPECT_TRUE(animator->isInState("Walk"));
  EXPECT_TRUE(capture.contains("no state named \"Nowhere\""));
  EXPECT_TRUE(capture.contains("no state with hash 12345"));
}

TEST_F(AnimatorFixture, UnknownOrMistypedParametersLogOnceAndChangeNothing) {
  log::Capture capture;
  // Three rounds of the same two mistakes must give one line for each mistake, so a caller that
  // repeats one in every frame does not flood the log.
  for (int i = 0; i < 3; ++i) {
    animator->setBool("missing", true);
    // The parameter exists but has another type. The message names the type that was asked for,
    // and the bool must not turn true through the float setter.
    animator->setFloat("die", 1);  // a bool, not a float
  }
  EXPECT_EQ(capture.count("has no parameter \"missing\""), 1);
  EXPECT_EQ(capture.count("has no float parameter \"die\""), 1);
  EXPECT_FALSE(animator->getBool("die"));
  // Reading a parameter that does not exist gives zero.
  EXPECT_EQ(animator->getFloat("missing"), 0.0f);
}

// An animator read from a scene file on an object that starts hidden (a HUD icon under a hidden
// button) gets its controller through its field and its values only when it first wakes.
TEST(AnimatorInactive, AnAnimatorWhoseObjectWasNeverActiveIgnoresItsParameters) {
  Runtime runtime;
  Object* hidden = runtime.createObject("Hidden");
  // Has to come before addComponent: on an active object the animator would wake as soon as it was
  // added, and the state under test would never occur.
  hidden->setActive(false);
  Animator* animator = hidden->addComponent<Animator>();
  FieldRef controller;
  // ASSERT, since the next line uses the reference that findField fills in.
  ASSERT_TRUE(findField(*animator, "controller", controller));
  ASSERT_TRUE(controller.assignAsset(controllerFrom(kMonster)));
  animator->setTrigger("attack");
  // 3 differs from the controller's default of 1, so the check after waking can tell a dropped
  // value from one that was stored and applied late.
  animator->setInt("floor", 3);
  EXPECT_FALSE(animator->isTriggerSet("attack"));
  // Activating the object wakes the animator within this call. No step is needed before its
  // parameters can be read and set.
  hidden->setActive(true);
  EXPECT_EQ(animator->getInt("floor"), 1) << "it starts from the controller's defaults";
  animator->setTrigger("attack");
  EXPECT_TRUE(animator->isTriggerSet("attack"));
}

// Keeps the jaw shut after the animation moved it, as the custom monster does.
struct JawShut : Component {
  // Must be set before the next step, because onLateUpdate uses it without a check.
  Transform* jaw = nullptr;
  void onLateUpdate() override { jaw->setLocalEulerAngles({5, 0, 0}); }
};

// Sits on the same object as the Animator and keeps the event names in the order they arrive. Each
// name is copied into a string, as a string_view does not own its characters.
struct EventLog : Component, AnimationEventReceiver {
  std::vector<std::string> names;
  void onAnimationEvent(std::string_view name) override { names.emplace_back(name); }
};

TEST(AnimatorPose, TheLateUpdateOverridesABoneAfterTheClipApplied) {
  AssetRegistry clips;
  std::string error;
  // Curve paths are relative to the object that holds the Animator, so "Head/Jaw" is the
  // grandchild of Body created below.
  auto chew = AnimationClip::parse(R"({"length": 1, "loop": true,
      "curves": [{"path": "Head/Jaw", "property": "localEulerAngles", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [40, 0, 0]}]},
                 {"path": "Head", "property": "localPosition", "keys": [{"time": 0, "value": [0, 1, 0]}, {"time": 1, "value": [0, 2, 0]}]}],
      "events": [{"time": 0, "name": "open"}, {"time": 0.5, "name": "bite"}]})", error);
  ASSERT_TRUE(chew) << error;
  // add is given only a kind and the clip, so the clip gets its name first; the controller's state
  // then asks for "chew".
  chew->setName("chew");
  clips.add(AnimationClip::kKind, chew);

  Runtime runtime;
  Object* body = runtime.createObject("Body");
  Object* head = runtime.createObject("Head", body);
  Object* jaw = runtime.createObject("Jaw", head);
  auto* animator = body->addComponent<Animator>();
  auto* events = body->addComponent<EventLog>();
  animator->setController(controllerFrom(R"({"states": [{"name": "Chew", "clip": "chew"}]})", &clips));
  // The state gives no length of its own, so this 1 s comes from the clip.
  EXPECT_FLOAT_EQ(animator->currentStateLength(), 1.0f);

  runtime.stepFrames(30);  // half a second in
  // Halfway between the keys: the head's y runs from 1 to 2 and reads 1.5, the jaw's x runs from 0
  // to 40 and reads 20.
  EXPECT_NEAR(head->transform().localPosition().y, 1.5f, 1e-3f);
  EXPECT_NEAR(jaw->transform().localEulerAngles().x, 20.0f, 1e-2f);

  jaw->addComponent<JawShut>()->jaw = &jaw->transform();
  runtime.step();
  // On frame 31 the clip alone would put the jaw at 40 * 31 / 60, about 20.7. Reading 5 means
  // onLateUpdate ran after the clip had written its pose.
  EXPECT_NEAR(jaw->transform().localEulerAngles().x, 5.0f, 1e-3f) << "the late update has the last word";
  EXPECT_NEAR(head->transform().localPosition().y, 1.0f + 31.0f / 60, 1e-3f) << "the rest of the pose is this frame's";

  // 30 + 1 + 59 = 90 frames, or 1.5 s: "open" is due at 0 and again at 1 s, "bite" at 0.5 s and
  // again at 1.5 s, the very last frame.
  runtime.stepFrames(59);  // through the loop's end once more
  EXPECT_EQ(events->names, (std::vector<std::string>{"open", "bite", "open", "bite"}));
}

TEST(AnimatorFiles, ControllersAreRefusedWholeWithWhereAndWhy) {
  struct Case {
    const char* json;
    const char* reason;
  };
  // Each row pairs a controller with a piece of the message it must cause. The piece names the
  // offending field, state, clip or parameter where there is one, so a refusal for some other
  // reason fails the row.
  const Case cases[] = {
      {R"({"states": []})", "at least one state"},
      {R"({"states": [{"name": "A"}], "layers": 2})", "unknown field \"layers\""},
      {R"({"parameters": [{"name": "p", "type": "vector"}], "states": [{"name": "A"}]})", "must be bool, float, int or trigger"},
      {R"({"parameters": [{"name": "t", "type": "trigger", "default": true}], "states": [{"name": "A"}]})", "triggers have none"},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "state \"A\": the name is used twice"},
      {R"({"states": [{"name": "A", "clip": "nowhere"}]})", "clip \"nowhere\""},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})", "no state named \"B\""},
      {R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]})", "needs a condition or an exit time"},
      {R"({"parameters": [{"name": "f", "type": "float"}], "states": [{"name": "A"}, {"name": "B"}],
          "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "f"}]}]})", "needs an \"op\""},
      {R"({"parameters": [{"name": "b", "type": "bool"}], "states": [{"name": "A"}, {"name": "B"}],
          "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "b", "op": "greater", "value": 1}]}]})", "does not fit parameter \"b\""},
      {R"({"parameters": [{"name": "f", "type": "float"}], "states": [{"name": "A"}, {"name": "B"}],
          "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "f", "op": "greater"}]}]})", "needs a \"value\""},
      {R"({"states": [{"name": "A"}], "defaultState": "Z"})", "no state named \"Z\""},
  };
  // Left empty on purpose, which makes the clip "nowhere" unknown. The other rows name no clip.
  AssetRegistry clips;
  for (const Case& c : cases) {
    std::string error;
    // A refused file yields a null pointer and never a partly built controller.
    EXPECT_EQ(AnimatorController::parse(c.json, clips, error), nullptr) << c.json;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << "\n  -> " << error;
  }
}

TEST(AnimatorFiles, EveryContentControllerAndClipLoads) {
  AssetRegistry registry;
  registerAnimAssets(registry, HORROR_CONTENT_DIR);
  int loaded = 0;
  for (auto& entry : std::filesystem::directory_iterator(std::string(HORROR_CONTENT_DIR) + "/animators")) {
    if (entry.path().extension() != ".json") continue;
    std::string error;
    // The asset name is the file name without its extension. EXPECT lets the loop go on, so one
    // run reports every file that fails to load.
    EXPECT_TRUE(registry.find(AnimatorController::kKind, entry.path().stem().string(), error)) << entry.path() << ": " << error;
    ++loaded;
  }
  // Without this, a folder holding no .json files would pass having checked nothing.
  EXPECT_GT(loaded, 0);
  std::string error;
  // A name with path parts is turned down for its form, and the error says so instead of reporting
  // a missing file.
  EXPECT_EQ(registry.find(AnimatorController::kKind, "../animators/door", error), nullptr);
  EXPECT_NE(error.find("refused asset name"), std::string::npos);
}

}  // namespace
}  // namespace engine
