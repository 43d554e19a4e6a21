#pragma once
// EncryptedValuesManager: loads the unlocks kept in the obscured preference store into GameState
// when its scene starts, and records new unlocks (GameState flag set, obscured int 1 stored).
// Unlocks only grow: nothing sets a flag back or deletes a key.
//
// Obscured keys (int 1 = set, default 0 unless stated):
//   "NEXT_VIDEO" (string, "")  -> GameState::nextVideoDate
//   "ENEMY_CHARLIE" charlieUnlocked, "HOSPITAL_LEVEL" hospitalUnlocked, "NOADS" noAds,
//   "MODE_ENDLESS" endlessUnlocked, "MODE_DOUBLE_ENEMY" doubleEnemyUnlocked,
//   "MODE_TRICK_OR_TREAT" trickOrTreatUnlocked, "DOG" dogUnlocked,
//   "Forest" fffffffff (written, never read back),
//   "PLAYING_FIRST_TIME" (default 1, never written) -> GameState::playingFirstTime.
#include <string>

#include "core/custom_singleton.h"

namespace game {

class EncryptedValuesManager : public CustomSingleton<EncryptedValuesManager> {
 public:
  // Loads what GameState does not hold yet (flags already loaded in this process are kept), sets
  // playingFirstTime, then observes PRODUCT_UNLOCKED with UnlockProduct.
  void onStart() override;

  // Records the unlock of a product key: "charlie", "varnels.hospital", "varnels.noads", "endless",
  // "trickortreat", "doubleenemy", "dog". Any other key does nothing.
  void UnlockProduct(const std::string& productKey);

  // One unlock each; the store calls them every frame while the item shows as owned (the argument
  // is ignored). 1 Dog, 2 Charlie, 3 Hospital, 4 Endless, 5 trick-or-treat, 6 double enemy,
  // 7 ad-free, forest the Forest level.
  void DoSomthingNewg1(const std::string& ignored);
  void DoSomthingNewg2(const std::string& ignored);
  void DoSomthingNewg3(const std::string& ignored);
  void DoSomthingNewg4(const std::string& ignored);
  void DoSomthingNewg5(const std::string& ignored);
  void DoSomthingNewg6(const std::string& ignored);
  void DoSomthingNewg7(const std::string& ignored);
  void forest(const std::string& ignored);

  // Stores the next rewarded video's date under obscured "NEXT_VIDEO" (the caller sets
  // GameState::nextVideoDate itself).
  void SetNextVideoDate(const std::string& date);
};

}  // namespace game
