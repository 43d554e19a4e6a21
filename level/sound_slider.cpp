#include "level/sound_slider.h"

#include "engine/scene/frame_pass.h"
#include "core/game_state.h"
#include "engine/audio/sound_groups.h"
#include "engine/data/fields.h"
#include "engine/platform/persistence.h"
#include "engine/scene/runtime.h"
#include "engine/ui/slider.h"
#include "level/pause_manager.h"

namespace game {
namespace {

void setVolumes(float v) {
  if (auto* sounds = engine::SoundGroupManager::current()) {
    sounds->setMasterVolume(v);
    sounds->setPlaylistMasterVolume(v);
  }
}

}  // namespace

void OptionsSounds::fields(engine::Fields& f) { f("slider", slider); }

void OptionsSounds::onStart() {
  const float start = GameState::newsound.value_or(0.5f);
  if (!slider) {
    setVolumes(start);
    return;
  }
  slider->setValueWithoutNotify(start);
  setVolumes(slider->value());
  engine::Ref<OptionsSounds> self(this);
  slider->onValueChanged.addListener([self](const engine::UiValue& v) {
    if (auto* f = std::get_if<float>(&v); f && self) self->OnValueChanged(*f);
  });
}

void OptionsSounds::onUpdate() {
  if (slider) VV = slider->value();
}

void OptionsSounds::OnValueChanged(float v) {
  GameState::newsound = v;
  engine::plainPrefs().setFloat("musicVolume", v);
  // The cache too, so the next level starts its music at this volume as stored.
  GameState::musicVolume = v;
  setVolumes(v);
}

void SoundSlider::passAll(engine::FramePass<SoundSlider>& pass) {
  // Every follower settled last time, and nothing a follower reads has changed since: neither the
  // hierarchy (handles, activity), nor any source's volume, nor the effects level, nor the pause;
  // none of them would touch its source, so none is looked at.
  PassState& last = pass.state;
  const engine::Runtime& runtime = pass.runtime();
  if (last.quiet && !pass.changed && runtime.structureVersion() == last.structure &&
      engine::AudioSource::volumeChanges() == last.volumeChanges && OptionsSounds::VV == last.level &&
      (last.pause ? last.pause->isPaused == last.paused : !PauseManager::HasInstance()))
    return;
  pass.changed = false;
  last.quiet = true;
  bool first = true;
  last.pause = nullptr;
  for (SoundSlider* s : pass.members()) {  // a follower's step makes or ends no follower
    if (!engine::FramePass<SoundSlider>::atWork(*s)) continue;
    s->follow();
    if (!s->sourceNow_) continue;  // nothing to follow until the hierarchy changes
    if (!s->settled_) last.quiet = false;
    if (first) last.pause = s->pauseNow_, first = false;
    else if (s->pauseNow_ != last.pause) last.quiet = false;
  }
  last.paused = last.pause && last.pause->isPaused;
  last.structure = runtime.structureVersion();
  last.volumeChanges = engine::AudioSource::volumeChanges();
  last.level = OptionsSounds::VV;
}

void SoundSlider::onStart() {
  source_ = getComponent<engine::AudioSource>();
  pause_ = runtime().findObjectOfType<PauseManager>();
  runtime_ = &runtime();
  engine::FramePass<SoundSlider>::of(runtime()).join(*this);
}

void SoundSlider::onEnable() { engine::FramePass<SoundSlider>::touched(*this); }

void SoundSlider::onDisable() { engine::FramePass<SoundSlider>::touched(*this); }

void SoundSlider::onDestroy() { engine::FramePass<SoundSlider>::left(*this); }

void SoundSlider::follow() {
  // The handles' targets are kept as plain pointers and looked up again through the handles only
  // after the hierarchy changed: a destroy always changes it, so until then what was alive still is.
  if (const std::uint64_t structure = runtime_->structureVersion(); structure != seenStructure_) {
    seenStructure_ = structure;
    sourceNow_ = source_.get();
    pauseNow_ = pause_.get();
    settled_ = false;
  }
  if (!sourceNow_) return;
  if (!pauseNow_ && PauseManager::HasInstance()) pause_ = pauseNow_ = PauseManager::Instance();
  const float volume = pauseNow_ && pauseNow_->isPaused ? 0.0f : OptionsSounds::VV;
  // The source showed this volume at the last look and no source's volume has changed since:
  // there is nothing to compare, and the source is left untouched.
  if (settled_ && volume == settledVolume_ && engine::AudioSource::volumeChanges() == seenVolumeChanges_) return;
  // Written only when it changes: each write reaches the mixer.
  if (sourceNow_->volume() != volume) sourceNow_->setVolume(volume);
  settled_ = sourceNow_->volume() == volume;
  settledVolume_ = volume;
  seenVolumeChanges_ = engine::AudioSource::volumeChanges();
}

}  // namespace game
