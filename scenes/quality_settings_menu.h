#pragma once
// QualitySettingsMenu: the graphics page of the keyboard-and-mouse menu, over the engine's
// QualitySettings and Screen.
//
// Seven dropdowns (resolution, quality preset, anti-aliasing, shadow quality, shadow resolution,
// texture resolution, anisotropic filtering), two toggles (full screen, vertical sync) and two
// buttons: Apply puts the chosen values into the engine and the screen and stores them; Revert
// puts the chosen preset's own detail values into the engine and the dropdowns and stores nothing.
// Changing the preset dropdown switches the engine to that quality level at once.
//
// Stored (plain preferences), read when the menu is made:
//   "shadowQuality" string, a ShadowQuality member name   "shadowRes" string, a ShadowResolution name
//   "vSync" int, the vertical-sync count                  "aliasing" int, 0, 2, 4 or 8 samples
//   "texRes" int, the texture mipmap limit 0..3           "aniso" int, 0, 2, 4, 8 or 16 (default 16)
// A missing key keeps the engine's current value ("aniso": 16). A stored value that is not one of
// the choices above (an unknown name, a number out of range) is logged and ignored: the engine
// keeps its current value. Resolution and full screen are applied but not stored.
#include <string>
#include <vector>

#include "engine/render/screen.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Button;
class Dropdown;
class Toggle;
}  // namespace engine

namespace game {

class QualitySettingsMenu : public engine::Component {
 public:
  engine::Ref<engine::Dropdown> resolutions, qualityPreset, antiAliasing, shadowQuality, shadowRes, textureRes, anisotropic;
  engine::Ref<engine::Button> applyButton, revertButton;
  engine::Ref<engine::Toggle> fullscreenToggle, vSyncToggle;

  std::vector<int> aliasing{0, 2, 4, 8};
  std::vector<int> texRes{0, 1, 2, 3};
  std::vector<int> af{0, 2, 4, 8, 16};

  std::vector<engine::Resolution> resolutionsList;
  std::vector<std::string> qualityNamesList, shadowQualityList, shadowResolutionList;
  int aniso = 16;

  void Load();
  void Save();
  void BuildMenu();
  void RefreshDropdown();
  void ApplySettings();
  void ApplyPresets();
  void PresetsSettings();
  // Level 1..16 forces anisotropic filtering on every texture, limited to (level, 16); 0 or less
  // turns it off. Levels above 16 count as 16.
  static void AnisoFiltering(int value);

  // Option labels.
  static std::string ResToString(const engine::Resolution& r);       // "1920 x 1080"
  static std::string QualityNames(const std::string& name);          // the six known names, else "Error"
  static std::string TextureResolutionNames(int limit);              // 0 "VeryHigh" .. 3 "Low", else "Error"
  static std::string ShadowQualityNames(const std::string& name);    // a member name, else "Error"
  static std::string ShadowResolutionNames(const std::string& name); // a member name, else "Error"
  static std::string AntiAliasingName(int samples);                  // "Off", "4x Multi Sampling"
  static std::string AnisotropicName(int level);                     // "Off", "16x"

  void fields(engine::Fields& f) override;
  void onCreate() override;

 private:
  void FillLists();
  // The table entry a dropdown's choice stands for (the first entry when it is out of range).
  static int Entry(const std::vector<int>& table, const engine::Ref<engine::Dropdown>& dropdown);
  void ShowEngineValues();
};

}  // namespace game
