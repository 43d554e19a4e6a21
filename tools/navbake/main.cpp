// navbake: bakes the navigation mesh of every scene in content/scenes that has navigation-static
// geometry into content/scenes/NAME.nav, beside NAME.json, so a level loads its mesh instead of
// building it. Each file carries a hash of the geometry and settings it was built from; a level
// whose scene changed since builds its mesh at load (and logs that) until it is baked again.
//
//   navbake [SCENE...]    bake these scenes (default: all of them); a scene with no navigation
//                         geometry loses its stale file
//   navbake --check       bake nothing; list every stored mesh that is out of date or missing
//                         and fail when there is one
//
// Re-bake after changing a level's walls, floors or navigation settings, and commit the files.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "engine/audio/audio_output.h"
#include "engine/nav/nav_world.h"
#include "engine/platform/settings.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/local_services.h"

namespace {

constexpr const char* kBakeCommand =
    "cmake --build --preset release --target navbake && build/release/tools/navbake/navbake";

const std::filesystem::path kFolder = std::filesystem::path(HORROR_CONTENT_DIR) / "scenes";

struct Outcome {
  bool loaded = false;
  bool hasMesh = false;
  bool stored = false;  // the mesh came from its file
  int polygons = 0;
};

// Loads one scene in a runtime of its own (nothing kept from another scene can add geometry).
// With `save`, the mesh is built afresh and written to its file.
Outcome visit(const std::string& name, bool save) {
  Outcome out;
  engine::Runtime runtime;
  engine::SceneManager scenes(runtime);
  app::registerEverything(scenes);
  engine::NavWorld& nav = engine::NavWorld::of(runtime);
  if (save) nav.setStoredMeshFolder("");
  out.loaded = scenes.loadSceneNow(name);
  out.hasMesh = nav.hasMesh();
  out.stored = nav.meshOrigin() == engine::NavWorld::MeshOrigin::Stored;
  out.polygons = nav.polygonCount();
  const std::filesystem::path file = kFolder / (name + ".nav");
  if (save && out.loaded) {
    std::error_code ec;
    if (out.hasMesh) out.stored = nav.saveMesh(file.string());
    else std::filesystem::remove(file, ec);
  }
  return out;
}

// The scenes that come from files in content/scenes, in name order.
std::vector<std::string> contentScenes() {
  engine::Runtime runtime;
  engine::SceneManager scenes(runtime);
  app::registerEverything(scenes);
  std::vector<std::string> out;
  for (const std::string& name : scenes.sceneNames())
    if (std::filesystem::exists(kFolder / (name + ".json"))) out.push_back(name);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const bool check = !args.empty() && args[0] == "--check";
  if (check) args.erase(args.begin());
  for (const std::string& a : args)
    if (!a.empty() && a[0] == '-') {
      std::cerr << "navbake: unknown option \"" << a << "\" (usage: navbake [--check] [SCENE...])\n";
      return 2;
    }
  engine::configureSettings(HORROR_CONTENT_DIR, {});
  engine::installLocalServices(engine::settings(), HORROR_CONTENT_DIR, {});
  engine::AudioOutput::global().keepSilent("navigation baking");
  engine::log::init();
  spdlog::set_level(spdlog::level::warn);  // the scenes' own chatter is not the tool's

  const std::vector<std::string> all = contentScenes();
  std::vector<std::string> names = args.empty() ? all : args;
  std::vector<std::string> stale;
  int failed = 0;
  for (const std::string& name : names) {
    if (std::find(all.begin(), all.end(), name) == all.end()) {
      std::cerr << "navbake: no scene file content/scenes/" << name << ".json\n";
      ++failed;
      continue;
    }
    const std::filesystem::path file = kFolder / (name + ".nav");
    Outcome o = visit(name, !check);
    if (!o.loaded) {
      std::cerr << "navbake: the scene \"" << name << "\" does not load\n";
      ++failed;
      continue;
    }
    if (check) {
      if (o.hasMesh && !o.stored) stale.push_back(name + " (" + (std::filesystem::exists(file) ? "out of date" : "missing") + ")");
      if (!o.hasMesh && std::filesystem::exists(file)) stale.push_back(name + " (has no navigation geometry any more)");
    } else if (o.hasMesh) {
      std::cout << name << ": " << o.polygons << " polygons" << (o.stored ? ", stored in " + file.string() : ", NOT stored") << "\n";
      if (!o.stored) ++failed;
    }
  }
  if (!stale.empty()) {
    std::cerr << "navbake: the stored navigation meshes of these scenes do not match them:\n";
    for (const std::string& s : stale) std::cerr << "  " << s << "\n";
    std::cerr << "Re-bake every level with:\n  " << kBakeCommand << "\nand commit content/scenes/*.nav.\n";
    return 1;
  }
  return failed ? 1 : 0;
}
