// The menu and the screens around a level on a 16:9 desktop, a 4:3 tablet and a wide phone: no
// text, picture or button is cut off at the screen's edge (shown whole, or clipped by its panel,
// or wholly out of sight like the difficulty pages beyond the chosen one's neighbours).
#include <algorithm>

#include "engine/render/screen.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tree.h"
#include "meta_fixture.h"

namespace game::test {
namespace {

class ScreensFitTest : public MetaTest {
 protected:
  ~ScreensFitTest() override { engine::Screen::resetDefaults(); }
};

TEST_F(ScreensFitTest, NothingRunsOffTheScreen) {
  struct Size {
    int width, height;
  };
  const Size sizes[] = {{1280, 720}, {960, 720}, {2400, 1080}};
  for (const char* scene : {"Menu", "PostGameAd", "Loading", "Outro", "Win", "Over"}) {
    for (Size size : sizes) {
      SCOPED_TRACE(std::string(scene) + " at " + std::to_string(size.width) + "x" + std::to_string(size.height));
      engine::Screen::report(size.width, size.height, false);
      load(scene);
      runtime.stepFrames(3);
      engine::refreshUiLayout(runtime);
      const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
      for (const engine::UiElement& e : engine::collectUi(runtime)) {
        auto* text = dynamic_cast<engine::Text*>(e.graphic);
        if (text && text->text().empty()) continue;
        engine::UiRect r;
        if (!engine::rectTransformOf(e.graphic->object()).screenRect(r)) continue;
        if (text) {
          // A text shows its letters, not its whole box: the lines as laid out.
          const engine::Mat4& m = text->transform().localToWorld();
          float lineBox = text->metrics().lineHeight * static_cast<float>(text->fontSize());
          float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
          for (const engine::TextLine& line : text->layout()) {
            engine::Vec3 a = m.multiplyPoint3x4({line.topLeft.x, line.topLeft.y, 0});
            engine::Vec3 b = m.multiplyPoint3x4({line.topLeft.x + line.width, line.topLeft.y - lineBox, 0});
            x0 = std::min({x0, a.x, b.x}), x1 = std::max({x1, a.x, b.x}), y0 = std::min({y0, a.y, b.y}), y1 = std::max({y1, a.y, b.y});
          }
          if (x1 < x0) continue;
          r = {x0, y0, x1 - x0, y1 - y0};
        }
        if (e.clipped) r = e.clip;  // what shows is the clip; it must fit in turn
        bool whollyOff = r.x >= w || r.x + r.width <= 0 || r.y >= h || r.y + r.height <= 0;
        bool inside = r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= w + 0.5f && r.y + r.height <= h + 0.5f;
        EXPECT_TRUE(whollyOff || inside) << e.graphic->object().name() << " spans x " << r.x << ".." << r.x + r.width
                                         << ", y " << r.y << ".." << r.y + r.height;
      }
    }
  }
}

}  // namespace
}  // namespace game::test
