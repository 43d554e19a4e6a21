#pragma once
// The clip player: plays simple authored clips on an object, one at a time (scene type "Animation").
//
// Each clip has a state: time in seconds, speed (negative plays backwards) and a playing flag.
// play() plays a clip from where its state stands (0 unless set) and stops the others. A looping
// clip wraps. A clip that does not loop ends when its time passes its end (or its start when
// playing backwards): the end pose stays, the clip stops and its time rewinds to 0. Clip players
// step in Phase::Animation on game seconds, like animators.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/scene/component.h"

namespace engine {

class AnimSystem;

struct ClipState {
  std::shared_ptr<AnimationClip> clip;
  double time = 0;   // seconds
  float speed = 1;
  bool playing = false;

  const std::string& name() const { return clip->name(); }
  float length() const { return clip->length; }
  float normalizedTime() const { return static_cast<float>(time / clip->length); }
  void setNormalizedTime(float t) { time = static_cast<double>(t) * clip->length; }
};

class ClipPlayer : public Component {
 public:
  // The default clip (what play() plays); setting it adds it to the clips.
  std::shared_ptr<AnimationClip> clip() const { return clip_; }
  void setClip(std::shared_ptr<AnimationClip> clip);
  void addClip(std::shared_ptr<AnimationClip> clip);
  // The state of a clip by name, or null.
  ClipState* state(std::string_view name);
  // The default clip's state, or null.
  ClipState* state();

  // Plays the default clip / a clip by name; false (logged for names) when there is none.
  bool play();
  bool play(std::string_view name);
  void stop();                       // every clip: stops and rewinds
  void stop(std::string_view name);
  bool isPlaying() const;
  bool isPlaying(std::string_view name) const;
  // Name of the clip playing now (the default clip's when none plays; empty without clips).
  std::string currentClipName() const;

  // Scene fields: clip (the default clip), clips (more clips), playAutomatically (true: play the
  // default clip when enabled).
  void fields(Fields& f) override;
  void onCreate() override;
  void onEnable() override;
  void onDestroy() override;

  // One frame (called by the AnimSystem).
  void animate(double delta);

 private:
  ClipState* ensure(const std::shared_ptr<AnimationClip>& clip);

  std::shared_ptr<AnimationClip> clip_;
  std::vector<std::shared_ptr<AnimationClip>> clips_;
  bool playAutomatically_ = true;
  std::vector<ClipState> states_;
  AnimSystem* system_ = nullptr;
};

}  // namespace engine
