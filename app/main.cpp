// horror: the game's executable. Parses the command line, starts the runtime, registers the
// scenes and runs the frames: in a window when a display is there, else headless (or a script,
// or a scene dump).
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>

#include "app/autoplay.h"
#include "app/autoplay_road.h"
#include "app/demo_scene.h"
#include "app/game_setup.h"
#include "app/options.h"
#include "app/screenshot_moments.h"
#include "app/screenshots.h"
#include "app/script_runner.h"
#include "app/window_mode.h"
#include "core/enums.h"
#include "core/game_state.h"
#include "core/utils.h"
#include "level/scene_loads.h"
#include "engine/audio/audio_output.h"
#include "engine/data/scene_dump.h"
#include "engine/input/input.h"
#include "engine/platform/http.h"
#include "engine/render/application.h"
#include "engine/platform/persistence.h"
#include "engine/platform/settings.h"
#include "engine/scene/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/render/screen.h"
#include "engine/services/ads.h"
#include "engine/services/cloud_database.h"
#include "engine/services/game_services.h"
#include "engine/services/local_services.h"
#include "engine/window/game_window.h"

int main(int argc, char** argv) {
  int exitCode = 0;
  auto options = app::parseOptions(argc, argv, exitCode);
  if (!options) return exitCode;

  // Settings and the stores first: the first scene already reads preferences. Without a data
  // folder the game still runs, keeping its progress in memory only (logged).
  auto dataFolder = engine::resolveDataFolder(options->dataDir);
  engine::configureSettings(HORROR_CONTENT_DIR, dataFolder ? *dataFolder : std::filesystem::path{});
  if (dataFolder) engine::persistence().open(*dataFolder, engine::settings());
  engine::http().configureFromSettings(engine::settings());
  engine::Application::setVersion(engine::settings().getString("app.version", engine::Application::version()));
  engine::installLocalServices(engine::settings(), HORROR_CONTENT_DIR, dataFolder ? *dataFolder : std::filesystem::path{});
  engine::installLocalAds(engine::settings());
  engine::installLocalGameServices(dataFolder ? *dataFolder : std::filesystem::path{});
  // The options' restart: everything stored is written out, then the game runs itself anew with
  // the same command line (the process is replaced, as a phone's relaunch replaces the app).
  engine::Application::setRelauncher([argv] {
    engine::persistence().saveAll(true);
    std::cout.flush();
    execv("/proc/self/exe", argv);
    engine::log::error("The game could not start itself again: {}", std::strerror(errno));
  });
  // The game's count of games goes on from the stored one; the level start adds to it and stores it.
  // The consent screen reads it again when it opens the game; a run that starts in another scene
  // (--scene) has it from here.
  game::GameState::playCounter = engine::plainPrefs().getInt("PLAY_COUNTER", 0);

  // Runs headless by their nature are silent: no sound device is tried (nor waited for).
  if (options->headless || !options->script.empty() || options->autoplay || !options->dumpScene.empty())
    engine::AudioOutput::global().keepSilent("headless run");

  engine::RuntimeOptions runtimeOptions;
  runtimeOptions.seed = options->seed;
  engine::Runtime runtime(runtimeOptions);
  engine::attachPreferences(runtime);
  engine::attachHttp(runtime);
  engine::attachDatabase(runtime);
  engine::SceneManager scenes(runtime);
  app::registerEverything(scenes);
  // A scene named on the command line must be there: running another one instead is no answer.
  if (!options->scene.empty() && scenes.resolve(options->scene).empty()) {
    std::cerr << "horror: no scene \"" << options->scene << "\" (" << engine::SceneManager::kNotFound << ")\n";
    return 1;
  }

  if (!options->dumpScene.empty()) {
    std::string error;
    if (!scenes.loadSceneNow(options->dumpScene, &error)) {
      std::cerr << "horror: " << error << "\n";
      return 1;
    }
    std::cout << engine::formatSceneJson(engine::dumpScene(runtime)) << "\n";
    return 0;
  }

  // A window unless the run is headless by its nature. Without a display the game says so and
  // plays headless: a plain run becomes the autoplay road (menu, level, score, menu), a run of
  // --frames N (or of the keyboard-and-mouse game) runs its frames.
  std::unique_ptr<engine::GameWindow> device;
  bool wantWindow = !options->headless && options->script.empty() && !options->autoplay;
  if (wantWindow) {
    std::string why;
    if (!engine::Window::displayAvailable()) why = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    else device = engine::GameWindow::open(engine::WindowOptions{}, why);
    if (!device) {
      bool road = options->frames < 0 && !options->pc;  // the bot plays the phone game only
      std::cout << "horror: " << why << (road ? "; the bot plays the whole road headless" : "; playing headless") << std::endl;
      options->autoplay = road;
      engine::AudioOutput::global().keepSilent("headless run");
    }
  }
  // Headless runs draw only for pictures, offscreen, opened on the first one asked for.
  bool offscreenTried = false;
  auto ensureDevice = [&] {
    if (device || offscreenTried) return;
    offscreenTried = true;
    engine::WindowOptions offscreen;
    offscreen.offscreen = true;
    offscreen.width = engine::Screen::width();
    offscreen.height = engine::Screen::height();
    std::string why;
    device = engine::GameWindow::open(offscreen, why);
    if (!device) engine::log::error("No pictures can be drawn: {}", why);
  };
  std::unique_ptr<app::ScreenshotRecorder> recorder;
  std::unique_ptr<app::GameMoments> moments;
  if (!options->screenshots.empty()) {
    ensureDevice();
    if (device) {
      recorder = std::make_unique<app::ScreenshotRecorder>(
          runtime, options->screenshots, [&](const std::filesystem::path& file) { return device->captureToFile(runtime, file); });
      moments = std::make_unique<app::GameMoments>(runtime, *recorder);
    }
  }

  // A level started by name meets the monster named on the command line, as if the menu had
  // chosen it (the road chooses it in the menu itself).
  if (!options->scene.empty())
    if (auto enemy = game::parseEnum<game::Enemy>(options->enemy)) game::GameState::currentEnemy = *enemy;
  // ... and plays that scene's level from its first frame, as the menu would have set it.
  if (!options->scene.empty()) game::PlayLevelOfScene(scenes.resolve(options->scene));
  if (options->view == "third") game::GameState::mkmkmkmkm = game::cam::third;
  if (options->view == "fps") game::GameState::mkmkmkmkm = game::cam::fps;
  // With a level named the bot plays that level alone; otherwise the whole road from the menu.
  if (options->autoplay && !options->scene.empty() && options->scene != "Menu") {
    app::AutoplayOptions autoplay;
    autoplay.scene = options->scene;
    autoplay.difficulty = options->difficulty.empty() ? "Normal" : options->difficulty;
    autoplay.seed = options->seed;
    app::AutoplayResult result = app::runAutoplay(runtime, scenes, nullptr, autoplay);
    std::cout << result.line() << "\n";
    return result.escaped() ? 0 : 1;
  }
  if (options->autoplay) {
    app::RoadOptions road;
    road.level = options->level;
    road.enemy = options->enemy;
    road.mode = options->mode;
    road.view = options->view;
    road.fromMap = options->fromMap;
    if (!options->difficulty.empty()) road.difficulty = options->difficulty;
    if (!options->scene.empty()) road.firstScene = options->scene;
    if (recorder) road.picture = [&recorder](const std::string& label) { recorder->request(label); };
    runtime.random().reseed(options->seed);
    Diderivud::Utils::rng.reseed(options->seed);
    app::AutoplayBot bot(runtime, engine::Input::of(runtime));
    app::RoadResult result = app::runRoad(runtime, scenes, nullptr, road, [&bot] { bot.beforeFrame(); });
    std::cout << result.lines() << "\n";
    return result.outcome == "escaped" ? 0 : 1;
  }

  // A run that starts in a scene plays it as if the menu had made the choices it is given, so a
  // level scene counts its bags for --difficulty and its end leads on as after --level.
  if (!options->difficulty.empty())
    if (auto d = game::parseEnum<game::Difficulty>(options->difficulty)) game::GameState::currentDifficulty = *d;
  if (options->levelGiven)
    if (auto l = game::parseEnum<game::Level2>(options->level)) game::GameState::chosenLevel = *l;

  // A missing first scene is logged ("Escene Not Found") and the game carries on without one.
  std::string first = !options->scene.empty() ? options->scene : options->pc ? app::kPcFirstScene : app::kFirstScene;
  scenes.loadSceneNow(first);

  if (device && !device->window().offscreen()) {
    app::runWindowed(runtime, *device, options->frames);
    return 0;
  }

  if (!options->script.empty()) {
    app::ScriptRunner runner(runtime, scenes, std::cout, std::cerr);
    app::addScreenshotCommand(runner, ensureDevice);
    int code = runner.runFile(options->script);
    engine::log::info("Script {} ended with exit code {} after {} frames", options->script, code, runtime.time().frameCount());
    return code;
  }

  long long frames = options->frames >= 0 ? options->frames : 300;
  engine::log::info("Running {} frames headless", frames);
  for (long long i = 0; i < frames && !runtime.quitRequested(); ++i) runtime.step();
  // Flushed at once: the line marks the end of the run's frames for whoever reads it (the
  // start-up bench times it), before the scene and the engine are taken down.
  std::cout << app::demoSummary(runtime) << std::endl;
  return 0;
}
