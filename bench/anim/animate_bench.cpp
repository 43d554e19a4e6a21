// The animation phase: a frame of many animators posing a bone each, plus as many tweens.
#include <benchmark/benchmark.h>

#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/scene/scene.h"

namespace {

void animateFrame(benchmark::State& state) {
  engine::AssetRegistry clips;
  std::string error;
  auto clip = engine::AnimationClip::parse(R"({"length": 1, "loop": true, "curves": [
      {"path": "Jaw", "property": "localEulerAngles", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [30, 0, 0]}]}]})",
                                           error);
  // Named and registered before the controller is parsed, because the state Chew refers to the
  // clip as "chew" through this registry.
  clip->setName("chew");
  clips.add(engine::AnimationClip::kKind, clip);
  // Nothing here sets the trigger go, so the transition to Rest is not taken.
  auto controller = engine::AnimatorController::parse(R"({"parameters": [{"name": "go", "type": "trigger"}],
      "states": [{"name": "Chew", "clip": "chew"}, {"name": "Rest", "length": 1}],
      "transitions": [{"from": "Chew", "to": "Rest", "conditions": [{"parameter": "go"}]}]})",
                                                      clips, error);
  engine::Runtime runtime;
  for (int i = 0; i < state.range(0); ++i) {
    engine::Object* o = runtime.createObject("Monster");
    // The child's name matches the path in the clip's curve, which gives the animator its bone to
    // pose.
    runtime.createObject("Jaw", o);
    o->addComponent<engine::Animator>()->setController(controller);
    // The duration is so long that the tween is still running at the last step.
    engine::tween::rotateLocalYaw(o->transform(), 90, 1e9);
  }
  for (auto _ : state) runtime.step();
  // One item is one animator for one frame, so rates at 10 and 100 compare directly.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(animateFrame)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
