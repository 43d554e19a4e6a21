// Every scene of the game, drawn offscreen at 16:9 and at 4:3, can be read: no visible button
// without a text or a picture, no blank white box where a picture belongs, no empty label once the
// scene has started, and no two visible buttons on top of each other. Each scene's windows (the
// canvases it keeps switched off until they open) are opened in turn and looked at the same way.
// The scenes are the files of content/scenes, so a scene added later is checked too.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "core/game_state.h"
#include "engine/platform/persistence.h"
#include "engine/render/screen.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/analytics.h"
#include "engine/services/localisation.h"
#include "engine/services/network_reachability.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tree.h"
#include "engine/window/game_window.h"
#include "level/interaction.h"
#include "tests/support/recording_analytics.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::string pathOf(const Object& o) {
  std::string path = o.name();
  for (const Transform* p = o.transform().parent(); p; p = p->parent()) path = p->object().name() + "/" + path;
  return path;
}

bool within(const Object& o, const Object& root) {
  for (const Transform* p = &o.transform(); p; p = p->parent())
    if (&p->object() == &root) return true;
  return false;
}

bool overlap(const UiRect& a, const UiRect& b) {
  float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 1 && h > 1;  // edges that touch do not count
}

// What the player sees of a scene right now: the problems found, one line each.
class Look {
 public:
  Look(Runtime& runtime, std::string where) : runtime_(runtime), where_(std::move(where)) {
    refreshUiLayout(runtime);
    for (const UiElement& e : collectUi(runtime))
      if (e.alpha * e.graphic->drawColor().a > 0.02f) shown_.push_back(e);
  }

  // Everything shown, or only what lies under `within` (a window).
  void check(std::vector<std::string>& problems, const Object* under = nullptr) {
    std::vector<std::pair<Button*, UiRect>> buttons;
    for (Button* b : runtime_.findObjectsOfType<Button>()) {
      // A button that draws nothing at all is a tap area (or a button its level hides for now).
      if (!isShownOnCanvas(b->object()) || (under && !within(b->object(), *under)) || !drawsAnything(b->object())) continue;
      UiRect r;
      if (!rectTransformOf(b->object()).screenRect(r) || !onScreen(r)) continue;
      if (!hasFace(b->object())) problems.push_back(where_ + ": the button " + pathOf(b->object()) + " shows neither text nor picture");
      buttons.push_back({b, r});
    }
    for (std::size_t i = 0; i < buttons.size(); ++i)
      for (std::size_t k = i + 1; k < buttons.size(); ++k) {
        const Object &a = buttons[i].first->object(), &b = buttons[k].first->object();
        if (within(a, b) || within(b, a)) continue;
        if (rootOf(a) == rootOf(b) && overlap(buttons[i].second, buttons[k].second))
          problems.push_back(where_ + ": the buttons " + pathOf(a) + " and " + pathOf(b) + " overlap");
      }
    for (const UiElement& e : shown_) {
      const Object& o = e.graphic->object();
      if (under && !within(o, *under)) continue;
      if (auto* text = dynamic_cast<Text*>(e.graphic); text && text->text().empty())
        problems.push_back(where_ + ": the label " + pathOf(o) + " is empty");
      // A plain white box with nothing on it is where a picture was meant to be; a tint or a
      // coloured panel is drawn that way on purpose.
      if (auto* image = dynamic_cast<Image*>(e.graphic); image && !image->sprite()) {
        Color c = image->color();
        if (c.r > 0.95f && c.g > 0.95f && c.b > 0.95f && c.a > 0.5f && !hasFace(o))
          problems.push_back(where_ + ": the image " + pathOf(o) + " is a blank white box");
      }
    }
  }

 private:
  static bool onScreen(const UiRect& r) {
    return r.x + r.width > 0 && r.y + r.height > 0 && r.x < static_cast<float>(Screen::width()) &&
           r.y < static_cast<float>(Screen::height()) && r.width > 1 && r.height > 1;
  }
  static const Object* rootOf(const Object& o) {
    const Canvas* c = rectTransformOf(const_cast<Object&>(o)).canvas();
    return c ? &c->rootCanvas()->object() : nullptr;
  }
  bool drawsAnything(const Object& button) const {
    for (const UiElement& e : shown_)
      if (within(e.graphic->object(), button)) return true;
    return false;
  }
  // A shown picture or a shown, non-empty text on the button or inside it.
  bool hasFace(const Object& button) const {
    for (const UiElement& e : shown_) {
      if (!within(e.graphic->object(), button)) continue;
      if (auto* image = dynamic_cast<Image*>(e.graphic); image && image->sprite()) return true;
      if (auto* text = dynamic_cast<Text*>(e.graphic); text && !text->text().empty()) return true;
    }
    return false;
  }

  Runtime& runtime_;
  std::string where_;
  std::vector<UiElement> shown_;
};

class SceneReadability : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::resetDefaults();
    WindowOptions options;
    options.offscreen = true;
    std::string error;
    device = GameWindow::open(options, error);
    ASSERT_NE(device, nullptr) << error;
    Analytics::install(analytics);
    auto terms = std::make_shared<LocalLocalisation>();
    terms->load(fs::path(HORROR_CONTENT_DIR) / "terms" / "terms.csv");
    Localisation::install(terms);
    reachability->setForced(true);
    NetworkReachability::install(reachability);
  }
  void TearDown() override {
    device.reset();
    Analytics::install(nullptr);
    Localisation::install(nullptr);
    NetworkReachability::install(nullptr);
    Screen::resetDefaults();
  }

  // Loads the scene fresh at the screen size, lets it start and looks at it (and at each of its
  // windows) while it is still the scene shown.
  void lookAt(const std::string& scene, int width, int height, std::vector<std::string>& problems) {
    game::GameState::ResetToProcessStart();
    plainPrefs().deleteAll();
    game::Interactable::isAnyActive = false;
    Runtime runtime;
    SceneManager scenes{runtime};
    app::registerEverything(scenes);
    Screen::setResolution(width, height, false);
    std::string error;
    ASSERT_TRUE(scenes.loadSceneNow(scene, &error)) << error;
    const std::string where = scene + " at " + std::to_string(width) + "x" + std::to_string(height);
    // Two frames start everything; what is still wrong 1.5 s later counts. A scene that moves on
    // by itself sooner (a loader) counts as it looked at its start.
    for (int frame = 1; frame <= 90 && scenes.activeScene() == scene; ++frame) {
      if (frame == 2 || frame == 90) {
        std::vector<std::string> now;
        device->draw(runtime);
        Look(runtime, where).check(now);
        lookAtWindows(runtime, where, now);
        problems = now;
      }
      runtime.step();
    }
  }

  // Each root canvas that is switched off is a window: opened alone, its own parts are checked.
  void lookAtWindows(Runtime& runtime, const std::string& where, std::vector<std::string>& problems) {
    for (Canvas* canvas : runtime.findObjectsOfType<Canvas>()) {
      if (canvas->enabled() || !canvas->object().activeInHierarchy() || !canvas->isRootCanvas()) continue;
      canvas->setEnabled(true);
      device->draw(runtime);
      Look(runtime, where + ", window " + canvas->object().name()).check(problems, &canvas->object());
      canvas->setEnabled(false);
    }
  }

  std::unique_ptr<GameWindow> device;
  std::shared_ptr<game::test::RecordingAnalytics> analytics = std::make_shared<game::test::RecordingAnalytics>();
  std::shared_ptr<LocalNetworkReachability> reachability = std::make_shared<LocalNetworkReachability>();
};

TEST_F(SceneReadability, EveryScenesButtonsImagesAndLabelsReadAt16By9AndAt4By3) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(HORROR_CONTENT_DIR) / "scenes"))
    if (entry.path().extension() == ".json") names.insert(entry.path().stem().string());
  ASSERT_GE(names.size(), 9u);
  struct Size {
    int width, height;
  };
  for (const std::string& scene : names)
    for (Size size : {Size{1280, 720}, Size{1024, 768}}) {
      std::vector<std::string> problems;
      lookAt(scene, size.width, size.height, problems);
      std::string all;
      for (const std::string& p : problems) all += "\n  " + p;
      EXPECT_TRUE(problems.empty()) << all;
    }
}

}  // namespace
