#pragma once
// A small looping effect standing for a particle effect (a candle's flame, sparks): while it plays
// its object's renderers and lights (those of its children too) are on and flicker a little
// (a light's intensity and the object's scale wobble by up to `flicker` of their value, on game
// time); stopped, they are off. It plays when enabled if "playOnAwake" is set.
//
// The emission rate (particles a second) thins the effect: with a `fullRate` set, only the share
// emissionRate / fullRate of its child renderers (the first ones, in child order) draws while it
// plays; without one every renderer draws.
//
// Scene fields: "playOnAwake" (true), "flicker" (0.15, 0..1), "rateOverTime" (10, not below 0),
// "fullRate" (0: no thinning).
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"

namespace engine {

class Light;

class ParticleSystem : public Component {
 public:
  bool playOnAwake = true;
  float flicker = 0.15f;

  float emissionRate() const { return rate_; }
  void setEmissionRate(float perSecond);
  float fullRate = 0;

  void play();
  void stop();
  bool isPlaying() const { return playing_; }

  void fields(Fields& f) override;
  void onStart() override;
  void onUpdate() override;

 private:
  void show(bool on);
  void thin();
  float rate_ = 10;
  int shown_ = -1;  // child renderers drawing since the last thinning (-1: all, unthinned)
  bool playing_ = false;
  bool started_ = false;
  Vec3 scale_{1, 1, 1};
  std::vector<std::pair<Ref<Light>, float>> lights_;  // and their intensity at start
};

}  // namespace engine
