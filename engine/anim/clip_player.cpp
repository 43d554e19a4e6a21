/*
 * Moves clip times forward and poses the object from them. The states vector holds one entry per
 * distinct clip, filled by ensure(); play() and stop() only change flags and times there, and the
 * work happens in animate(), where time advances, clip events go out and the pose is applied.
 * onCreate() registers the player with the AnimSystem and onDestroy() takes it out again. A
 * ClipState pointer handed out here points into the vector, so adding a clip can leave it
 * dangling.
 */
#include "engine/anim/clip_player.h"

#include <cmath>

#include "engine/anim/anim_system.h"
#include "engine/data/fields.h"
#include "engine/scene/log.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"

namespace engine {

void ClipPlayer::fields(Fields& f) {
  Component::fields(f);
  f("clip", clip_);
  f("clips", clips_);
  f("playAutomatically", playAutomatically_);
}

void ClipPlayer::onCreate() {
  system_ = &AnimSystem::of(runtime());
  system_->add(this);
  if (clip_) ensure(clip_);
  for (auto& c : clips_)
    if (c) ensure(c);
}

void ClipPlayer::onEnable() {
  if (playAutomatically_ && clip_) play();
}

void ClipPlayer::onDestroy() {
  if (!system_) return;
  system_->remove(this);
  system_ = nullptr;
}

// Matches by clip pointer, so a clip that is both the default and in the list gets one state. Null
// clips are turned away here, which is why the other methods use a state's clip without a null
// check.
ClipState* ClipPlayer::ensure(const std::shared_ptr<AnimationClip>& clip) {
  if (!clip) return nullptr;
  for (ClipState& s : states_)
    if (s.clip == clip) return &s;
  states_.push_back(ClipState{clip});
  return &states_.back();
}

// Leaves whatever is playing alone; the new default starts only on play(). With a null clip,
// state() finds nothing and play() returns false.
void ClipPlayer::setClip(std::shared_ptr<AnimationClip> clip) {
  clip_ = std::move(clip);
  ensure(clip_);
}

void ClipPlayer::addClip(std::shared_ptr<AnimationClip> clip) { ensure(clip); }

ClipState* ClipPlayer::state(std::string_view name) {
  for (ClipState& s : states_)
    if (s.clip->name() == name) return &s;
  return nullptr;
}

ClipState* ClipPlayer::state() {
  for (ClipState& s : states_)
    if (s.clip == clip_) return &s;
  return nullptr;
}

bool ClipPlayer::play() {
  ClipState* s = state();
  if (!s) {
    log::warnOnce("clipplayer-none:" + object().name(), "Clip player on \"" + object().name() + "\" has no default clip");
    return false;
  }
  // The others are rewound but the chosen state keeps its time, so playing a clip that already
  // runs lets it go on instead of restarting it.
  for (ClipState& other : states_)
    if (&other != s && other.playing) {
      other.playing = false;
      other.time = 0;
    }
  s->playing = true;
  return true;
}

bool ClipPlayer::play(std::string_view name) {
  ClipState* s = state(name);
  if (!s) {
    log::warn("Clip player on \"{}\": no clip named \"{}\"", object().name(), name);
    return false;
  }
  for (ClipState& other : states_)
    if (&other != s && other.playing) {
      other.playing = false;
      other.time = 0;
    }
  s->playing = true;
  return true;
}

void ClipPlayer::stop() {
  for (ClipState& s : states_) {
    s.playing = false;
    s.time = 0;
  }
}

void ClipPlayer::stop(std::string_view name) {
  if (ClipState* s = state(name)) {
    s->playing = false;
    s->time = 0;
  }
}

bool ClipPlayer::isPlaying() const {
  for (const ClipState& s : states_)
    if (s.playing) return true;
  return false;
}

bool ClipPlayer::isPlaying(std::string_view name) const {
  for (const ClipState& s : states_)
    if (s.playing && s.clip->name() == name) return true;
  return false;
}

std::string ClipPlayer::currentClipName() const {
  for (const ClipState& s : states_)
    if (s.playing) return s.clip->name();
  return clip_ ? clip_->name() : std::string();
}

void ClipPlayer::animate(double delta) {
  // Event handlers may destroy this player or add clips while the loop runs, hence the handle to
  // itself and the loop by index.
  Ref<ClipPlayer> self(this);
  for (std::size_t i = 0; i < states_.size(); ++i) {
    ClipState& s = states_[i];
    if (!s.playing) continue;
    std::shared_ptr<AnimationClip> clip = s.clip;  // an event may change the states
    const double len = clip->length;
    double before = s.time;
    double after = before + delta * s.speed;
    bool ended = false;
    if (clip->loop) {
      if (after > before) {
        // With a length of 2, a step from 1.9 to 2.3 crosses one loop end: events go out for 1.9
        // to 2, then for -1 to 0.3. Starting at -1 puts time 0 strictly inside the second range.
        double cycles = std::floor(after / len);
        if (cycles > std::floor(before / len)) {
          sendClipEvents(object(), *clip, static_cast<float>(before - std::floor(before / len) * len), clip->length);
          if (!self) return;
          sendClipEvents(object(), *clip, -1.0f, static_cast<float>(after - cycles * len));
        } else {
          sendClipEvents(object(), *clip, static_cast<float>(before - cycles * len), static_cast<float>(after - cycles * len));
        }
      }
      // fmod keeps the sign of its first argument: with a length of 2, -0.5 stays -0.5 and becomes
      // 1.5 when the length is added.
      after = std::fmod(after, len);
      if (after < 0) after += len;
    } else {
      if (after > before) sendClipEvents(object(), *clip, before == 0.0 ? -1.0f : static_cast<float>(before), static_cast<float>(std::min(after, len)));
      if (after >= len || after <= 0.0) {
        // Standing at 0 ends a clip only when its speed is negative, so a forward clip on a frame
        // with zero delta keeps playing.
        ended = after >= len || s.speed < 0;
        after = clamp(static_cast<float>(after), 0.0f, static_cast<float>(len));
      }
    }
    // Checked before the pose is applied: if the player is gone or this slot holds another clip,
    // the rest of the frame is dropped.
    if (!self || i >= states_.size() || states_[i].clip != clip) return;
    clip->apply(object(), static_cast<float>(after));
    // Looked up again because a clip added by an event may have moved the vector's storage,
    // leaving the earlier reference dangling.
    ClipState& now = states_[i];
    if (ended && !clip->loop) {
      now.playing = false;
      now.time = 0;  // a finished clip rewinds; its end pose stays
    } else {
      now.time = after;
    }
  }
}

}  // namespace engine
