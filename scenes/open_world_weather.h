#pragma once
// The open world's sky and weather.
//
// NEWTESTSOLUTION turns the sky: each frame `tim` grows by 0.7 × frame time degrees, back to 0
//   from 359 on, and the scene's sky material takes it as its "_Rotation".
// WeaterDis fades a weather effect out after it is shown: its emission starts at 500 a second
//   and falls by `speed` a second; at 1 the effect hides itself. Its sound starts at full volume
//   and fades out over 1 / `soundspeed` s, then its SoundSlider takes over for good (the effects
//   volume, silent while paused); during the fade a pause hands the sound to the SoundSlider too.
// BoxDust shows one of `allbox` at random, 0.1 s after the scene starts, hiding the others; with
//   `time` it picks again every `Timee` seconds, otherwise it stops after the first pick. An empty
//   list shows nothing (logged).
//
// Scene fields: NEWTESTSOLUTION "tim"; WeaterDis "speed", "soundspeed" (4); BoxDust "allbox",
// "time", "Timee" (5).
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

class PauseManager;
class SoundSlider;

class NEWTESTSOLUTION : public engine::Component {
 public:
  float tim = 0;  // degrees
  void fields(engine::Fields& f) override;
  void onUpdate() override;
};

class WeaterDis : public engine::Component {
 public:
  static constexpr float kFullEmission = 500;
  engine::Ref<engine::ParticleSystem> test;
  float tim = kFullEmission;  // emission rate, particles a second
  float tim2 = 1;             // sound volume during the fade
  float speed = 0;            // emission fall a second
  float soundspeed = 4;       // volume fall a second

  void fields(engine::Fields& f) override;
  void onCreate() override;
  void onEnable() override;
  void onUpdate() override;

 private:
  engine::Ref<engine::AudioSource> source_;
  engine::Ref<SoundSlider> slider_;
  engine::Ref<PauseManager> pause_;  // the scene's, if it has one (none is made for this)
  bool fading_ = false;  // the sound's fade is running (the SoundSlider is off)
};

class BoxDust : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Object>> allbox;
  int rand = 0;
  bool time = false;
  float Timee = 5;
  void fields(engine::Fields& f) override;
  void onStart() override;

 private:
  engine::Routine Pick();
};

}  // namespace game
