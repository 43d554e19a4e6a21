#pragma once
// The game's two preference facades.
//
// PlayerPrefz keeps bools in the plain preference store (engine/platform) as ints 1/0; that is all
// the game uses it for (settings caches, journal unlock flags, consent, social opt-in). Its other
// operations are inert on purpose, and stored files and callers rely on that: HasKey answers true,
// the int/float/string reads return the caller's default without looking, the writes do nothing.
// Code that needs real ints, floats or strings uses the plain store directly.
//
// ObscuredPlayerPrefz has the same shape without the bools and is inert throughout; nothing uses
// it. The obscured values (coins, unlocks) go to engine::obscuredPrefs() directly.
#include <string>
#include <string_view>

namespace game {

struct PlayerPrefz {
  // True when the plain store's int under key is 1 (a missing key reads as the default).
  static bool GetBool(std::string_view key, bool defaultValue);
  // Stores 1 or 0 under key.
  static void SetBool(std::string_view key, bool value);

  static bool HasKey(std::string_view key);  // always true
  static int GetInt(std::string_view key, int defaultValue = 0);  // the default, store untouched
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetInt(std::string_view key, int value);  // does nothing
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();
};

struct ObscuredPlayerPrefz {
  static bool HasKey(std::string_view key);  // always true
  static int GetInt(std::string_view key, int defaultValue = 0);  // the default
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetInt(std::string_view key, int value);  // does nothing
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();
};

}  // namespace game
