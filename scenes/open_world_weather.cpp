#include "scenes/open_world_weather.h"

#include "engine/audio/audio_source.h"
#include "engine/data/fields.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_world.h"
#include "engine/scene/log.h"
#include "engine/scene/random.h"
#include "engine/scene/runtime.h"
#include "level/pause_manager.h"
#include "level/sound_slider.h"

namespace game {

// ---------------------------------------------------------------- sky

void NEWTESTSOLUTION::fields(engine::Fields& f) { f("tim", tim); }

void NEWTESTSOLUTION::onUpdate() {
  tim += 0.7f * runtime().time().delta();
  if (tim >= 359) tim = 0;
  if (auto& sky = engine::RenderWorld::of(runtime()).settings().skybox) sky->setFloat("_Rotation", tim);
}

// ---------------------------------------------------------------- weather fade

void WeaterDis::fields(engine::Fields& f) {
  f("speed", speed);
  f("soundspeed", soundspeed);
}

void WeaterDis::onCreate() {
  test = object().getComponent<engine::ParticleSystem>();
  source_ = object().getComponent<engine::AudioSource>();
  slider_ = object().getComponent<SoundSlider>();
  if (source_) source_->setMinDistance(0);
}

void WeaterDis::onEnable() {
  tim = kFullEmission;
  tim2 = 1;
  fading_ = true;
  if (slider_) slider_->setEnabled(false);
}

void WeaterDis::onUpdate() {
  const float dt = runtime().time().delta();
  tim -= dt * speed;
  if (tim <= 1) {
    tim = 1;
    object().setActive(false);
  }
  if (test) test->setEmissionRate(tim);
  if (!fading_) return;
  // While the fade runs the sound is this component's; a pause hands it to the SoundSlider, which
  // silences it. Once the fade is over the SoundSlider keeps it (the effects volume) until the
  // effect is shown again, so the sound fades once instead of starting over every fade length.
  if (!pause_) pause_ = runtime().findObjectOfType<PauseManager>();
  const bool paused = pause_ && pause_->isPaused;
  if (slider_) slider_->setEnabled(paused);
  tim2 -= dt * soundspeed;
  if (tim2 <= 0) {
    tim2 = 1;
    fading_ = false;
    if (slider_) slider_->setEnabled(true);
  }
  if (source_ && fading_ && !(slider_ && slider_->enabled())) source_->setVolume(tim2);
}

// ---------------------------------------------------------------- dust boxes

void BoxDust::fields(engine::Fields& f) {
  f("allbox", allbox);
  f("time", time);
  f("Timee", Timee);
}

void BoxDust::onStart() {
  if (allbox.empty()) {
    engine::log::warn("BoxDust on '{}': no dust boxes to show", object().name());
    return;
  }
  startRoutine(Pick());
}

engine::Routine BoxDust::Pick() {
  do {
    rand = engine::Random::range(0, static_cast<int>(allbox.size()));
    co_await engine::wait::seconds(0.1);
    for (auto& box : allbox)
      if (box) box->setActive(false);
    if (allbox[rand]) allbox[rand]->setActive(true);
    co_await engine::wait::seconds(Timee);
  } while (time);
}

}  // namespace game
