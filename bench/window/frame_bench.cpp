// One offscreen frame of the game's level at 1280 x 720 on the machine's GL (Mesa's software
// renderer here): every camera, its lights, fog and overlays, then the HUD.
// The level is the Mansion when the game has it, else the grey-box Sandbox (with a camera and a
// lamp added when the scene brings none). The scene is loaded once and stepped 200 frames, so the
// fade-in is over and the HUD shows; each iteration draws the frame and waits for the GPU.
// Counters: cameras, draw calls and triangles of the frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/game_setup.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/window/game_window.h"

namespace {

void levelFrame(benchmark::State& state) {
  engine::WindowOptions options;
  options.offscreen = true;
  options.width = 1280;
  options.height = 720;
  std::string error;
  auto device = engine::GameWindow::open(options, error);
  if (!device) {
    state.SkipWithError(("no offscreen GL: " + error).c_str());
    return;
  }
  engine::Runtime runtime;
  engine::SceneManager scenes(runtime);
  app::registerEverything(scenes);
  bool mansion = std::filesystem::exists(std::filesystem::path(HORROR_CONTENT_DIR) / "scenes" / "Mansion.json");
  std::string scene = mansion ? "Mansion" : "Sandbox";
  if (!scenes.loadSceneNow(scene, &error)) {
    state.SkipWithError(("the level does not load: " + error).c_str());
    return;
  }
  engine::RenderWorld& world = engine::RenderWorld::of(runtime);
  if (world.cameras().empty()) {
    // The grey box has no eyes of its own: stand at its player start and look across the room.
    engine::Object* start = runtime.find("Building/F0/PlayerStart");
    engine::Vec3 at = start ? start->transform().position() : engine::Vec3{4, 0, -4};
    engine::Object* eye = runtime.createObject("Bench Camera");
    eye->setTag("MainCamera");
    eye->transform().setPosition(at + engine::Vec3{0, 1.6f, 0});
    eye->transform().setEulerAngles({10, 110, 0});
    eye->addComponent<engine::Camera>();
    engine::Object* lamp = runtime.createObject("Bench Lamp");
    lamp->transform().setPosition(at + engine::Vec3{2, 2.5f, -1});
    lamp->addComponent<engine::Light>()->setRange(12);
  }
  runtime.stepFrames(200);
  for (auto _ : state) {
    device->draw(runtime);
    benchmark::DoNotOptimize(device->renderer().readScreen().rgba.data());
  }
  const engine::FrameStats& s = device->renderer().lastStats();
  state.SetLabel(scene);
  state.counters["cameras"] = s.cameras;
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["triangles"] = static_cast<double>(s.triangles);
}

}  // namespace

BENCHMARK(levelFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
