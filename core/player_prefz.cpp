/*
 * Backs the two preference facades, of which just the bool pair reaches storage. GetBool and
 * SetBool go through the engine's plain preference store as ints, while the other calls ignore
 * their key and either return a fixed answer or do nothing. No state is held here, so a value
 * passed to an inert setter is gone at once and the matching getter still gives the caller's
 * default.
 */
#include "core/player_prefz.h"

#include "engine/platform/persistence.h"

namespace game {

// The default is turned into 1 or 0 first, so a missing key compares like a stored one. A stored
// number other than 1, such as 2, reads as false even when defaultValue is true.
bool PlayerPrefz::GetBool(std::string_view key, bool defaultValue) {
  return engine::plainPrefs().getInt(key, defaultValue ? 1 : 0) == 1;
}

void PlayerPrefz::SetBool(std::string_view key, bool value) { engine::plainPrefs().setInt(key, value ? 1 : 0); }

// Does not look at the key, so a true answer does not show that a value was ever stored.
bool PlayerPrefz::HasKey(std::string_view) { return true; }
int PlayerPrefz::GetInt(std::string_view, int defaultValue) { return defaultValue; }
float PlayerPrefz::GetFloat(std::string_view, float defaultValue) { return defaultValue; }
std::string PlayerPrefz::GetString(std::string_view, std::string_view defaultValue) { return std::string(defaultValue); }
void PlayerPrefz::SetInt(std::string_view, int) {}
void PlayerPrefz::SetFloat(std::string_view, float) {}
void PlayerPrefz::SetString(std::string_view, std::string_view) {}
void PlayerPrefz::DeleteKey(std::string_view) {}
void PlayerPrefz::DeleteAll() {}
void PlayerPrefz::Save() {}

bool ObscuredPlayerPrefz::HasKey(std::string_view) { return true; }
int ObscuredPlayerPrefz::GetInt(std::string_view, int defaultValue) { return defaultValue; }
float ObscuredPlayerPrefz::GetFloat(std::string_view, float defaultValue) { return defaultValue; }
std::string ObscuredPlayerPrefz::GetString(std::string_view, std::string_view defaultValue) {
  return std::string(defaultValue);
}
void ObscuredPlayerPrefz::SetInt(std::string_view, int) {}
void ObscuredPlayerPrefz::SetFloat(std::string_view, float) {}
void ObscuredPlayerPrefz::SetString(std::string_view, std::string_view) {}
void ObscuredPlayerPrefz::DeleteKey(std::string_view) {}
void ObscuredPlayerPrefz::DeleteAll() {}
void ObscuredPlayerPrefz::Save() {}

}  // namespace game
