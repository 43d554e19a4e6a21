#pragma once
// Graphics: the UI elements that draw (images and texts) and that pointers hit.
//
// A graphic draws its `color` times the tint its button or slider gives it (the hovered, pressed
// or disabled look) times the alphas of the canvas groups above it. It takes pointer hits when
// `raycastTarget` is on, it is shown (isShownOnCanvas) and its canvas groups block raycasts;
// a hit anywhere in its rect counts, whatever the sprite looks like.
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_assets.h"

namespace engine {

class Canvas;

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool on) { raycastTarget_ = on; }

  // Tint from a selectable's transition (white when none). Engine-set; not scene data.
  Color tint() const { return tint_; }
  void setTint(Color c) {
    if (std::memcmp(&c, &tint_, sizeof c) == 0) return;  // the same bits: nothing to tell
    tint_ = c;
    ++tintChanges_;
  }
  // Counts every tint that changed value, in the process: a control whose look was worked out
  // since knows its graphic still shows it.
  static std::uint64_t tintChanges() { return tintChanges_; }
  // Colour to draw with: color x tint x the canvas groups' alpha.
  Color drawColor() const;

  RectTransform& rectTransform() const { return rectTransformOf(object()); }
  Canvas* canvas() const { return rectTransform().canvas(); }
  // The element's screen rect rounded out to whole pixels (for pixel-exact markers); false when
  // it cannot be placed on the screen.
  bool pixelAdjustedRect(UiRect& out) const;

  void fields(Fields& f) override;
  void onCreate() override;
  void onDestroy() override;

 private:
  Color color_ = Color::white();
  Color tint_ = Color::white();
  static inline std::uint64_t tintChanges_ = 0;
  bool raycastTarget_ = true;
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
 public:
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void setSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
  ImageType type() const { return type_; }
  void setType(ImageType t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod m) { fillMethod_ = m; }
  // Where the fill starts (0 = left / bottom / the first corner or edge); the renderer reads it.
  int fillOrigin() const { return fillOrigin_; }
  // 0..1, share of a filled image that shows; values outside are clamped.
  float fillAmount() const { return clamp01(fillAmount_); }
  void setFillAmount(float amount) { fillAmount_ = clamp01(amount); }
  bool preserveAspect() const { return preserveAspect_; }
  void setPreserveAspect(bool on) { preserveAspect_ = on; }
  // Sizes the rect to the sprite's pixel size (nothing when the sprite's size is unknown).
  void setNativeSize();

  void fields(Fields& f) override;

 private:
  std::shared_ptr<Sprite> sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  int fillOrigin_ = 0;
  float fillAmount_ = 1;
  bool preserveAspect_ = false;
};

}  // namespace engine
