/*
 * Keeps the localisation terms in one macro list and expands it into static functions.
 * GAME_LOCALISATION_TERMS calls the macro it is given once per row with an accessor and a term.
 * The struct at the end passes a macro that turns each row into a declaration, and
 * script_localization.cpp passes one that turns it into the body, so a single new row yields both
 * and they cannot drift apart. At run time an accessor hands its term to Get, which asks the
 * localisation service. No text is stored here, so each call looks its term up anew.
 */
#pragma once
// ScriptLocalization: one accessor per localisation term, so game code never spells a term by hand.
// Each returns the current language's text of its term from the localisation service
// (engine/services/localisation.h), fixed for display in right-to-left languages, without parameter
// substitution. The accessor is the term with "-" and "." turned into "_" and a leading "_" when the
// term starts with a digit: "5.4.0" -> _5_4_0(), "TIP-1-Use-map" -> TIP_1_Use_map().
//
// The English texts are in content/terms/terms.csv, one row per term below.
#include <string>
#include <string_view>

namespace game {

// (accessor, term) in declaration order.
#define GAME_LOCALISATION_TERMS(X) \
  X(WinCoinMultiplier, "WinCoinMultiplier") \
  X(Success, "Success") \
  X(CollectedBags, "CollectedBags") \
  X(FindTheExitAndEscape, "FindTheExitAndEscape") \
  X(YouNeedToFindAKey, "YouNeedToFindAKey") \
  X(KeyFound, "KeyFound") \
  X(ThisSawMight, "ThisSawMight") \
  X(chat1, "chat1") \
  X(chat2, "chat2") \
  X(chat3, "chat3") \
  X(chat5, "chat5") \
  X(chat4, "chat4") \
  X(chat6, "chat6") \
  X(chat7, "chat7") \
  X(SafeCodeFound, "SafeCodeFound") \
  X(RewardedVideoUnavailable, "RewardedVideoUnavailable") \
  X(RewardedVideoAvailableIn, "RewardedVideoAvailableIn") \
  X(RewardedVideoAvailableIn2, "RewardedVideoAvailableIn2") \
  X(ErrorVideoDesc, "ErrorVideoDesc") \
  X(ErrorVideoTitle, "ErrorVideoTitle") \
  X(OK, "OK") \
  X(ExitDoorEndless, "ExitDoorEndless") \
  X(QuitCondition, "QuitCondition") \
  X(YouNeedASaw, "YouNeedASaw") \
  X(outro1, "outro1") \
  X(outro2, "outro2") \
  X(outro3, "outro3") \
  X(outro4, "outro4") \
  X(outro5, "outro5") \
  X(outro6, "outro6") \
  X(outro7, "outro7") \
  X(GameServicesPlatformA, "GameServicesPlatformA") \
  X(GameServicesPlatformB, "GameServicesPlatformB") \
  X(LeaderboardsAndAchievementsFeaturesDisabled, "LeaderboardsAndAchievementsFeaturesDisabled") \
  X(Error, "Error") \
  X(GameServicesAndInternetRequired, "GameServicesAndInternetRequired") \
  X(YourScore, "YourScore") \
  X(YourBestScore, "YourBestScore") \
  X(YouEscapedInBestTime, "YouEscapedInBestTime") \
  X(YouEscapedIn, "YouEscapedIn") \
  X(MoneyBags, "MoneyBags") \
  X(SafeLocked, "SafeLocked") \
  X(MoneyBagsToFind, "MoneyBagsToFind") \
  X(YouCanUnlockNewFeatures, "YouCanUnlockNewFeatures") \
  X(PressTheVarnelIconToSEE, "PressTheVarnelIconToSEE") \
  X(PleaseWait, "PleaseWait") \
  X(DifficultyCasual, "DifficultyCasual") \
  X(DifficultyEasy, "DifficultyEasy") \
  X(DifficultyHard, "DifficultyHard") \
  X(DifficultyNightmare, "DifficultyNightmare") \
  X(DifficultyNormal, "DifficultyNormal") \
  X(_5_2_48, "5.2.48") \
  X(_5_2_49, "5.2.49") \
  X(_5_3, "5.3") \
  X(_5_3_12, "5.3.12") \
  X(_5_3_13, "5.3.13") \
  X(_5_3_17, "5.3.17") \
  X(_5_4_0, "5.4.0") \
  X(_5_4_1, "5.4.1") \
  X(_5_5_0, "5.5.0") \
  X(_5_5_28, "5.5.28") \
  X(_5_5_42, "5.5.42") \
  X(_5_6_0, "5.6.0") \
  X(TIP_1_Use_map, "TIP-1-Use-map") \
  X(TIP_2_Difficulty, "TIP-2-Difficulty") \
  X(TIP_3_Store, "TIP-3-Store") \
  X(TIP_4_MoneyBags, "TIP-4-MoneyBags") \
  X(TIP_5_VarnelRunes, "TIP-5-VarnelRunes") \
  X(YouHaveEnough, "YouHaveEnough") \
  X(leftToNextUnlock, "leftToNextUnlock") \
  X(Tip, "Tip") \
  X(OnlyCoinsLeftToUnlock, "OnlyCoinsLeftToUnlock") \
  X(QuitConditionHalloween, "QuitConditionHalloween") \
  X(CollectedTreats, "CollectedTreats") \
  X(PressTheMeatButton, "PressTheMeatButton") \
  X(SandboxVarnel, "SandboxVarnel") \
  X(SandboxModeExit, "SandboxModeExit") \
  X(SandboxTip, "SandboxTip") \
  X(moreLevelsComingSoon, "moreLevelsComingSoon") \
  X(levelNotInThisBuild, "levelNotInThisBuild") \
  X(Standard, "Standard") \
  X(Endless, "Endless") \
  X(PixelMode, "PixelMode") \
  X(outro8, "outro8") \
  X(trickOrTreat, "trickOrTreat") \
  X(Krasue, "Krasue") \
  X(Charlie, "Charlie") \
  X(SandboxMode, "SandboxMode") \
  X(DoubleEnemyModeName, "DoubleEnemyModeName") \
  X(GoodBoy, "GoodBoy") \
  X(KrasueYourself, "KrasueYourself") \
  X(Permission1, "Permission1") \
  X(Permission1b, "Permission1b") \
  X(Permission2b, "Permission2b") \
  X(GameTitle, "GameTitle") \
  X(Graphics, "Graphics") \
  X(Sounds, "Sounds") \
  X(Translation, "Translation") \
  X(Location, "Location") \
  X(Mode, "Mode") \
  X(DifficultyLevel, "DifficultyLevel") \
  X(Mansion, "Mansion") \
  X(Hospital, "Hospital") \
  X(PermissionShare, "PermissionShare") \
  X(safe_code_1, "safe_code_1") \
  X(safe_code_2, "safe_code_2") \
  X(safe_code_3, "safe_code_3") \
  X(safe_code_4, "safe_code_4") \
  X(JournalPillsShort, "JournalPillsShort") \
  X(JournalPotionShort, "JournalPotionShort") \
  X(JournalSafeCodeShort, "JournalSafeCodeShort") \
  X(JournalSuitcaseShort, "JournalSuitcaseShort") \
  X(JournalKeyShort, "JournalKeyShort") \
  X(JournalMansionShort, "JournalMansionShort") \
  X(JournalPills2Short, "JournalPills2Short") \
  X(JournalGlobeShort, "JournalGlobeShort") \
  X(JournalBooksShort, "JournalBooksShort") \
  X(JournalPodiumShort, "JournalPodiumShort") \
  X(JournalDocumentsShort, "JournalDocumentsShort") \
  X(JournalSecretRoomShort, "JournalSecretRoomShort") \
  X(JournalRecordPlayerShort, "JournalRecordPlayerShort") \
  X(Krasue1, "Krasue1") \
  X(Krasue2, "Krasue2") \
  X(Krasue3, "Krasue3") \
  X(Krasue5, "Krasue5") \
  X(Krasue4, "Krasue4") \
  X(Krasue6, "Krasue6") \
  X(Player1, "Player1") \
  X(Player2, "Player2") \
  X(Player3, "Player3") \
  X(Player4, "Player4") \
  X(Player5, "Player5") \
  X(Player6, "Player6") \
  X(JournalSpiritsShort, "JournalSpiritsShort") \
  X(JournalParcelShort, "JournalParcelShort") \
  X(PortraitSketch, "PortraitSketch") \
  X(PortraitChildOlder, "PortraitChildOlder") \
  X(PortraitChildYounger, "PortraitChildYounger") \
  X(PortraitFather, "PortraitFather") \
  X(PortraitMother, "PortraitMother") \
  X(LoadFailed, "LoadFailed") \
  X(NoMicrophone, "NoMicrophone") \
  X(MenuBestTimes, "MenuBestTimes") \
  X(MenuNoBestTimesYet, "MenuNoBestTimesYet")

// Has only static functions and no data, so it is used without an instance:
// ScriptLocalization::OK() gives the same text as Get("OK"). A misspelt accessor does not compile,
// while a misspelt string passed to Get is not noticed until run time, so Get suits terms that are
// chosen or built while the game runs. The text is returned by value: the caller owns its copy,
// and a copy kept across a language change stays in the old language until the accessor is called
// again.
struct ScriptLocalization {
// Uses the accessor alone. The term is still a parameter because each row passes two arguments,
// and the definitions need it. The row X(TIP_3_Store, "TIP-3-Store") becomes static std::string
// TIP_3_Store(); here. An accessor must be a valid identifier and unique in the list, since
// declaring the same member function twice does not compile. The macro is undefined right after
// use because script_localization.cpp defines the same name with a different body.
#define GAME_TERM_ACCESSOR(accessor, term) static std::string accessor();
  // No semicolon follows, as each expanded row brings its own. The list is one logical line joined
  // by backslashes, so every row except the last needs one at its end, and a // comment placed
  // inside the list would swallow all rows after it. The order of the rows decides only the order
  // of the declarations. The list macro itself stays defined, because the .cpp file expands it
  // again after including this header.
  GAME_LOCALISATION_TERMS(GAME_TERM_ACCESSOR)
#undef GAME_TERM_ACCESSOR

  // The current language's text of any term (what every accessor returns for its own).
  static std::string Get(std::string_view term);
};

}  // namespace game
