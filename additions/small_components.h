#pragma once
// The small pieces the larger levels are dressed with: the three-machine puzzle, self-hiding
// messages and hints, lightning flashes and spinning decorations.
//
// MainMashine hides `openn` once more than two of its machines were pressed; a Mashine's first
// press hides `HIDE` and counts on the MainMashine of `Main` (later presses count nothing).
// Messegaee hides its object `time` seconds (5) after it shows; HIDe after 4 s. HandToturial is a
// one-time hint: once it has been hidden (leaving the scene included) the string "100" is stored
// under its key `id` in the plain preferences, and a hint whose key holds "100" hides at once.
// deletebolt is one lightning flash: its light and every child's get a random intensity and a
// colour between the two ranges (on the 0 to 255 scale), and the flash destroys itself after
// `lightdeletetime`; deleteLightOnly just goes away after `lightps`. RotateAnimation turns its
// object by fixed degrees per second; RandRotation_Anim by a fresh random 100..249 on each axis
// every frame, RandRotation_Anim_invert by -100 down to -399. DisAfter does nothing.
// NewMatrial dresses two models as the scene starts: material slot 0 of the renderer of `ch[0]`
// (on it or below it) becomes `ff[0]`, slot 1 of that of `ch[1]` becomes `ff[1]`; a missing entry
// changes nothing. Offset_Anim starts the clip "Sampler_tank" of its object's clip player at a
// random time in [0, 7] s as it is created, so pieces sharing the clip do not move in step.
// BrightnessNew holds the colour of every material in `allmat` at (`ra`, `ra`, `ra`, `ra`), every
// frame. AnimLoad hands its animator controller `animm` to the shared `anim2` every frame.
// PreventFromStopMoving keeps the cloth of its object (engine/render/cloth.h) from settling: its
// gravity is on every frame but one in about thirty seconds. `count` starts at a random value in
// [0, 3); a frame that finds it at 30 or more turns the gravity off for that frame and restarts
// `count` at a fresh random value in [0, 3); every frame then adds the frame time.
//
// Scene fields: MainMashine "trials", "openn"; Mashine "HIDE", "Main"; Messegaee "time";
// HandToturial "id", "d"; deletebolt "lightdeletetime", "lightintens", "intensityminimum",
// "colorEndRange", "colorStartRange"; deleteLightOnly "lightps"; RotateAnimation "velocityX",
// "velocityY", "velocityZ"; NewMatrial "ff", "ch"; BrightnessNew "allmat", "ra"; AnimLoad "animm".
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace engine {
class AnimatorController;
class Material;
}  // namespace engine

namespace game {

class MainMashine : public engine::Component {
 public:
  int trials = 0;
  engine::Ref<engine::Object> openn;
  void fields(engine::Fields& f) override;
  void onUpdate() override;
};

class Mashine : public engine::Component {
 public:
  engine::Ref<engine::Object> HIDE, Main;
  void fields(engine::Fields& f) override;
  void onPointerDown() override;

 private:
  bool once_ = true;
};

class Messegaee : public engine::Component {
 public:
  float time = 5;
  void fields(engine::Fields& f) override;
  void onEnable() override;

 private:
  engine::Routine hideLater(float seconds);
};

class HIDe : public engine::Component {
 public:
  void onEnable() override;

 private:
  engine::Routine hideLater();
};

class HandToturial : public engine::Component {
 public:
  static constexpr const char* kSeen = "100";
  std::string id, d;
  void fields(engine::Fields& f) override;
  void onStart() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void remember() const;
};

class DisAfter : public engine::Component {};

class deletebolt : public engine::Component {
 public:
  float lightdeletetime = 0.1f;
  float lightintens = 0.1f;
  float intensityminimum = 0.1f;
  engine::Color colorEndRange{167, 183, 255, 255};
  engine::Color colorStartRange{161, 185, 255, 255};
  void fields(engine::Fields& f) override;
  void onStart() override;

 private:
  float minLerp_ = 0.3f;
  float lerpedAmountRandomizer_ = 1;
};

class deleteLightOnly : public engine::Component {
 public:
  float lightps = 0.1f;
  void fields(engine::Fields& f) override;
  void onStart() override;
};

class RotateAnimation : public engine::Component {
 public:
  int velocityX = 0, velocityY = 0, velocityZ = 0;
  void fields(engine::Fields& f) override;
  void onUpdate() override;
};

class RandRotation_Anim : public engine::Component {
 public:
  void onUpdate() override;
};

class RandRotation_Anim_invert : public engine::Component {
 public:
  void onUpdate() override;
};

class NewMatrial : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Material>> ff;
  std::vector<engine::Ref<engine::Object>> ch;
  void fields(engine::Fields& f) override;
  void onStart() override;
};

class Offset_Anim : public engine::Component {
 public:
  static constexpr float kLatestStart = 7;  // seconds into the clip
  void onCreate() override;
};

class BrightnessNew : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Material>> allmat;
  float ra = 1;
  void fields(engine::Fields& f) override;
  void onUpdate() override;
};

class AnimLoad : public engine::Component {
 public:
  std::shared_ptr<engine::AnimatorController> animm;
  static inline std::shared_ptr<engine::AnimatorController> anim2;  // nothing reads it
  void fields(engine::Fields& f) override;
  void onUpdate() override { anim2 = animm; }
};

class PreventFromStopMoving : public engine::Component {
 public:
  static constexpr float kRestartBelow = 3, kPeriod = 30;  // seconds
  float count() const { return count_; }
  void onStart() override;
  void onUpdate() override;

 private:
  float restart();
  float count_ = 0;
};

}  // namespace game
