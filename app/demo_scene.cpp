/*
 * Two small components keep their own counters, one from its per-frame update and one from a
 * routine, and demoSummary reads those counters back as text. buildDemoScene attaches them to
 * three walkers and a lamp. The type names it sets match the names used at registration.
 */
#include "app/demo_scene.h"

#include <fmt/format.h>

#include "engine/data/component_registry.h"
#include "engine/data/fields.h"
#include "engine/scene/scene.h"

namespace app {
namespace {

// Walks in a circle and counts its laps.
class Walker : public engine::Component {
 public:
  float speedDegrees = 90.0f;
  int laps = 0;
  void fields(engine::Fields& f) override {
    f("speedDegrees", speedDegrees);
    f("laps", laps);
  }
  void onUpdate() override {
    angle_ += speedDegrees * engine::Time::deltaTime();
    // The remainder is kept, so laps do not drift: 359 plus a step of 1.5 gives 360.5, which
    // counts a lap and leaves 0.5.
    if (angle_ >= 360.0f) {
      angle_ -= 360.0f;
      ++laps;
    }
    float r = angle_ * engine::kDegToRad;
    transform().setPosition({std::cos(r) * 3.0f, 0.0f, std::sin(r) * 3.0f});
  }

 private:
  float angle_ = 0;
};

// Blinks a lamp on a routine.
class Blinker : public engine::Component {
 public:
  int blinks = 0;
  void fields(engine::Fields& f) override { f("blinks", blinks); }
  void onStart() override { startRoutine(blink()); }

 private:
  engine::Routine blink() {
    // The wait comes before the count, so the first blink is counted after half a second, not at
    // the start.
    for (;;) {
      co_await engine::wait::seconds(0.5);
      ++blinks;
    }
  }
};

}  // namespace

void registerDemoComponents(engine::ComponentRegistry& registry) {
  registry.add<Walker>("Walker");
  registry.add<Blinker>("Blinker");
}

void buildDemoScene(engine::Runtime& runtime) {
  runtime.beginActivationBatch();
  runtime.setActiveScene("Demo");
  for (int i = 0; i < 3; ++i) {
    engine::Object* walker = runtime.createObject(fmt::format("Walker{}", i));
    walker->setTag("Enemy");
    auto* w = walker->addComponent<Walker>();
    w->setTypeName("Walker");
    // Speeds are 60, 90 and 120 degrees a second, so laps take 6, 4 and 3 seconds.
    w->speedDegrees = 60.0f + 30.0f * static_cast<float>(i);
  }
  runtime.createObject("Lamp")->addComponent<Blinker>()->setTypeName("Blinker");
  runtime.endActivationBatch();
}

std::string demoSummary(engine::Runtime& runtime) {
  // Each entry starts with a space to follow the semicolon, as in "; Walker0:2 laps Walker1:3
  // laps; lamp blinked 24 times".
  std::string walkers;
  for (Walker* w : runtime.findObjectsOfType<Walker>())
    walkers += fmt::format(" {}:{} laps", w->object().name(), w->laps);
  std::string summary = fmt::format("scene \"{}\": {} frames, {:.2f} s of game time, {} objects", runtime.sceneName(),
                                    runtime.time().frameCount(), runtime.time().time(), runtime.objectCount());
  // The demo's own figures, when the demo is what ran.
  if (Blinker* lamp = runtime.findObjectOfType<Blinker>()) summary += fmt::format(";{}; lamp blinked {} times", walkers, lamp->blinks);
  return summary;
}

}  // namespace app
