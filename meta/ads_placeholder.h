#pragma once
// What the local ads stand-in puts on the screen while an ad "plays": a full-screen black panel
// with "Advertisement" and the seconds left, over everything, taking every tap (a real ad covers
// the game the same way). It lives on a canvas kept across scene loads and shows only while the
// local service reports a show; a real ad network draws its own ads.
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Canvas;
class Runtime;
class Text;
}  // namespace engine

namespace game {

class AdsPlaceholder : public engine::Component {
 public:
  // The runtime's placeholder, made on first use.
  static AdsPlaceholder& Ensure(engine::Runtime& runtime);

  void onUpdate() override;

 private:
  engine::Ref<engine::Canvas> canvas_;
  engine::Ref<engine::Text> label_;
};

}  // namespace game
