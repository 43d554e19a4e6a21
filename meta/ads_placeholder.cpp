#include "meta/ads_placeholder.h"

#include <cmath>
#include <string>

#include "engine/scene/runtime.h"
#include "engine/services/ads.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {
namespace {

// Anchors at opposite corners of the parent with no extra size make the rectangle follow the
// parent, whatever the screen's resolution.
engine::RectTransform* fullScreen(engine::Object& o) {
  auto* r = o.addComponent<engine::RectTransform>();
  r->setAnchorMin({0, 0});
  r->setAnchorMax({1, 1});
  r->setSizeDelta({0, 0});
  return r;
}

}  // namespace

AdsPlaceholder& AdsPlaceholder::Ensure(engine::Runtime& runtime) {
  // Returns the first placeholder found, so later calls build no second tree.
  for (AdsPlaceholder* p : runtime.findObjectsOfType<AdsPlaceholder>(true)) return *p;
  engine::Object* root = runtime.createObject("[Ad Placeholder]");
  runtime.keepOnLoad(root);
  auto* canvas = root->addComponent<engine::Canvas>();
  canvas->setSortingOrder(1000);
  // Starts hidden; onUpdate enables the canvas once a show is reported. Only the canvas is
  // switched, not the root object, which also carries the polling component.
  canvas->setEnabled(false);
  engine::Object* panel = runtime.createObject("Panel", root);
  fullScreen(*panel);
  panel->addComponent<engine::Image>()->setColor({0, 0, 0, 1});
  engine::Object* text = runtime.createObject("Countdown", panel);
  fullScreen(*text);
  auto* label = text->addComponent<engine::Text>();
  label->setFontSize(40);
  label->setAlignment(engine::TextAnchor::MiddleCenter);
  // The text covers the whole panel, so it is taken out of hit testing and leaves the taps to the
  // panel's image.
  label->setRaycastTarget(false);
  auto* placeholder = root->addComponent<AdsPlaceholder>();
  placeholder->canvas_ = canvas;
  placeholder->label_ = label;
  return *placeholder;
}

void AdsPlaceholder::onUpdate() {
  // With a service other than LocalAds the cast gives null, showing stays empty and the canvas is
  // kept off.
  auto* ads = dynamic_cast<engine::LocalAds*>(&engine::AdsService::current());
  auto showing = ads ? ads->showing() : std::nullopt;
  if (canvas_ && canvas_->enabled() != showing.has_value()) canvas_->setEnabled(showing.has_value());
  // Rounding up keeps the last partial second visible: 4.2 seconds left reads 5, and 0.3 still
  // reads 1.
  if (showing && label_)
    label_->setText("Advertisement\n" + std::to_string(static_cast<int>(std::ceil(showing->secondsLeft))));
}

}  // namespace game
