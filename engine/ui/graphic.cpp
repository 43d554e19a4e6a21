/*
 * Lists each graphic in the runtime's UiIndex from onCreate to onDestroy, and works out the colour
 * and whole-pixel rect it is shown with. Image adds sprite and fill settings on top of the base
 * fields.
 */
#include "engine/ui/graphic.h"

#include <cmath>

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_index.h"

namespace engine {
namespace {

const EnumNames<ImageType> kImageTypeNames = {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced},
                                              {"Tiled", ImageType::Tiled}, {"Filled", ImageType::Filled}};
const EnumNames<FillMethod> kFillNames = {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical},
                                          {"Radial90", FillMethod::Radial90}, {"Radial180", FillMethod::Radial180},
                                          {"Radial360", FillMethod::Radial360}};

}  // namespace

void Graphic::onCreate() {
  UiIndex::of(runtime()).add(*this);
  rectTransformOf(object());
}

void Graphic::onDestroy() { UiIndex::of(runtime()).remove(*this); }

// Multiplies channel by channel; the group alpha touches only alpha. Colour alpha 0.8, tint alpha
// 0.5 and group alpha 0.5 give 0.2.
Color Graphic::drawColor() const {
  float a = groupStateOf(object()).alpha;
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * a};
}

bool Graphic::pixelAdjustedRect(UiRect& out) const {
  UiRect r;
  if (!rectTransform().screenRect(r)) return false;
  // Rounds the edges rather than the size, so rects that share an edge still meet. With x 10.4 and
  // width 5.3 the edges become 10 and 16, giving width 6.
  float x0 = std::floor(r.x + 0.5f), y0 = std::floor(r.y + 0.5f);
  float x1 = std::floor(r.x + r.width + 0.5f), y1 = std::floor(r.y + r.height + 0.5f);
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

void Graphic::fields(Fields& f) {
  f("color", color_);
  f("raycastTarget", raycastTarget_);
}

void Image::setNativeSize() {
  if (!sprite_ || sprite_->size().x <= 0 || sprite_->size().y <= 0) return;
  rectTransform().setSizeDelta(sprite_->size());
}

void Image::fields(Fields& f) {
  Graphic::fields(f);
  f("sprite", sprite_);
  f("type", type_, kImageTypeNames);
  f("fillMethod", fillMethod_, kFillNames);
  f("fillOrigin", fillOrigin_);
  // Loaded as it stands; fillAmount() clamps it on reading.
  f("fillAmount", fillAmount_);
  f("preserveAspect", preserveAspect_);
}

}  // namespace engine
