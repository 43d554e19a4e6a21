/*
 * Lets the player change graphics settings and keeps them in the preferences. Values pass through
 * three places: the stored preferences, the engine's QualitySettings and the menu's widgets. Load
 * copies stored values to the engine, BuildMenu and ShowEngineValues copy engine values to the
 * widgets, and ApplySettings copies the widgets back to the engine and saves. A dropdown knows
 * only an option index, so its labels must be built from the same list, in the same order, that
 * later turns the index into a value.
 */
#include "scenes/quality_settings_menu.h"

#include <algorithm>
#include <array>

#include "engine/data/fields.h"
#include "engine/platform/persistence.h"
#include "engine/render/quality.h"
#include "engine/scene/log.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/selectable.h"

namespace game {
namespace {

using engine::QualitySettings;
using engine::ShadowQuality;
using engine::ShadowResolution;

// The detail values that belong to each preset, by preset index.
struct PresetValues {
  // A larger textureLimit means coarser textures: 3 is labelled "Low" and 0 "VeryHigh".
  int vSync, antiAliasing, textureLimit;
  ShadowQuality shadows;
  ShadowResolution shadowResolution;
  int anisotropicOption;  // index into `af`
};
// The row number is the index chosen in the qualityPreset dropdown, whose options follow
// QualitySettings::names(), so the rows must keep that order. Index 4, for example, gives vertical
// sync on, 2 samples, texture limit 0, full shadows at high resolution and entry 3 of `af`.
constexpr std::array<PresetValues, 6> kPresets{{
    {0, 0, 3, ShadowQuality::Disable, ShadowResolution::Low, 0},
    {0, 0, 2, ShadowQuality::HardOnly, ShadowResolution::Low, 0},
    {0, 0, 1, ShadowQuality::All, ShadowResolution::Medium, 1},
    {0, 0, 0, ShadowQuality::All, ShadowResolution::Medium, 2},
    {1, 2, 0, ShadowQuality::All, ShadowResolution::High, 3},
    {1, 4, 0, ShadowQuality::All, ShadowResolution::VeryHigh, 4},
}};

// Returns -1 for a value the table lacks, which `select` ignores and Load treats as not allowed.
// With duplicates the first position wins.
int indexOf(const std::vector<int>& table, int value) {
  auto it = std::find(table.begin(), table.end(), value);
  return it == table.end() ? -1 : static_cast<int>(it - table.begin());
}

// A dropdown the scene does not supply counts as option 0.
int choice(const engine::Ref<engine::Dropdown>& d) { return d ? d->value() : 0; }

// A negative index leaves the present selection alone. Setting the value without notifying keeps
// updates made by code from running listeners such as ApplyPresets, which would change the
// engine's quality level.
void select(const engine::Ref<engine::Dropdown>& d, int index) {
  if (d && index >= 0) d->setValueWithoutNotify(index);
}

void fill(const engine::Ref<engine::Dropdown>& d, const std::vector<std::string>& options) {
  if (d) d->addOptions(options);
}

}  // namespace

void QualitySettingsMenu::fields(engine::Fields& f) {
  f("resolutions", resolutions);
  f("qualityPreset", qualityPreset);
  f("antiAliasing", antiAliasing);
  f("shadowQuality", shadowQuality);
  f("shadowRes", shadowRes);
  f("textureRes", textureRes);
  f("anisotropic", anisotropic);
  f("applyButton", applyButton);
  f("revertButton", revertButton);
  f("fullscreenToggle", fullscreenToggle);
  f("vSyncToggle", vSyncToggle);
  f("aliasing", aliasing);
  f("texRes", texRes);
  f("af", af);
}

// The order matters: BuildMenu makes its options from the lists FillLists prepares, and selects
// the values Load has just given to the engine.
void QualitySettingsMenu::onCreate() {
  FillLists();
  Load();
  BuildMenu();
}

void QualitySettingsMenu::FillLists() {
  resolutionsList = engine::Screen::resolutions();
  qualityNamesList = QualitySettings::names();
  shadowQualityList.clear();
  // Counting up from 0 makes each list position equal to its enum value. BuildMenu and
  // ShowEngineValues rely on this when they cast the engine's current value straight to a dropdown
  // index; the shadow resolutions below work the same way.
  for (int q = 0; q <= 2; ++q) shadowQualityList.emplace_back(engine::shadowQualityName(static_cast<ShadowQuality>(q)));
  shadowResolutionList.clear();
  for (int r = 0; r <= 3; ++r) shadowResolutionList.emplace_back(engine::shadowResolutionName(static_cast<ShadowResolution>(r)));
}

// ---------------------------------------------------------------- labels

std::string QualitySettingsMenu::ResToString(const engine::Resolution& r) {
  return std::to_string(r.width) + " x " + std::to_string(r.height);
}

// Passes the six known preset names through unchanged; a level with another name is still listed,
// but labelled "Error", so the option indices stay in step with the engine's levels.
std::string QualitySettingsMenu::QualityNames(const std::string& name) {
  for (const char* known : {"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"})
    if (name == known) return name;
  return "Error";
}

std::string QualitySettingsMenu::TextureResolutionNames(int limit) {
  switch (limit) {
    case 0: return "VeryHigh";
    case 1: return "High";
    case 2: return "Medium";
    case 3: return "Low";
    default: return "Error";
  }
}

std::string QualitySettingsMenu::ShadowQualityNames(const std::string& name) {
  ShadowQuality q;
  // The parsed value is not used; parsing only tests whether the engine knows the name.
  return engine::parseShadowQuality(name, q) ? name : "Error";
}

std::string QualitySettingsMenu::ShadowResolutionNames(const std::string& name) {
  ShadowResolution r;
  return engine::parseShadowResolution(name, r) ? name : "Error";
}

std::string QualitySettingsMenu::AntiAliasingName(int samples) {
  // For example, 4 gives "4x Multi Sampling".
  return samples == 0 ? "Off" : std::to_string(samples) + "x Multi Sampling";
}

std::string QualitySettingsMenu::AnisotropicName(int level) { return level == 0 ? "Off" : std::to_string(level) + "x"; }

// ---------------------------------------------------------------- engine values

void QualitySettingsMenu::AnisoFiltering(int value) {
  // Takes a level, not a dropdown index. A level of 8 forces filtering on with limits 8 and 16, a
  // level of 32 is cut to 16, and 0 or less turns filtering off.
  if (value >= 1) {
    QualitySettings::setAnisotropicFiltering(engine::AnisotropicFiltering::ForceEnable);
    QualitySettings::setAnisotropicLimits(std::min(value, 16), 16);
  } else {
    QualitySettings::setAnisotropicFiltering(engine::AnisotropicFiltering::Disable);
  }
}

// Turns the selected index into the value it stands for. With the table {0, 2, 4}, index 2 gives
// 4, while an index outside the table falls back to the first entry. An empty table gives 0.
int QualitySettingsMenu::Entry(const std::vector<int>& table, const engine::Ref<engine::Dropdown>& dropdown) {
  if (table.empty()) return 0;
  int i = choice(dropdown);
  return table[static_cast<std::size_t>(i >= 0 && i < static_cast<int>(table.size()) ? i : 0)];
}

// Stored values are checked before they reach the engine, and a bad one is logged. Apart from the
// anisotropic level, which has a fixed fallback, a missing or rejected setting leaves the engine's
// current value in force.
void QualitySettingsMenu::Load() {
  auto& prefs = engine::plainPrefs();
  if (prefs.hasKey("shadowQuality")) {
    ShadowQuality q;
    std::string name = prefs.getString("shadowQuality");
    if (engine::parseShadowQuality(name, q)) QualitySettings::setShadows(q);
    else engine::log::warn("Graphics settings: the stored shadow quality \"{}\" is unknown and ignored", name);
  }
  int vSync = prefs.getInt("vSync", QualitySettings::vSyncCount());
  // Counts up to 4 are accepted although the toggle shows just on or off. A stored 2 therefore
  // shows as on, and the next ApplySettings turns it into 1.
  if (vSync >= 0 && vSync <= 4) QualitySettings::setVSyncCount(vSync);
  else engine::log::warn("Graphics settings: the stored vertical sync {} is out of range and ignored", vSync);
  if (engine::Toggle* t = vSyncToggle.get()) t->setIsOnWithoutNotify(QualitySettings::vSyncCount() > 0);

  int samples = prefs.getInt("aliasing", QualitySettings::antiAliasing());
  // Limited to the entries of `aliasing`, so that a stored value taken over here has a matching
  // dropdown option.
  if (indexOf(aliasing, samples) >= 0) QualitySettings::setAntiAliasing(samples);
  else engine::log::warn("Graphics settings: the stored anti-aliasing {} is not a choice and ignored", samples);

  int limit = prefs.getInt("texRes", QualitySettings::globalTextureMipmapLimit());
  if (limit >= 0 && limit <= 3) QualitySettings::setGlobalTextureMipmapLimit(limit);
  else engine::log::warn("Graphics settings: the stored texture resolution {} is out of range and ignored", limit);

  if (prefs.hasKey("shadowRes")) {
    ShadowResolution r;
    std::string name = prefs.getString("shadowRes");
    if (engine::parseShadowResolution(name, r)) QualitySettings::setShadowResolution(r);
    else engine::log::warn("Graphics settings: the stored shadow resolution \"{}\" is unknown and ignored", name);
  }

  // The level is kept in `aniso` because BuildMenu needs it to find the matching dropdown entry.
  aniso = prefs.getInt("aniso", 16);
  if (aniso < 0 || aniso > 16) {
    engine::log::warn("Graphics settings: the stored anisotropic level {} is out of range; 16 is used", aniso);
    aniso = 16;
  }
  AnisoFiltering(aniso);
  if (engine::Toggle* t = fullscreenToggle.get()) t->setIsOnWithoutNotify(engine::Screen::fullScreen());
}

void QualitySettingsMenu::BuildMenu() {
  // Old options go first, since `fill` adds to the list; building the menu again would otherwise
  // repeat the entries.
  for (auto* d : {&resolutions, &qualityPreset, &antiAliasing, &shadowQuality, &shadowRes, &textureRes, &anisotropic})
    if (*d) (*d)->clearOptions();

  std::vector<std::string> labels;
  // Stays -1 when no listed resolution matches the current screen size, and then nothing is
  // selected. If several entries share that size, the last one is taken.
  int current = -1;
  for (std::size_t i = 0; i < resolutionsList.size(); ++i) {
    labels.push_back(ResToString(resolutionsList[i]));
    if (resolutionsList[i].width == engine::Screen::width() && resolutionsList[i].height == engine::Screen::height())
      current = static_cast<int>(i);
  }
  fill(resolutions, labels);
  select(resolutions, current);

  labels.clear();
  for (const auto& name : qualityNamesList) labels.push_back(QualityNames(name));
  fill(qualityPreset, labels);

  labels.clear();
  for (int s : aliasing) labels.push_back(AntiAliasingName(s));
  fill(antiAliasing, labels);
  select(antiAliasing, indexOf(aliasing, QualitySettings::antiAliasing()));

  labels.clear();
  for (int t : texRes) labels.push_back(TextureResolutionNames(t));
  fill(textureRes, labels);

  labels.clear();
  for (int a : af) labels.push_back(AnisotropicName(a));
  fill(anisotropic, labels);
  select(anisotropic, indexOf(af, aniso));

  labels.clear();
  for (const auto& name : shadowQualityList) labels.push_back(ShadowQualityNames(name));
  fill(shadowQuality, labels);
  labels.clear();
  for (const auto& name : shadowResolutionList) labels.push_back(ShadowResolutionNames(name));
  fill(shadowRes, labels);
  select(shadowRes, static_cast<int>(QualitySettings::shadowResolution()));

  select(shadowQuality, static_cast<int>(QualitySettings::shadows()));
  select(textureRes, indexOf(texRes, QualitySettings::globalTextureMipmapLimit()));
  select(qualityPreset, QualitySettings::level());

  if (qualityPreset) {
    // Old listeners are removed so that building the menu again does not stack them up. With two
    // copies on the apply button, one click would apply and save twice.
    qualityPreset->onValueChanged.removeAllListeners();
    qualityPreset->onValueChanged.addListener([this] { ApplyPresets(); });
  }
  if (engine::Button* b = applyButton.get()) {
    b->onClick.removeAllListeners();
    b->onClick.addListener([this] { ApplySettings(); });
  }
  if (engine::Button* b = revertButton.get()) {
    b->onClick.removeAllListeners();
    b->onClick.addListener([this] { PresetsSettings(); });
  }
  RefreshDropdown();
}

void QualitySettingsMenu::RefreshDropdown() {
  for (auto* d : {&resolutions, &qualityPreset, &antiAliasing, &shadowQuality, &shadowRes, &textureRes, &anisotropic})
    if (*d) (*d)->refreshShownValue();
}

// Runs as soon as another preset is picked, without waiting for the apply button. The detail
// dropdowns are not updated here.
void QualitySettingsMenu::ApplyPresets() {
  int level = choice(qualityPreset);
  if (level >= 0 && level < static_cast<int>(QualitySettings::levels().size())) QualitySettings::setLevel(level);
}

// Brings the detail widgets in line with the engine. The anisotropic dropdown is left out, so
// PresetsSettings selects that one itself.
void QualitySettingsMenu::ShowEngineValues() {
  select(shadowRes, static_cast<int>(QualitySettings::shadowResolution()));
  if (engine::Toggle* t = vSyncToggle.get()) t->setIsOnWithoutNotify(QualitySettings::vSyncCount() > 0);
  select(textureRes, indexOf(texRes, QualitySettings::globalTextureMipmapLimit()));
  select(shadowQuality, static_cast<int>(QualitySettings::shadows()));
  select(antiAliasing, indexOf(aliasing, QualitySettings::antiAliasing()));
  RefreshDropdown();
}

// Gives the engine the detail values of the selected preset, then shows them. Nothing is stored
// until ApplySettings runs. An index beyond the table changes no engine value and just refreshes
// the widgets.
void QualitySettingsMenu::PresetsSettings() {
  int preset = choice(qualityPreset);
  if (preset >= 0 && preset < static_cast<int>(kPresets.size())) {
    const PresetValues& p = kPresets[static_cast<std::size_t>(preset)];
    QualitySettings::setVSyncCount(p.vSync);
    QualitySettings::setAntiAliasing(p.antiAliasing);
    QualitySettings::setGlobalTextureMipmapLimit(p.textureLimit);
    QualitySettings::setShadows(p.shadows);
    QualitySettings::setShadowResolution(p.shadowResolution);
    // This moves the dropdown only; the engine's filtering follows when ApplySettings reads it.
    select(anisotropic, p.anisotropicOption);
  }
  ShowEngineValues();
}

void QualitySettingsMenu::ApplySettings() {
  // Entry supplies the level behind the option, as AnisoFiltering would take a bare index for a
  // level.
  AnisoFiltering(Entry(af, anisotropic));
  QualitySettings::setVSyncCount(vSyncToggle && vSyncToggle->isOn() ? 1 : 0);
  QualitySettings::setGlobalTextureMipmapLimit(Entry(texRes, textureRes));
  ShadowQuality q;
  int sq = choice(shadowQuality);
  // The index is looked up in the list of engine names and parsed from there, not from the visible
  // label, which can read "Error".
  if (sq >= 0 && sq < static_cast<int>(shadowQualityList.size()) && engine::parseShadowQuality(shadowQualityList[static_cast<std::size_t>(sq)], q))
    QualitySettings::setShadows(q);
  ShadowResolution r;
  int sr = choice(shadowRes);
  if (sr >= 0 && sr < static_cast<int>(shadowResolutionList.size()) &&
      engine::parseShadowResolution(shadowResolutionList[static_cast<std::size_t>(sr)], r))
    QualitySettings::setShadowResolution(r);
  QualitySettings::setAntiAliasing(Entry(aliasing, antiAliasing));
  int ri = choice(resolutions);
  if (ri >= 0 && ri < static_cast<int>(resolutionsList.size())) {
    const engine::Resolution& res = resolutionsList[static_cast<std::size_t>(ri)];
    // Size and full screen mode go to the engine together; without a toggle in the scene the mode
    // is windowed.
    engine::Screen::setResolution(res.width, res.height, fullscreenToggle && fullscreenToggle->isOn());
  }
  // Has to come last, because Save reads several of the values back from the engine.
  Save();
}

void QualitySettingsMenu::Save() {
  auto& prefs = engine::plainPrefs();
  prefs.setInt("vSync", QualitySettings::vSyncCount());
  // The sample count itself is stored, not the option index, because Load looks the number up in
  // `aliasing`. The anisotropic level below is likewise stored as a level.
  prefs.setInt("aliasing", Entry(aliasing, antiAliasing));
  prefs.setInt("texRes", QualitySettings::globalTextureMipmapLimit());
  // Shadow settings are stored by name, in the form that the parse functions in Load read back.
  prefs.setString("shadowRes", engine::shadowResolutionName(QualitySettings::shadowResolution()));
  prefs.setString("shadowQuality", engine::shadowQualityName(QualitySettings::shadows()));
  prefs.setInt("aniso", Entry(af, anisotropic));
  prefs.save();
}

}  // namespace game
