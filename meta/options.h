#pragma once
// The options screen's controls and the audio that follows the player's settings.
//
// Each option applies its value when its screen starts and whenever its control changes, and keeps
// it in a GameState cache and the plain preference store:
//   OptionsBrightness       "brightness" (0.5)     the shader global "_ShaderBrightness"; 0.5 draws
//                                                  the scene as lit, 0 darker, 1 brighter
//   OptionsDynamicJoystick  "dynamicJoystickEnabled" through GameState; posts
//                           DYNAMIC_JOYSTICK_OPTION_CHANGED
//   OptionsMusic            "musicVolume" (1)      the sound-group manager's music (playlist) volume
//   OptionsSensitivity      "sensitivity" (5)      the player's look sensitivity on both axes, and a
//                                                  label with one decimal ("5.0")
//   OptionsSounds           (level/sound_slider.h, beside the sources that follow it)
// The controls are optional: an option without its slider still applies the stored value when
// its scene starts (the menu carries a brightness option that way, so the stored brightness holds
// from the first scene on).
//
// Later scenes: SoundSliderMusic keeps SoundSliderMusic::MM, the music level, at its slider
// (starting from "mus" when stored, storing it when the slider hides); SliderMusic sources play
// at MM, SoundSlider sources (level/sound_slider.h) at VV, both silent while the level is paused.
// SoundRandom plays its source's clip, then random clips of its list back to back.
//
// FrameRate: the frame-rate and quality buttons. changenum(e) stores "frames" = e and highlights
// button e (the frame rate itself is not changed); Qualty(d) switches the engine's quality level
// to d - 1, stores "quality" = d and highlights the quality button of d for d = 1, 5, 6. A stored
// index outside the buttons is ignored. FPSRate asks for 90 frames per second; WakeLock keeps the
// screen awake; ImageTransparet fades images with a slider; ClicSound plays the "fx" group at its
// button when the button is pressed.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/routine.h"

namespace engine {
class AudioClip;
class AudioSource;
class FirstPersonInput;
class Image;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class PauseManager;

class OptionsBrightness : public engine::Component {
 public:
  engine::Ref<engine::Slider> slider;
  void OnValueChanged(float v);
  void fields(engine::Fields& f) override;
  void onStart() override;
};

class OptionsDynamicJoystick : public engine::Component {
 public:
  engine::Ref<engine::Toggle> dynamicJoystickToggle;
  void OnValueChanged(bool v);
  void fields(engine::Fields& f) override;
  void onStart() override;
};

class OptionsMusic : public engine::Component {
 public:
  engine::Ref<engine::Slider> slider;
  void OnValueChanged(float v);
  void fields(engine::Fields& f) override;
  void onStart() override;
};

class OptionsSensitivity : public engine::Component {
 public:
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> sensitivityLabel;
  engine::Ref<engine::FirstPersonInput> playerInput;  // found through the player on demand
  void OnValueChanged(float v);
  void fields(engine::Fields& f) override;
  void onStart() override;
};


class SoundSliderMusic : public engine::Component {
 public:
  static inline float MM = 1.0f;  // the music level of the later scenes, 0..1

  engine::Ref<engine::Slider> slider;
  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void Store();
};

class SliderMusic : public engine::Component {
 public:
  std::shared_ptr<engine::AudioClip> audioClip;  // not used
  int id = 0;                                    // not used
  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;

 private:
  engine::Ref<engine::AudioSource> source_;
  engine::Ref<PauseManager> pause_;
};

class SoundRandom : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::AudioClip>> RandomSound;
  std::shared_ptr<engine::AudioClip> otherClip;  // not used
  void fields(engine::Fields& f) override;
  void onStart() override;
  // The one-shot variant (not started by the game).
  engine::Routine Start2();

 private:
  engine::Routine PlayBackToBack();
  std::shared_ptr<engine::AudioClip> Pick();
};

class FrameRate : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Image>> all;        // frame-rate buttons
  std::vector<engine::Ref<engine::Image>> allquilty;  // quality buttons
  int jjjj = 1;
  int qqqq = 1;
  bool isgame = true;

  void changenum(int e);
  void Qualty(int d);
  void changeframes(int e);

  void fields(engine::Fields& f) override;
  void onStart() override;

 private:
  void HighlightQuality(int d);
};

class FPSRate : public engine::Component {
 public:
  void onStart() override;
};

class FrameR : public engine::Component {};

class ImageTransparet : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Image>> img;
  float tim = 1;
  engine::Ref<engine::Slider> sliderr;
  void fields(engine::Fields& f) override;
  void onUpdate() override;
};

class ClicSound : public engine::Component {
 public:
  std::string soundName;
  void Play();
  void fields(engine::Fields& f) override;
  void onStart() override;
};

class WakeLock : public engine::Component {
 public:
  void onStart() override;
};

}  // namespace game
