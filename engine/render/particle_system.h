#pragma once
// A small looping effect standing for a particle effect (a candle's flame, sparks): while it plays
// its object's renderers and lights (those of its children too) are on and flicker a little
// (a light's intensity and the object's scale wobble by up to `flicker` of their value, on game
// time); stopped, they are off. It plays when enabled if "playOnAwake" is set.
//
// Scene fields: "playOnAwake" (true), "flicker" (0.15, 0..1).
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

  void play();
  void stop();
  bool isPlaying() const { return playing_; }

  void fields(Fields& f) override;
  void onStart() override;
  void onUpdate() override;

 private:
  void show(bool on);
  bool playing_ = false;
  bool started_ = false;
  Vec3 scale_{1, 1, 1};
  std::vector<std::pair<Ref<Light>, float>> lights_;  // and their intensity at start
};

}  // namespace engine
