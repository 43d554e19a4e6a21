#pragma once
// Audio sources that follow the player's effects volume.
//
// A SoundSlider sits beside an AudioSource (props add both when their scene starts) and sets the
// source's volume every frame: 0 while the level is paused (PauseManager::isPaused), otherwise the
// effects level OptionsSounds::VV, which the settings screen keeps at its sound slider's value.
// The runtime's followers are set together once a frame, after the update pass and its routines
// (a Navigation phase hook, before the mixer's turn at the end of the frame), in the order they
// started; a frame in which nothing they depend on changed passes over all of them at once.
// A scene without a pause manager is never paused (the follower does not make one).
//
// OptionsSounds is the options' sound slider. When its screen starts the slider shows
// GameState::newsound (0.5 in every run; it is never loaded) and the sound-group manager's master
// and music volumes take the slider's value; a change sets newsound, stores "musicVolume" and the
// music cache (so the next level starts its music at it) and both volumes. VV follows the slider
// every frame.
#include <cstdint>

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Slider;
template <class T>
class FramePass;
}  // namespace engine

namespace game {

class PauseManager;

class OptionsSounds : public engine::Component {
 public:
  // The effects level shared by every SoundSlider, 0..1. It starts at the options' starting value
  // (GameState::newsound), so sounds are heard before the options were ever shown.
  static inline float VV = 0.5f;

  engine::Ref<engine::Slider> slider;
  void OnValueChanged(float v);
  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;
};

class SoundSlider : public engine::Component {
 public:
  void onStart() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  // No onUpdate: a level's props carry dozens of these and most frames none has anything to do,
  // so the runtime's followers are looked at together (core/frame_pass.h).

  // What the last pass left: whether every follower at work settled (its source showing its
  // volume), all reading pause manager `pause` (`paused` then), and the counts and level it saw.
  struct PassState {
    bool quiet = false;
    PauseManager* pause = nullptr;
    bool paused = false;
    std::uint64_t structure = 0, volumeChanges = 0;
    float level = 0;
  };
  static void passAll(engine::FramePass<SoundSlider>& pass);

 private:
  // One frame's work: the source shows the volume of the moment.
  void follow();

  // The handles' targets as of the runtime's structure version seenStructure_ (first: what every
  // frame reads sits next to the component's own header).
  const engine::Runtime* runtime_ = nullptr;
  std::uint64_t seenStructure_ = 0;
  engine::AudioSource* sourceNow_ = nullptr;
  PauseManager* pauseNow_ = nullptr;
  // Whether the source read settledVolume_ at the last look, and the volume change count then.
  bool settled_ = false;
  float settledVolume_ = 0;
  std::uint64_t seenVolumeChanges_ = 0;
  engine::Ref<engine::AudioSource> source_;
  engine::Ref<PauseManager> pause_;
};

}  // namespace game
