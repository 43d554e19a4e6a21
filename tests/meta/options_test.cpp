// The options window of the real menu and the audio that follows the settings: defaults on a
// fresh install, every setting kept across a restart, quality and frame-rate buttons, and the
// later scenes' sliders and followers.
#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_groups.h"
#include "engine/render/quality.h"
#include "engine/render/render_world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "level/pause_manager.h"
#include "level/sound_slider.h"
#include "meta/game_settings.h"
#include "meta/menu_windows.h"
#include "meta/options.h"
#include "meta_fixture.h"

namespace game::test {
namespace {

constexpr const char* kPanel = "Menu Canvas/Main Screen/Windows/Options/Panel";

class OptionsTest : public MetaTest {
 protected:
  ~OptionsTest() override { engine::QualitySettings::resetDefaults(); }
  void openOptions() {
    load("Menu");
    runtime.step();
    find<MenuContentWindow>()->ShowOptions();
    runtime.stepFrames(2);
  }
  engine::Slider& slider(const char* name) {
    return *runtime.find(fmt::format("{}/{}", kPanel, name))->getComponent<engine::Slider>();
  }
  engine::Toggle& toggle(const char* name) {
    return *runtime.find(fmt::format("{}/{}", kPanel, name))->getComponent<engine::Toggle>();
  }
  std::string label(const char* name) {
    return runtime.find(fmt::format("{}/{}", kPanel, name))->getComponent<engine::Text>()->text();
  }
  engine::Color color(const char* name) {
    return runtime.find(fmt::format("{}/{}", kPanel, name))->getComponent<engine::Image>()->color();
  }
  float brightness() { return engine::RenderWorld::of(runtime).globals().getFloat("_ShaderBrightness"); }
  // What a restart does: the process state goes, the stores stay; then the menu again.
  void restartIntoOptions() {
    GameState::ResetToProcessStart();
    OptionsSounds::VV = 0.5f;
    engine::RenderWorld::of(runtime).globals().remove("_ShaderBrightness");
    openOptions();
  }
};

TEST_F(OptionsTest, AFreshInstallStartsFromTheDefaults) {
  load("Menu");
  runtime.step();
  EXPECT_FLOAT_EQ(brightness(), 0.5f);  // from the menu's start, before the options are seen
  find<MenuContentWindow>()->ShowOptions();
  runtime.stepFrames(2);
  EXPECT_FLOAT_EQ(slider("Brightness").value(), 0.5f);
  EXPECT_FLOAT_EQ(slider("Sensitivity").value(), 5.0f);
  EXPECT_EQ(label("Sensitivity Value"), "5.0");
  EXPECT_FLOAT_EQ(slider("Music").value(), kFreshMusicVolume);
  EXPECT_FLOAT_EQ(slider("Sounds").value(), 0.5f);
  EXPECT_FALSE(toggle("Dynamic Joystick").isOn());
  EXPECT_FLOAT_EQ(OptionsSounds::VV, 0.5f);
}

TEST_F(OptionsTest, EverySettingIsKeptAcrossARestart) {
  openOptions();
  slider("Brightness").setValue(0.8f);
  slider("Sensitivity").setValue(7.3f);
  slider("Music").setValue(0.6f);
  click(fmt::format("{}/Dynamic Joystick", kPanel));
  EXPECT_FLOAT_EQ(brightness(), 0.8f);
  EXPECT_EQ(label("Sensitivity Value"), "7.3");
  EXPECT_TRUE(GameState::DynamicJoystickEnabled());

  restartIntoOptions();
  EXPECT_FLOAT_EQ(brightness(), 0.8f);
  EXPECT_FLOAT_EQ(slider("Brightness").value(), 0.8f);
  EXPECT_FLOAT_EQ(slider("Sensitivity").value(), 7.3f);
  EXPECT_FLOAT_EQ(slider("Music").value(), 0.6f);
  EXPECT_TRUE(toggle("Dynamic Joystick").isOn());
}

TEST_F(OptionsTest, TheSoundSliderSetsTheMusicTheNextLevelStartsWithEvenAfterARestart) {
  openOptions();
  slider("Sounds").setValue(0.2f);
  EXPECT_FLOAT_EQ(engine::plainPrefs().getFloat("musicVolume", 0), 0.2f);
  EXPECT_FLOAT_EQ(*GameState::musicVolume, 0.2f);
  runtime.step();
  EXPECT_FLOAT_EQ(OptionsSounds::VV, 0.2f);
  auto* sounds = engine::SoundGroupManager::current();
  ASSERT_TRUE(sounds);
  EXPECT_FLOAT_EQ(sounds->masterVolume(), 0.2f);

  // A new run: the level start applies the stored volume, not the fresh install's.
  GameState::ResetToProcessStart();
  ApplyMusicVolume();
  EXPECT_FLOAT_EQ(*GameState::musicVolume, 0.2f);
  EXPECT_FLOAT_EQ(sounds->playlistMasterVolume(), 0.2f);
}

TEST_F(OptionsTest, QualityButtonsSwitchTheLevelAndHighlightOnlyTheirOwn) {
  openOptions();
  const engine::Color white = engine::Color::white();
  const engine::Color grey{0.5f, 0.5f, 0.5f, 1};
  click(fmt::format("{}/Quality Low", kPanel));  // Qualty(5)
  EXPECT_EQ(engine::QualitySettings::level(), 4);
  EXPECT_EQ(engine::plainPrefs().getInt("quality", 0), 5);
  EXPECT_EQ(color("Quality Low"), white);
  EXPECT_EQ(color("Quality High"), grey);
  // 3 has no button of its own: the level changes, the highlights stay.
  auto* rate = find<FrameRate>();
  rate->Qualty(3);
  EXPECT_EQ(engine::QualitySettings::level(), 2);
  EXPECT_EQ(engine::plainPrefs().getInt("quality", 0), 3);
  EXPECT_EQ(color("Quality Low"), white);
  // The frame rate is only stored and shown.
  click(fmt::format("{}/Frames 60", kPanel));
  EXPECT_EQ(engine::plainPrefs().getInt("frames", 0), 2);
  EXPECT_EQ(color("Frames 60"), white);
  EXPECT_EQ(color("Frames 30"), grey);

  // Back in the options after a restart: the stored choice is highlighted again.
  restartIntoOptions();
  EXPECT_EQ(color("Quality Low"), grey);  // 3 highlights nothing; the scene's colours stay
}

TEST_F(OptionsTest, AStoredFrameRateOutsideTheButtonsIsIgnored) {
  for (int stored : {0, 4, -7}) {
    SCOPED_TRACE(stored);
    engine::plainPrefs().setInt("frames", stored);
    engine::Object* o = runtime.createObject("Rates");
    std::vector<engine::Ref<engine::Image>> images;
    for (int i = 0; i < 3; ++i) images.emplace_back(runtime.createObject("Button")->addComponent<engine::Image>());
    auto* rate = o->addComponent<FrameRate>();
    rate->all = images;
    rate->isgame = false;
    runtime.step();
    for (auto& i : images) EXPECT_EQ(i->color(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  }
}

TEST_F(OptionsTest, FollowersAreSilentWhilePausedAndTheMusicSliderStartsFromItsStoredLevel) {
  load("Menu");
  engine::Object* level = runtime.createObject("Pause");
  auto* pause = level->addComponent<PauseManager>();
  auto follower = [&](auto tag) {
    engine::Object* o = runtime.createObject("Source");
    auto* s = o->addComponent<engine::AudioSource>();
    o->addComponent<decltype(tag)>();
    return s;
  };
  engine::AudioSource* music = follower(SliderMusic{});
  engine::AudioSource* effects = follower(SoundSlider{});
  engine::Object* sliderObject = runtime.createObject("Music Slider");
  sliderObject->addComponent<engine::RectTransform>();
  auto* slider = sliderObject->addComponent<engine::Slider>();
  slider->setValueWithoutNotify(0.35f);  // "mus" not stored: the slider keeps its scene value
  sliderObject->addComponent<SoundSliderMusic>()->slider = slider;
  OptionsSounds::VV = 0.4f;
  runtime.stepFrames(70);  // past the level's first second, which keeps the game running
  EXPECT_FLOAT_EQ(SoundSliderMusic::MM, 0.35f);
  EXPECT_FLOAT_EQ(music->volume(), 0.35f);
  EXPECT_FLOAT_EQ(effects->volume(), 0.4f);
  pause->isPaused = true;
  runtime.step();
  EXPECT_EQ(music->volume(), 0);
  EXPECT_EQ(effects->volume(), 0);
  pause->isPaused = false;
  runtime.step();
  EXPECT_FLOAT_EQ(music->volume(), 0.35f);
  EXPECT_FLOAT_EQ(effects->volume(), 0.4f);
  // Hidden, the slider stores its level; the next scene's slider starts from it.
  sliderObject->setActive(false);
  EXPECT_FLOAT_EQ(engine::plainPrefs().getFloat("mus", 0), 0.35f);
}

}  // namespace
}  // namespace game::test
