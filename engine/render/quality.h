#pragma once
// Quality settings: the named levels and the current values the backend draws with. One per
// process; main thread only.
//
// Default levels, by index (vertical sync, anti-aliasing samples, texture mipmap limit, shadows,
// shadow resolution, anisotropic filtering):
//   0 "Fastest"   0 0 3 Disable  Low      Disable
//   1 "Fast"      0 0 2 HardOnly Low      Disable
//   2 "Simple"    0 0 1 All      Medium   Enable
//   3 "Good"      0 0 0 All      Medium   Enable
//   4 "Beautiful" 1 2 0 All      High     ForceEnable
//   5 "Fantastic" 1 4 0 All      VeryHigh ForceEnable
// The game starts at level 3. Anisotropic limits start at (1, 16).
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ShadowQuality { Disable = 0, HardOnly = 1, All = 2 };
enum class ShadowResolution { Low = 0, Medium = 1, High = 2, VeryHigh = 3 };
// Enable: per texture, as each texture asks; ForceEnable: every texture, its level clamped to the
// global limits.
enum class AnisotropicFiltering { Disable = 0, Enable = 1, ForceEnable = 2 };

// Member names, for menus and stored settings; "" for a value outside the enumeration.
std::string_view shadowQualityName(ShadowQuality q);
std::string_view shadowResolutionName(ShadowResolution r);
// By member name; false when the name is none of them.
bool parseShadowQuality(std::string_view name, ShadowQuality& out);
bool parseShadowResolution(std::string_view name, ShadowResolution& out);

struct QualityLevel {
  std::string name;
  int vSyncCount = 0;               // 0 = off, 1 = every display refresh, 2 = every second one
  int antiAliasing = 0;             // multisample count: 0, 2, 4 or 8
  int globalTextureMipmapLimit = 0; // 0 = full resolution, 1 = half, ...
  ShadowQuality shadows = ShadowQuality::All;
  ShadowResolution shadowResolution = ShadowResolution::Medium;
  AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::Enable;
};

class QualitySettings {
 public:
  static const std::vector<QualityLevel>& levels();
  // Replaces the levels (from project settings); an empty list is refused (logged). The current
  // level index is clamped to the new list, its values are not applied.
  static void setLevels(std::vector<QualityLevel> levels);
  static std::vector<std::string> names();

  static int level();
  // Switches to a level and applies all its values at once. Out of range: logged, no change.
  static void setLevel(int index);

  // The current values: set by setLevel, or one by one.
  static int vSyncCount();
  static void setVSyncCount(int count);  // clamped to 0..4
  static int antiAliasing();
  static void setAntiAliasing(int samples);  // 0, 2, 4, 8; 1 means 0; others: the next lower (logged)
  static int globalTextureMipmapLimit();
  static void setGlobalTextureMipmapLimit(int limit);  // clamped to 0..3
  static ShadowQuality shadows();
  static void setShadows(ShadowQuality q);
  static ShadowResolution shadowResolution();
  static void setShadowResolution(ShadowResolution r);
  static AnisotropicFiltering anisotropicFiltering();
  static void setAnisotropicFiltering(AnisotropicFiltering mode);
  // Levels forced textures are clamped to, each in 1..16, min <= max.
  static int anisotropicMinLevel();
  static int anisotropicMaxLevel();
  static void setAnisotropicLimits(int minLevel, int maxLevel);

  // Back to the default levels at level 3 (tests).
  static void resetDefaults();
};

}  // namespace engine
