// The graphics page of the desktop menu over the engine's quality settings and screen.
#include "engine/render/quality.h"
#include "engine/render/screen.h"
#include "engine/scene/log.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/selectable.h"
#include "scenes/quality_settings_menu.h"
#include "scenes_fixture.h"

namespace game::test {
namespace {

using engine::AnisotropicFiltering;
using engine::QualitySettings;
using engine::ShadowQuality;
using engine::ShadowResolution;

// Drives the graphics page through its dropdowns, toggles and buttons and compares three places:
// what the page shows, what the engine's static quality and screen settings hold, and which
// preferences are stored. Stored preferences reach the engine when the menu scene loads, a preset
// switches the engine's level at once, Revert returns to the preset's values, and Apply writes the
// choices to both the engine and the preferences. Because the engine settings are static, the
// fixture resets them around each test.
constexpr const char* kKeys[] = {"shadowQuality", "vSync", "aliasing", "texRes", "shadowRes", "aniso"};

class GraphicsSettingsTest : public ScenesTest {
 protected:
  GraphicsSettingsTest() {
    // Quality and screen settings are static and survive from one test to the next, so they are
    // reset here for a known start and again in the destructor for whatever test follows.
    QualitySettings::resetDefaults();
    engine::Screen::resetDefaults();
  }
  ~GraphicsSettingsTest() override {
    QualitySettings::resetDefaults();
    engine::Screen::resetDefaults();
  }
  // The menu, made as the scene loads; the graphics page shown.
  QualitySettingsMenu& open() {
    // Loads the scene afresh on every call, so preferences and quality levels must be set before
    // open() to have a part in how the menu starts.
    load("MainMenu");
    runtime.step();
    click("Menu Canvas/Main/Graphics");
    return *runtime.findObjectOfType<QualitySettingsMenu>();
  }
  // The argument is the row's object name on the page; the control itself is the child named
  // "Choice". The result is dereferenced unchecked, so a renamed row ends the test run instead of
  // failing one check.
  engine::Dropdown& dropdown(std::string_view row) {
    return *find(std::string("Menu Canvas/Graphics/") + std::string(row) + "/Choice")->getComponent<engine::Dropdown>();
  }
  std::string shown(std::string_view row) { return dropdown(row).shownText(); }
  engine::Toggle& toggle(std::string_view row) {
    return *find(std::string("Menu Canvas/Graphics/") + std::string(row) + "/Choice")->getComponent<engine::Toggle>();
  }
  int storedKeys() {
    int n = 0;
    // hasKey adds 1 for each key present, so 0 means nothing was saved and 6 a complete save.
    for (const char* k : kKeys) n += engine::plainPrefs().hasKey(k);
    return n;
  }
};

TEST_F(GraphicsSettingsTest, AFirstStartKeepsTheEngineValuesAndForcesAnisotropicSixteen) {
  open();
  EXPECT_EQ(QualitySettings::level(), 3);
  EXPECT_EQ(QualitySettings::vSyncCount(), 0);
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::All);
  EXPECT_EQ(QualitySettings::shadowResolution(), ShadowResolution::Medium);
  // Anisotropic filtering is the one value the menu forces without a stored key: minimum and
  // maximum both become 16, and still nothing is written to the preferences.
  EXPECT_EQ(QualitySettings::anisotropicFiltering(), AnisotropicFiltering::ForceEnable);
  EXPECT_EQ(QualitySettings::anisotropicMinLevel(), 16);
  EXPECT_EQ(QualitySettings::anisotropicMaxLevel(), 16);
  EXPECT_EQ(shown("Resolution"), "1280 x 720");
  EXPECT_EQ(shown("Quality preset"), "Good");
  EXPECT_EQ(shown("Anti-aliasing"), "Off");
  EXPECT_EQ(shown("Shadows"), "All");
  EXPECT_EQ(shown("Shadow resolution"), "Medium");
  EXPECT_EQ(shown("Textures"), "VeryHigh");
  EXPECT_EQ(shown("Anisotropic filtering"), "16x");
  EXPECT_FALSE(toggle("Vertical sync").isOn());
  EXPECT_EQ(storedKeys(), 0);
}

TEST_F(GraphicsSettingsTest, RevertShowsThePresetsOwnValuesAndStoresNothing) {
  open();
  dropdown("Quality preset").setValue(5);  // the engine switches to level 5 at once
  EXPECT_EQ(QualitySettings::level(), 5);
  // Preset 5 brings 4 samples; setting 0 behind the page's back lets the check on antiAliasing()
  // prove that Revert restores the engine too and not just the label.
  QualitySettings::setAntiAliasing(0);     // a detail changed by hand since
  click("Menu Canvas/Graphics/Revert");
  EXPECT_TRUE(toggle("Vertical sync").isOn());
  EXPECT_EQ(shown("Anti-aliasing"), "4x Multi Sampling");
  EXPECT_EQ(shown("Textures"), "VeryHigh");
  EXPECT_EQ(shown("Shadows"), "All");
  EXPECT_EQ(shown("Shadow resolution"), "VeryHigh");
  EXPECT_EQ(shown("Anisotropic filtering"), "16x");
  EXPECT_EQ(QualitySettings::antiAliasing(), 4);
  EXPECT_EQ(storedKeys(), 0);

  // The lowest preset differs from level 5 in every row checked below, so values left over from
  // the first Revert would show up.
  dropdown("Quality preset").setValue(0);
  click("Menu Canvas/Graphics/Revert");
  EXPECT_FALSE(toggle("Vertical sync").isOn());
  EXPECT_EQ(shown("Textures"), "Low");
  EXPECT_EQ(shown("Shadows"), "Disable");
  EXPECT_EQ(shown("Anisotropic filtering"), "Off");
}

TEST_F(GraphicsSettingsTest, ApplyPutsTheChoicesIntoTheEngineAndStoresSixKeys) {
  open();
  // setValue takes a position in the list, not the value itself. Position 3 of anti-aliasing means
  // 8 samples and position 2 of anisotropic filtering means 4x, whereas position 2 of textures is
  // also the mipmap limit 2.
  dropdown("Shadows").setValue(1);
  dropdown("Shadow resolution").setValue(3);
  dropdown("Textures").setValue(2);
  dropdown("Anti-aliasing").setValue(3);
  dropdown("Anisotropic filtering").setValue(2);
  dropdown("Resolution").setValue(1);
  toggle("Vertical sync").setIsOn(true);
  toggle("Full screen").setIsOn(true);
  click("Menu Canvas/Graphics/Apply");

  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::HardOnly);
  EXPECT_EQ(QualitySettings::shadowResolution(), ShadowResolution::VeryHigh);
  EXPECT_EQ(QualitySettings::globalTextureMipmapLimit(), 2);
  EXPECT_EQ(QualitySettings::antiAliasing(), 8);
  EXPECT_EQ(QualitySettings::vSyncCount(), 1);
  EXPECT_EQ(QualitySettings::anisotropicMinLevel(), 4);
  EXPECT_EQ(engine::Screen::width(), 1920);
  EXPECT_TRUE(engine::Screen::fullScreen());

  auto& prefs = engine::plainPrefs();
  // Resolution and full screen were changed as well but have no key in kKeys. The shadow settings
  // are stored as names and the others as real values, so aliasing holds 8 and not its list
  // position 3.
  EXPECT_EQ(storedKeys(), 6);
  EXPECT_EQ(prefs.getString("shadowQuality"), "HardOnly");
  EXPECT_EQ(prefs.getString("shadowRes"), "VeryHigh");
  EXPECT_EQ(prefs.getInt("vSync"), 1);
  EXPECT_EQ(prefs.getInt("aliasing"), 8);
  EXPECT_EQ(prefs.getInt("texRes"), 2);
  EXPECT_EQ(prefs.getInt("aniso"), 4);
}

TEST_F(GraphicsSettingsTest, StoredSettingsApplyWhenTheMenuStarts) {
  auto& prefs = engine::plainPrefs();
  prefs.setString("shadowQuality", "HardOnly");
  prefs.setInt("vSync", 1);
  prefs.setInt("aliasing", 8);
  prefs.setInt("texRes", 2);
  prefs.setString("shadowRes", "Low");
  prefs.setInt("aniso", 0);
  load("MainMenu");  // the settings object is there from the start, the page is not shown yet
  // Checked right after the load, before a frame has run or the page has been clicked: the
  // settings must not depend on the player opening the page.
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::HardOnly);
  EXPECT_EQ(QualitySettings::vSyncCount(), 1);
  EXPECT_EQ(QualitySettings::antiAliasing(), 8);
  EXPECT_EQ(QualitySettings::globalTextureMipmapLimit(), 2);
  EXPECT_EQ(QualitySettings::shadowResolution(), ShadowResolution::Low);
  EXPECT_EQ(QualitySettings::anisotropicFiltering(), AnisotropicFiltering::Disable);
  // The scene loads a second time here, and now the controls must pick up the stored values as
  // well: 8 samples select "8x Multi Sampling" and limit 2 selects "Medium".
  open();
  EXPECT_EQ(shown("Anti-aliasing"), "8x Multi Sampling");
  EXPECT_EQ(shown("Textures"), "Medium");
  EXPECT_EQ(shown("Anisotropic filtering"), "Off");
  EXPECT_TRUE(toggle("Vertical sync").isOn());
}

TEST_F(GraphicsSettingsTest, StoredValuesThatAreNoChoiceAreIgnored) {
  auto& prefs = engine::plainPrefs();
  // Each key gets a value outside its choices: unknown names for the shadows, where "3" is a
  // position and not a name, a negative vSync, a sample count of 3, and numbers beyond the list
  // for textures and anisotropic filtering.
  prefs.setString("shadowQuality", "Blurry");
  prefs.setString("shadowRes", "3");
  prefs.setInt("vSync", -1);
  prefs.setInt("aliasing", 3);
  prefs.setInt("texRes", 7);
  prefs.setInt("aniso", 99);
  engine::log::Capture log;
  open();
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::All);
  EXPECT_EQ(QualitySettings::shadowResolution(), ShadowResolution::Medium);
  EXPECT_EQ(QualitySettings::vSyncCount(), 0);
  EXPECT_EQ(QualitySettings::antiAliasing(), 0);
  EXPECT_EQ(QualitySettings::globalTextureMipmapLimit(), 0);
  // A rejected value leaves the setting as on a first start, so anisotropic filtering is still
  // forced to 16.
  EXPECT_EQ(QualitySettings::anisotropicMinLevel(), 16);
  EXPECT_EQ(shown("Anisotropic filtering"), "16x");
  // One log line per rejected key, so a single bad value does not stop the other five from being
  // examined.
  EXPECT_EQ(log.count("Graphics settings:"), 6);
}

TEST_F(GraphicsSettingsTest, PresetsWithOtherNamesAreListedAsError) {
  std::vector<engine::QualityLevel> levels(3);
  levels[0].name = "Fast";
  levels[1].name = "Ultra";
  levels[2].name = "Fantastic";
  // The levels are replaced before the menu is made, since its list is filled from them. The
  // unknown "Ultra" keeps its place as "Error", so list positions still match the level numbers.
  QualitySettings::setLevels(levels);
  open();
  EXPECT_EQ(dropdown("Quality preset").options(), (std::vector<std::string>{"Fast", "Error", "Fantastic"}));
}

TEST_F(GraphicsSettingsTest, OptionLabels) {
  using M = QualitySettingsMenu;
  // The label helpers are static and need no scene. The third number of the resolution, 144, does
  // not appear in the text.
  EXPECT_EQ(M::ResToString({1920, 1080, 144}), "1920 x 1080");
  EXPECT_EQ(M::TextureResolutionNames(1), "High");
  EXPECT_EQ(M::TextureResolutionNames(4), "Error");
  EXPECT_EQ(M::ShadowQualityNames("HardOnly"), "HardOnly");
  EXPECT_EQ(M::ShadowQualityNames("Soft"), "Error");
  EXPECT_EQ(M::ShadowResolutionNames("VeryHigh"), "VeryHigh");
  EXPECT_EQ(M::ShadowResolutionNames(""), "Error");
  // Takes the number of samples, not the position in the dropdown.
  EXPECT_EQ(M::AntiAliasingName(2), "2x Multi Sampling");
  EXPECT_EQ(M::AnisotropicName(0), "Off");
}

}  // namespace
}  // namespace game::test
