/*
 * Keeps one process-wide quality state: a table of levels, the index of the chosen one and a
 * separate copy of the values in force. setLevel copies a row into that copy through the
 * single-value setters, while those setters called alone change the copy and leave both table and
 * index as they were. The index therefore tells which level was last chosen, not that its values
 * still stand.
 */
#include "engine/render/quality.h"

#include <algorithm>

#include "engine/scene/log.h"
#include "engine/scene/math.h"

namespace engine {

namespace {

constexpr int kDefaultLevel = 3;

std::vector<QualityLevel> defaultLevels() {
  using SQ = ShadowQuality;
  using SR = ShadowResolution;
  using AF = AnisotropicFiltering;
  // Each row follows the member order of QualityLevel, so reordering that struct would silently
  // shift these numbers. kDefaultLevel must stay a valid index here.
  return {
      {"Fastest", 0, 0, 3, SQ::Disable, SR::Low, AF::Disable},
      {"Fast", 0, 0, 2, SQ::HardOnly, SR::Low, AF::Disable},
      {"Simple", 0, 0, 1, SQ::All, SR::Medium, AF::Enable},
      {"Good", 0, 0, 0, SQ::All, SR::Medium, AF::Enable},
      {"Beautiful", 1, 2, 0, SQ::All, SR::High, AF::ForceEnable},
      {"Fantastic", 1, 4, 0, SQ::All, SR::VeryHigh, AF::ForceEnable},
  };
}

struct QualityState {
  std::vector<QualityLevel> levels = defaultLevels();
  int level = kDefaultLevel;
  // Starts as a copy of the default row, so values and index agree before anyone calls setLevel.
  QualityLevel current = defaultLevels()[kDefaultLevel];
  int anisoMin = 1;
  int anisoMax = 16;
};

// Built on first use, which makes it usable from other static initialisers whatever their order.
QualityState& state() {
  static QualityState s;
  return s;
}

// Indexed by enumerator value: the order here must match the enums, and the literal bounds 3 and 4
// below must follow any added member.
constexpr std::string_view kShadowQualityNames[] = {"Disable", "HardOnly", "All"};
constexpr std::string_view kShadowResolutionNames[] = {"Low", "Medium", "High", "VeryHigh"};

}  // namespace

std::string_view shadowQualityName(ShadowQuality q) {
  auto i = static_cast<int>(q);
  return i >= 0 && i < 3 ? kShadowQualityNames[i] : std::string_view{};
}

std::string_view shadowResolutionName(ShadowResolution r) {
  auto i = static_cast<int>(r);
  return i >= 0 && i < 4 ? kShadowResolutionNames[i] : std::string_view{};
}

// The match is exact, including case; on failure `out` keeps what the caller had in it.
bool parseShadowQuality(std::string_view name, ShadowQuality& out) {
  for (int i = 0; i < 3; ++i)
    if (kShadowQualityNames[i] == name) {
      out = static_cast<ShadowQuality>(i);
      return true;
    }
  return false;
}

bool parseShadowResolution(std::string_view name, ShadowResolution& out) {
  for (int i = 0; i < 4; ++i)
    if (kShadowResolutionNames[i] == name) {
      out = static_cast<ShadowResolution>(i);
      return true;
    }
  return false;
}

// Refers to the live table: setLevels replaces its contents, so references to single rows do not
// survive that call.
const std::vector<QualityLevel>& QualitySettings::levels() { return state().levels; }

void QualitySettings::setLevels(std::vector<QualityLevel> levels) {
  if (levels.empty()) {
    log::warn("An empty list of quality levels was refused");
    return;
  }
  state().levels = std::move(levels);
  // The empty list was refused above, so the upper bound is at least 0. With level 5 chosen and a
  // new list of three, the index becomes 2.
  state().level = clamp(state().level, 0, static_cast<int>(state().levels.size()) - 1);
}

std::vector<std::string> QualitySettings::names() {
  std::vector<std::string> out;
  for (const QualityLevel& l : state().levels) out.push_back(l.name);
  return out;
}

int QualitySettings::level() { return state().level; }

void QualitySettings::setLevel(int index) {
  if (index < 0 || index >= static_cast<int>(state().levels.size())) {
    log::warn("Quality level {} does not exist; keeping level {}", index, state().level);
    return;
  }
  state().level = index;
  // This reference stays good through the calls below because they write only to the current
  // values, never to the table.
  const QualityLevel& l = state().levels[static_cast<std::size_t>(index)];
  // Through the setters, so a level from project settings is held to the same ranges.
  setVSyncCount(l.vSyncCount);
  setAntiAliasing(l.antiAliasing);
  setGlobalTextureMipmapLimit(l.globalTextureMipmapLimit);
  setShadows(l.shadows);
  setShadowResolution(l.shadowResolution);
  setAnisotropicFiltering(l.anisotropicFiltering);
  // The name has no setter of its own, so it is copied directly.
  state().current.name = l.name;
}

int QualitySettings::vSyncCount() { return state().current.vSyncCount; }
void QualitySettings::setVSyncCount(int count) { state().current.vSyncCount = clamp(count, 0, 4); }

int QualitySettings::antiAliasing() { return state().current.antiAliasing; }

void QualitySettings::setAntiAliasing(int samples) {
  // Rounds down to a supported count: 6 gives 4, 16 gives 8, and a negative count gives 0. A count
  // of 1 also becomes 0, but without the warning, since one sample already means no multisampling.
  int fixed = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0;
  if (fixed != samples && samples != 1) log::warn("Anti-aliasing of {} samples is not supported; using {}", samples, fixed);
  state().current.antiAliasing = fixed;
}

int QualitySettings::globalTextureMipmapLimit() { return state().current.globalTextureMipmapLimit; }
void QualitySettings::setGlobalTextureMipmapLimit(int limit) { state().current.globalTextureMipmapLimit = clamp(limit, 0, 3); }

ShadowQuality QualitySettings::shadows() { return state().current.shadows; }
void QualitySettings::setShadows(ShadowQuality q) { state().current.shadows = q; }
ShadowResolution QualitySettings::shadowResolution() { return state().current.shadowResolution; }
void QualitySettings::setShadowResolution(ShadowResolution r) { state().current.shadowResolution = r; }
AnisotropicFiltering QualitySettings::anisotropicFiltering() { return state().current.anisotropicFiltering; }
void QualitySettings::setAnisotropicFiltering(AnisotropicFiltering mode) { state().current.anisotropicFiltering = mode; }

int QualitySettings::anisotropicMinLevel() { return state().anisoMin; }
int QualitySettings::anisotropicMaxLevel() { return state().anisoMax; }

void QualitySettings::setAnisotropicLimits(int minLevel, int maxLevel) {
  minLevel = clamp(minLevel, 1, 16);
  maxLevel = clamp(maxLevel, 1, 16);
  // Ordered after clamping, so swapped arguments work: (16, 4) is stored as 4 to 16, and (0, 40)
  // as 1 to 16.
  state().anisoMin = std::min(minLevel, maxLevel);
  state().anisoMax = std::max(minLevel, maxLevel);
}

// Replaces the whole state, so custom levels and the anisotropic limits go too.
void QualitySettings::resetDefaults() { state() = QualityState{}; }

}  // namespace engine
