#include "level/sound_slider.h"

#include <vector>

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

// The runtime's sound followers, set together once a frame (see sound_slider.h).
class SoundFollowers {
 public:
  explicit SoundFollowers(engine::Runtime& runtime) : runtime_(runtime) {
    hook_ = runtime.addPhaseHook(engine::Phase::Navigation, [this] { pass(); });
  }
  ~SoundFollowers() { runtime_.removePhaseHook(hook_); }
  SoundFollowers(const SoundFollowers&) = delete;
  SoundFollowers& operator=(const SoundFollowers&) = delete;

  void join(SoundSlider& s) {
    members_.push_back(&s);
    changed_ = true;
  }
  void leave(SoundSlider& s) {
    std::erase(members_, &s);
    changed_ = true;
  }
  // A follower was enabled or disabled.
  void touch() { changed_ = true; }

 private:
  void pass();

  engine::Runtime& runtime_;
  int hook_ = 0;
  std::vector<SoundSlider*> members_;  // in the order they started
  bool changed_ = true;
  // What the last pass left: whether every follower at work settled (its source showing its
  // volume), all reading pause manager pause_ (paused_ then), and the counts and level it saw.
  bool quiet_ = false;
  PauseManager* pause_ = nullptr;
  bool paused_ = false;
  std::uint64_t structure_ = 0, volumeChanges_ = 0;
  float level_ = 0;
};

void SoundFollowers::pass() {
  // Every follower settled last time, and nothing a follower reads has changed since: neither the
  // hierarchy (handles, activity), nor any source's volume, nor the effects level, nor the pause;
  // none of them would touch its source, so none is looked at.
  if (quiet_ && !changed_ && runtime_.structureVersion() == structure_ &&
      engine::AudioSource::volumeChanges() == volumeChanges_ && OptionsSounds::VV == level_ &&
      (pause_ ? pause_->isPaused == paused_ : !PauseManager::HasInstance()))
    return;
  changed_ = false;
  quiet_ = true;
  bool first = true;
  pause_ = nullptr;
  for (SoundSlider* s : members_) {  // a follower's step makes or ends no follower
    if (!s->enabled() || !s->object().activeInHierarchy()) continue;
    s->follow();
    if (!s->sourceNow_) continue;  // nothing to follow until the hierarchy changes
    if (!s->settled_) quiet_ = false;
    if (first) pause_ = s->pauseNow_, first = false;
    else if (s->pauseNow_ != pause_) quiet_ = false;
  }
  paused_ = pause_ && pause_->isPaused;
  structure_ = runtime_.structureVersion();
  volumeChanges_ = engine::AudioSource::volumeChanges();
  level_ = OptionsSounds::VV;
}

void SoundSlider::onStart() {
  source_ = getComponent<engine::AudioSource>();
  pause_ = runtime().findObjectOfType<PauseManager>();
  runtime_ = &runtime();
  runtime().attachment<SoundFollowers>().join(*this);
}

void SoundSlider::onEnable() {
  if (auto* followers = runtime().findAttachment<SoundFollowers>()) followers->touch();
}

void SoundSlider::onDisable() {
  if (auto* followers = runtime().findAttachment<SoundFollowers>()) followers->touch();
}

void SoundSlider::onDestroy() {
  if (auto* followers = runtime().findAttachment<SoundFollowers>()) followers->leave(*this);
}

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
