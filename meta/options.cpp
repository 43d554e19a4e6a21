/*
 * Connects the settings controls to the values behind them and keeps some audio, images and engine
 * switches in step. The brightness, music and sensitivity options share one path: the start fills
 * an empty GameState cache from the plain preferences, moves the slider silently and subscribes
 * through follow(); after that a change writes the preference, the cache and the system concerned.
 * SoundSliderMusic instead publishes its slider through the static MM, which SliderMusic polls
 * each frame. FrameRate paints its buttons from stored numbers, grey first and then one white.
 */
#include "meta/options.h"

#include <fmt/format.h>

#include "core/game_state.h"
#include "core/message_bus.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_groups.h"
#include "engine/data/fields.h"
#include "engine/input/first_person.h"
#include "engine/platform/persistence.h"
#include "engine/render/application.h"
#include "engine/render/quality.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "level/pause_manager.h"
#include "level/player_manager.h"
#include "meta/game_settings.h"

namespace game {
namespace {

constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// Runs `fn` on the component when the slider moves, for as long as the component lives.
template <class T>
void follow(engine::Slider* slider, T& owner, void (T::*fn)(float)) {
  if (!slider) return;
  // The listener holds a handle instead of a raw reference because the slider may outlive the
  // component; once the owner is gone the call returns before touching it.
  engine::Ref<T> self(&owner);
  slider->onValueChanged.addListener([self, fn](const engine::UiValue& v) {
    if (!self) return;
    // A value of another type is dropped here; get_if gives null where std::get would throw.
    if (auto* f = std::get_if<float>(&v)) (self.get()->*fn)(*f);
  });
}

// Can be null when there is no current manager, so callers test the result.
engine::SoundGroupManager* sounds() { return engine::SoundGroupManager::current(); }

void tint(const std::vector<engine::Ref<engine::Image>>& images, engine::Color c) {
  for (auto& i : images)
    if (i) i->setColor(c);
}

// Expects a zero-based index and paints only that image, so callers tint the list grey first to
// clear the previous choice. An index of -1, one past the end or an empty slot changes nothing.
void highlight(const std::vector<engine::Ref<engine::Image>>& images, int index) {
  if (index < 0 || index >= static_cast<int>(images.size()) || !images[static_cast<std::size_t>(index)]) return;
  images[static_cast<std::size_t>(index)]->setColor(engine::Color::white());
}

}  // namespace

// ---------------------------------------------------------------- brightness

void OptionsBrightness::fields(engine::Fields& f) { f("slider", slider); }

void OptionsBrightness::onStart() {
  // The cache outlives the scene, so the preference is read only while the cache is empty; a value
  // changed earlier in the same run wins. Once this line has run, the dereferences below are
  // valid.
  if (!GameState::brightness) GameState::brightness = engine::plainPrefs().getFloat("brightness", 0.5f);
  engine::RenderWorld::of(runtime()).globals().setFloat("_ShaderBrightness", *GameState::brightness);
  if (slider) slider->setValueWithoutNotify(*GameState::brightness);
  follow(slider.get(), *this, &OptionsBrightness::OnValueChanged);
}

void OptionsBrightness::OnValueChanged(float v) {
  engine::RenderWorld::of(runtime()).globals().setFloat("_ShaderBrightness", v);
  engine::plainPrefs().setFloat("brightness", v);
  GameState::brightness = v;
}

// ---------------------------------------------------------------- dynamic joystick

void OptionsDynamicJoystick::fields(engine::Fields& f) { f("dynamicJoystickToggle", dynamicJoystickToggle); }

void OptionsDynamicJoystick::onStart() {
  if (!dynamicJoystickToggle) return;
  // Set silently and before the listener is added, so opening the screen does not post the
  // option-changed message.
  dynamicJoystickToggle->setIsOnWithoutNotify(GameState::DynamicJoystickEnabled());
  engine::Ref<OptionsDynamicJoystick> self(this);
  dynamicJoystickToggle->onValueChanged.addListener([self](const engine::UiValue& v) {
    if (auto* on = std::get_if<bool>(&v); on && self) self->OnValueChanged(*on);
  });
}

void OptionsDynamicJoystick::OnValueChanged(bool v) {
  // The state goes first: a receiver that reads the setting while handling the message must find
  // the new value.
  GameState::SetDynamicJoystickEnabled(v);
  MessageBus::Post(Messages::DYNAMIC_JOYSTICK_OPTION_CHANGED);
}

// ---------------------------------------------------------------- music

void OptionsMusic::fields(engine::Fields& f) { f("slider", slider); }

void OptionsMusic::onStart() {
  if (!GameState::musicVolume) GameState::musicVolume = engine::plainPrefs().getFloat("musicVolume", kFreshMusicVolume);
  if (slider) slider->setValueWithoutNotify(*GameState::musicVolume);
  follow(slider.get(), *this, &OptionsMusic::OnValueChanged);
}

void OptionsMusic::OnValueChanged(float v) {
  engine::plainPrefs().setFloat("musicVolume", v);
  GameState::musicVolume = v;
  // Without a manager the value is still stored and cached; only the audible change is skipped.
  if (auto* s = sounds()) s->setPlaylistMasterVolume(v);
}

// ---------------------------------------------------------------- sensitivity

void OptionsSensitivity::fields(engine::Fields& f) {
  f("slider", slider);
  f("sensitivityLabel", sensitivityLabel);
  f("playerInput", playerInput);
}

void OptionsSensitivity::onStart() {
  if (!GameState::sensitivity) GameState::sensitivity = engine::plainPrefs().getFloat("sensitivity", 5.0f);
  if (slider) slider->setValueWithoutNotify(*GameState::sensitivity);
  follow(slider.get(), *this, &OptionsSensitivity::OnValueChanged);
}

void OptionsSensitivity::OnValueChanged(float v) {
  // Only a level has a player; the menu's options just store the value for the next level.
  if (!playerInput && PlayerManager::HasInstance())
    if (engine::Object* player = PlayerManager::Instance()->Player())
      playerInput = player->getComponent<engine::FirstPersonInput>();
  // One slider value serves both axes. The handle found above is kept for later moves and is
  // looked up again only when empty.
  if (playerInput) playerInput->setLookSensitivity(v, v);
  GameState::sensitivity = v;
  engine::plainPrefs().setFloat("sensitivity", v);
  // One decimal with a point, whatever the device's language.
  if (sensitivityLabel) sensitivityLabel->setText(fmt::format("{:.1f}", v));
}

// ---------------------------------------------------------------- later scenes' sliders and followers

void SoundSliderMusic::fields(engine::Fields& f) { f("slider", slider); }

// A stored level goes to the slider as well as MM, because onUpdate copies the slider back into MM
// and would overwrite a level set there alone. Without a stored value the slider's own position
// decides, and with no slider either MM keeps its value.
void SoundSliderMusic::onStart() {
  if (engine::plainPrefs().hasKey("mus")) {
    MM = engine::plainPrefs().getFloat("mus", 1.0f);
    if (slider) slider->setValueWithoutNotify(MM);
  }
}

void SoundSliderMusic::onUpdate() {
  if (slider) MM = slider->value();
}

// Runs on disable and again on destroy, so the level is saved whichever way the screen closes. If
// the slider is already gone, the last stored value stays as it is.
void SoundSliderMusic::Store() {
  if (slider) engine::plainPrefs().setFloat("mus", slider->value());
}

void SoundSliderMusic::onDisable() { Store(); }
void SoundSliderMusic::onDestroy() { Store(); }

void SliderMusic::fields(engine::Fields& f) {
  f("audioClip", audioClip);
  f("id", id);
}

void SliderMusic::onStart() {
  source_ = getComponent<engine::AudioSource>();
  pause_ = runtime().findObjectOfType<PauseManager>();
}

void SliderMusic::onUpdate() {
  if (!source_) return;
  // Retried each frame while empty, since the pause manager may appear after this component
  // starts. With none, the source plays at MM.
  if (!pause_ && PauseManager::HasInstance()) pause_ = PauseManager::Instance();
  // With MM at 0.6 a pause gives 0 and resuming gives 0.6 again, because MM itself is not touched.
  const float volume = pause_ && pause_->isPaused ? 0.0f : SoundSliderMusic::MM;
  // The source is told only a new volume: each word to it re-times its voice in the mixer.
  if (source_->volume() != volume) source_->setVolume(volume);
}

// ---------------------------------------------------------------- random clips

void SoundRandom::fields(engine::Fields& f) {
  f("RandomSound", RandomSound);
  f("otherClip", otherClip);
}

void SoundRandom::onStart() { startRoutine(PlayBackToBack()); }

std::shared_ptr<engine::AudioClip> SoundRandom::Pick() {
  if (RandomSound.empty()) return nullptr;
  // The size is passed as an exclusive upper bound: three clips give indices 0 to 2. A slot may
  // itself be empty, so callers test the result even when the list is not.
  return RandomSound[static_cast<std::size_t>(runtime().random().range(0, static_cast<int>(RandomSound.size())))];
}

engine::Routine SoundRandom::PlayBackToBack() {
  auto* source = getComponent<engine::AudioSource>();
  if (!source) co_return;
  source->play();
  // Waits out the source's own clip before the random list takes over.
  co_await engine::wait::seconds(source->clip() ? source->clip()->length() : 0.0);
  for (;;) {
    // A null pick starts nothing and leaves the old clip on the source, so the wait below still
    // lasts that clip's length.
    if (auto clip = Pick()) {
      source->setClip(clip);
      source->play();
    }
    // A list without clips (or of empty clips) waits a frame at a time rather than spinning.
    co_await engine::wait::seconds(source->clip() ? source->clip()->length() : 0.0);
  }
}

// One-shots leave the source's clip in place, so the gap between them is the length of that clip,
// not of the picked one: with a 2 s clip on the source, a 5 s pick is still sounding when the next
// begins.
engine::Routine SoundRandom::Start2() {
  auto* source = getComponent<engine::AudioSource>();
  if (!source) co_return;
  for (;;) {
    if (auto clip = Pick()) source->playOneShot(clip);
    co_await engine::wait::seconds(source->clip() ? source->clip()->length() : 0.0);
  }
}

// ---------------------------------------------------------------- frame rate and quality

void FrameRate::fields(engine::Fields& f) {
  f("all", all);
  f("allquilty", allquilty);
  f("jjjj", jjjj);
  f("qqqq", qqqq);
  f("isgame", isgame);
}

void FrameRate::onStart() {
  auto& prefs = engine::plainPrefs();
  if (prefs.hasKey("frames")) jjjj = prefs.getInt("frames", jjjj);
  if (prefs.hasKey("quality")) qqqq = prefs.getInt("quality", qqqq);
  // isgame chooses which group is painted: false the frame-rate buttons, true the quality ones.
  // Starting only repaints; the engine's level is set in Qualty.
  if (!isgame) {
    tint(all, kGrey);
    highlight(all, jjjj - 1);  // a stored index outside the buttons highlights none
    return;
  }
  HighlightQuality(qqqq);
}

void FrameRate::HighlightQuality(int d) {
  // Quality numbers do not follow button order: 1 maps to image 2, 5 to image 0 and 6 to image 1.
  // Other numbers return before the tint, so the highlighted button stays as it was.
  int image = d == 1 ? 2 : d == 5 ? 0 : d == 6 ? 1 : -1;
  if (image < 0) return;
  tint(allquilty, kGrey);
  highlight(allquilty, image);
}

// Buttons count from 1, so e = 2 highlights all[1]. A number without a button leaves the whole
// list grey but is stored all the same.
void FrameRate::changenum(int e) {
  tint(all, kGrey);
  highlight(all, e - 1);
  jjjj = e;
  engine::plainPrefs().setInt("frames", e);
}

// d counts from 1 while engine levels and the name table count from 0: d = 6 sets level 5, logs
// "Medium" and highlights image 1. The range test covers the table lookup only.
void FrameRate::Qualty(int d) {
  engine::QualitySettings::setLevel(d - 1);
  HighlightQuality(d);
  engine::plainPrefs().setInt("quality", d);
  static const char* const names[] = {"High", "Ultra", "VeryHigh", "VeryLow", "Low", "Medium"};
  if (d >= 1 && d <= 6) engine::log::info("Quality settings set to '{}'", names[d - 1]);
}

void FrameRate::changeframes(int) {}

void FPSRate::onStart() { engine::Application::setTargetFrameRate(90); }

// ---------------------------------------------------------------- small ones

void ImageTransparet::fields(engine::Fields& f) {
  f("img", img);
  f("tim", tim);
  f("sliderr", sliderr);
}

// Replaces the whole colour, not just the alpha, so a tint set elsewhere turns white on the next
// frame. Without a slider, tim keeps the value it already has.
void ImageTransparet::onUpdate() {
  if (sliderr) tim = sliderr->value();
  for (auto& i : img)
    if (i) i->setColor({1, 1, 1, tim});
}

void ClicSound::fields(engine::Fields& f) { f("soundName", soundName); }

// Looks for the button on its own object; without one nothing is subscribed, and Play() runs only
// when called directly.
void ClicSound::onStart() {
  if (auto* button = getComponent<engine::Button>()) {
    engine::Ref<ClicSound> self(this);
    button->onClick.addListener([self] {
      if (self) self->Play();
    });
  }
}

void ClicSound::Play() {
  if (auto* s = sounds()) s->playAtPosition("fx", object().transform().position(), 1.0f, soundName);
}

void WakeLock::onStart() { engine::Screen::setSleepTimeout(engine::Screen::kNeverSleep); }

}  // namespace game
