/*
 * Ties names given as text to the C++ types and methods behind them, in two separate tables. The
 * first function fills the registry it is handed, which knows a component by its class name. The
 * second fills a table reached through static calls on UiMethods, where a component name and a
 * method name together lead to a method. Every component name used in the second is also
 * registered in the first. A new component needs an entry in the first, and one in the second for
 * each method the UI should call by name.
 */
#include "meta/meta_components.h"

#include <string>

#include "engine/data/component_registry.h"
#include "engine/scene/log.h"
#include "engine/ui/ui_methods.h"
#include "meta/achievements.h"
#include "meta/ads.h"
#include "meta/chat.h"
#include "meta/choose_level.h"
#include "meta/coins.h"
#include "meta/consent.h"
#include "meta/custom_krasue.h"
#include "meta/custom_krasue_audio.h"
#include "meta/debug_time.h"
#include "meta/game_over.h"
#include "meta/game_settings.h"
#include "meta/level_scroll.h"
#include "meta/loading.h"
#include "meta/menu_links.h"
#include "meta/menu_windows.h"
#include "meta/social_google.h"
#include "meta/options.h"
#include "level/sound_slider.h"
#include "meta/menu_coins_label.h"
#include "meta/post_game_ad.h"
#include "meta/progress_bar.h"
#include "meta/rewarded_ads.h"
#include "meta/score.h"
#include "meta/services_window.h"
#include "meta/share.h"
#include "meta/social.h"
#include "meta/store.h"
#include "meta/streak.h"
#include "meta/tutorial.h"
#include "meta/typewriter.h"

namespace game {

// Each text is the class name without the game namespace. The compiler checks the type between the
// angle brackets but not the text, so a slip in the text still builds and the component is then
// known under the wrong name. The type must be declared before it can be listed, hence the long
// row of includes above.
void registerMetaComponents(engine::ComponentRegistry& registry) {
  registry.add<GameSettings>("GameSettings");
  registry.add<GameManager>("GameManager");
  registry.add<CoinsManager>("CoinsManager");
  registry.add<CustomKrasue>("CustomKrasue");
  registry.add<CustomKrasueAudio>("CustomKrasueAudio");
  registry.add<StoreManager>("StoreManager");
  registry.add<StoreButtonBuyWithCoins>("StoreButtonBuyWithCoins");
  registry.add<MenuTotalCoinsLabel>("MenuTotalCoinsLabel");
  registry.add<StoreEntryPrice>("StoreEntryPrice");
  registry.add<ChooseLevelManager>("ChooseLevelManager");
  registry.add<SetDifficulty>("SetDifficulty");
  registry.add<PlayButton>("PlayButton");
  registry.add<LevelScrollView>("LevelScrollView");
  registry.add<LevelScrollInit>("LevelScrollInit");
  registry.add<LevelScrollViewCell>("LevelScrollViewCell");
  // These five are the components of meta/loading.h. LoadMenu here is a component, while the
  // "LoadMenu" bound further down is a method of ChatOutro; the two names don't clash, because one
  // is a component name and the other a method name under a different component.
  registry.add<LoadingScene>("LoadingScene");
  registry.add<TipsManager>("TipsManager");
  registry.add<LoadMenu>("LoadMenu");
  registry.add<LoadScene>("LoadScene");
  registry.add<LoadQuitScene>("LoadQuitScene");
  registry.add<PostGameAd>("PostGameAd");
  registry.add<Score>("Score");
  registry.add<ScoreDetails>("ScoreDetails");
  registry.add<GameOverButtons>("GameOverButtons");
  registry.add<ProgressBar>("ProgressBar");
  registry.add<RewardedAdsManager>("RewardedAdsManager");
  registry.add<StreakManager>("StreakManager");
  registry.add<AchievementsInGame>("AchievementsInGame");
  registry.add<AchievementsWin>("AchievementsWin");
  registry.add<TimeCheating>("TimeCheating");
  registry.add<GlobalTimer>("GlobalTimer");
  registry.add<WebTimeCache>("WebTimeCache");
  // The names carry no namespace, so short ones such as "Timer" and "Test" occupy that plain name
  // in the whole registry. A component added elsewhere needs a text different from all of these,
  // even if its class lives in another namespace.
  registry.add<Timer>("Timer");
  registry.add<Test>("Test");
  registry.add<Social>("Social");
  registry.add<SocialGUI>("SocialGUI");
  registry.add<SocialIOS>("SocialIOS");
  registry.add<SavedGames>("SavedGames");
  registry.add<Share>("Share");
  registry.add<GameServicesWindow>("GameServicesWindow");
  // Two different components with easily confused names. The field LoadingScene::AdsManager refers
  // to an object that carries an AdsInitializer, not to the AdsManager type registered on the next
  // line, and the ad methods bound for the UI below belong to AdsInitializer as well.
  registry.add<AdsInitializer>("AdsInitializer");
  registry.add<AdsManager>("AdsManager");
  registry.add<Chat>("Chat");
  registry.add<ChatOutro>("ChatOutro");
  registry.add<TypewriterText>("TypewriterText");
  registry.add<MenuContentWindow>("MenuContentWindow");
  registry.add<HouseAd>("HouseAd");
  registry.add<SocialGoogle>("SocialGoogle");
  registry.add<OptionsBrightness>("OptionsBrightness");
  registry.add<OptionsDynamicJoystick>("OptionsDynamicJoystick");
  registry.add<OptionsMusic>("OptionsMusic");
  registry.add<OptionsSensitivity>("OptionsSensitivity");
  registry.add<OptionsSounds>("OptionsSounds");
  registry.add<SoundSliderMusic>("SoundSliderMusic");
  registry.add<SliderMusic>("SliderMusic");
  registry.add<SoundRandom>("SoundRandom");
  // FrameRate, FPSRate and FrameR are three separate types, so the text has to be exact to get the
  // right one. Of the three, only FrameRate has methods bound below.
  registry.add<FrameRate>("FrameRate");
  registry.add<FPSRate>("FPSRate");
  registry.add<FrameR>("FrameR");
  registry.add<ImageTransparet>("ImageTransparet");
  registry.add<ClicSound>("ClicSound");
  registry.add<WakeLock>("WakeLock");
  registry.add<GDPRConsent>("GDPRConsent");
  registry.add<GDPRUrls>("GDPRUrls");
  registry.add<Restart>("Restart");
  registry.add<TutorialManager>("TutorialManager");
  registry.add<TutorialInteractionCollider>("TutorialInteractionCollider");
  registry.add<TutorialTapIcon>("TutorialTapIcon");
  // The components of meta/menu_links.h. Credits, WhatsNewLog and UIPositionRelativeTo work from
  // onStart() and so need no entry among the UI methods. UrlStrings from the same header isn't
  // listed because it doesn't derive from Component.
  registry.add<Credits>("Credits");
  registry.add<WhatsNewLog>("WhatsNewLog");
  registry.add<FacebookFanpageLink>("FacebookFanpageLink");
  registry.add<Vk>("Vk");
  registry.add<PrivacyPolicy>("PrivacyPolicy");
  registry.add<UIPositionRelativeTo>("UIPositionRelativeTo");
}

// Takes no registry: the entries go into a table shared through UiMethods. The key is the pair of
// component name and method name, so the same method name may appear under several components. The
// member pointer is checked by the compiler and the two texts are not: renaming a method breaks
// the build here, while changing a text only changes the name by which the method is found.
void registerMetaUiMethods() {
  using engine::UiMethods;

  // MenuContentWindow has a method of the same name, bound further down. That one raises
  // isWindowOpen, calls this one, refreshes the store's purchases and reports "Menu - Play"; a
  // button bound directly to this entry does none of that extra work.
  UiMethods::add<ChooseLevelManager>("ChooseLevelManager", "ShowChooseLevel", &ChooseLevelManager::ShowChooseLevel);
  UiMethods::add<ChooseLevelManager>("ChooseLevelManager", "SetDifficulty", &ChooseLevelManager::SetDifficulty);
  UiMethods::add<ChooseLevelManager>("ChooseLevelManager", "SetMode", &ChooseLevelManager::SetMode);
  UiMethods::add<ChooseLevelManager>("ChooseLevelManager", "SetLevel", &ChooseLevelManager::SetLevel);
  UiMethods::add<ChooseLevelManager>("ChooseLevelManager", "SetEnemy", &ChooseLevelManager::SetEnemy);
  UiMethods::add<ChooseLevelManager>("ChooseLevelManager", "Play", &ChooseLevelManager::Play);
  UiMethods::add<ChooseLevelManager>("ChooseLevelManager", "OpenStore", &ChooseLevelManager::OpenStore);
  // "SetDifficulty" is a component here and a method of ChooseLevelManager a few lines up. The
  // order of the two texts tells them apart: component first, then method.
  UiMethods::add<SetDifficulty>("SetDifficulty", "ChangeDifficulty", &SetDifficulty::ChangeDifficulty);
  UiMethods::add<PlayButton>("PlayButton", "ChooseLevel", &PlayButton::ChooseLevel);
  UiMethods::add<PlayButton>("PlayButton", "Cancel", &PlayButton::Cancel);

  // OpenStore with no argument, or with the page to open on.
  UiMethods::addWithValue("StoreManager", "OpenStore", [](engine::Component& c, const engine::UiValue& v) {
    // The cast isn't checked at run time. It relies on the entry's component name, "StoreManager",
    // matching the type in the cast, so the two must be changed together.
    auto& store = static_cast<StoreManager&>(c);
    // A member pointer stands for one fixed signature, so the choice between the two calls is made
    // here from the value. A value holding the int 2 calls OpenStore(2). When the value holds
    // anything other than an int, get_if gives null and the call without a page is made; a number
    // held as another type is not converted.
    if (auto* page = std::get_if<int>(&v)) store.OpenStore(*page);
    else store.OpenStore();
  });
  UiMethods::add<StoreManager>("StoreManager", "OpenStoreDog", &StoreManager::OpenStoreDog);
  UiMethods::add<StoreManager>("StoreManager", "OpenStoreCharlie", &StoreManager::OpenStoreCharlie);
  UiMethods::add<StoreManager>("StoreManager", "OpenStoreHospital", &StoreManager::OpenStoreHospital);
  UiMethods::add<StoreManager>("StoreManager", "OpenStoreEndless", &StoreManager::OpenStoreEndless);
  UiMethods::add<StoreManager>("StoreManager", "OpenStoreTrickOrTreat", &StoreManager::OpenStoreTrickOrTreat);
  UiMethods::add<StoreManager>("StoreManager", "OpenStoreDoubleEnemy", &StoreManager::OpenStoreDoubleEnemy);
  UiMethods::add<StoreManager>("StoreManager", "CloseStore", &StoreManager::CloseStore);
  UiMethods::add<StoreManager>("StoreManager", "BuyWithCoins", &StoreManager::BuyWithCoins);
  // From here to buyid the texts repeat the method names letter for letter, including the spelling
  // of DoSomthingNew1 to DoSomthingNew7. Whoever refers to a method by text must use the same
  // spelling.
  UiMethods::add<StoreManager>("StoreManager", "map", &StoreManager::map);
  UiMethods::add<StoreManager>("StoreManager", "forest", &StoreManager::forest);
  UiMethods::add<StoreManager>("StoreManager", "snow", &StoreManager::snow);
  UiMethods::add<StoreManager>("StoreManager", "hv2", &StoreManager::hv2);
  UiMethods::add<StoreManager>("StoreManager", "enemywitch", &StoreManager::enemywitch);
  UiMethods::add<StoreManager>("StoreManager", "enemyscelton", &StoreManager::enemyscelton);
  UiMethods::add<StoreManager>("StoreManager", "enemyscor", &StoreManager::enemyscor);
  UiMethods::add<StoreManager>("StoreManager", "demon", &StoreManager::demon);
  UiMethods::add<StoreManager>("StoreManager", "rat", &StoreManager::rat);
  UiMethods::add<StoreManager>("StoreManager", "freak", &StoreManager::freak);
  UiMethods::add<StoreManager>("StoreManager", "varnel", &StoreManager::varnel);
  UiMethods::add<StoreManager>("StoreManager", "ghost", &StoreManager::ghost);
  UiMethods::add<StoreManager>("StoreManager", "s1", &StoreManager::s1);
  UiMethods::add<StoreManager>("StoreManager", "s2", &StoreManager::s2);
  UiMethods::add<StoreManager>("StoreManager", "school", &StoreManager::school);
  UiMethods::add<StoreManager>("StoreManager", "noads", &StoreManager::noads);
  UiMethods::add<StoreManager>("StoreManager", "DoSomthingNew1", &StoreManager::DoSomthingNew1);
  UiMethods::add<StoreManager>("StoreManager", "DoSomthingNew2", &StoreManager::DoSomthingNew2);
  UiMethods::add<StoreManager>("StoreManager", "DoSomthingNew3", &StoreManager::DoSomthingNew3);
  UiMethods::add<StoreManager>("StoreManager", "DoSomthingNew4", &StoreManager::DoSomthingNew4);
  UiMethods::add<StoreManager>("StoreManager", "DoSomthingNew5", &StoreManager::DoSomthingNew5);
  UiMethods::add<StoreManager>("StoreManager", "DoSomthingNew6", &StoreManager::DoSomthingNew6);
  UiMethods::add<StoreManager>("StoreManager", "DoSomthingNew7", &StoreManager::DoSomthingNew7);
  UiMethods::add<StoreManager>("StoreManager", "error", &StoreManager::error);
  UiMethods::add<StoreManager>("StoreManager", "loadtest", &StoreManager::loadtest);
  UiMethods::add<StoreManager>("StoreManager", "buyid", &StoreManager::buyid);

  // The one method of LoadingScene that is bound. DeactivateAll and UpdateLabel are public too but
  // have no entry, and the routines are private, so a member pointer to them couldn't be taken
  // here.
  UiMethods::add<LoadingScene>("LoadingScene", "ClickToContinue", &LoadingScene::ClickToContinue);
  // Load takes no argument; the scene name is a field of the component. Buttons leading to
  // different scenes therefore each need a LoadScene with its own sceneName.
  UiMethods::add<LoadScene>("LoadScene", "Load", &LoadScene::Load);
  UiMethods::add<LoadQuitScene>("LoadQuitScene", "Quit", &LoadQuitScene::Quit);
  UiMethods::add<PostGameAd>("PostGameAd", "ShowHouseAds", &PostGameAd::ShowHouseAds);
  UiMethods::add<PostGameAd>("PostGameAd", "CloseHouseAd", &PostGameAd::CloseHouseAd);

  // Score and GameOverButtons both offer PlayAgain, BackToMenu and GoToStore. They are bound
  // separately, so a change to one entry leaves the other as it was.
  UiMethods::add<Score>("Score", "PlayAgain", &Score::PlayAgain);
  UiMethods::add<Score>("Score", "BackToMenu", &Score::BackToMenu);
  UiMethods::add<Score>("Score", "GoToStore", &Score::GoToStore);
  UiMethods::add<Score>("Score", "ContinueToHospital", &Score::ContinueToHospital);
  UiMethods::add<Score>("Score", "WatchAVideo", &Score::WatchAVideo);
  UiMethods::add<StreakManager>("StreakManager", "OpenWindow", &StreakManager::OpenWindow);
  UiMethods::add<StreakManager>("StreakManager", "CloseWindow", &StreakManager::CloseWindow);
  UiMethods::add<SocialGUI>("SocialGUI", "OptIn", &SocialGUI::OptIn);
  UiMethods::add<SocialIOS>("SocialIOS", "ShowAchievements", &SocialIOS::ShowAchievements);
  UiMethods::add<SocialIOS>("SocialIOS", "ShowLeaderboards", &SocialIOS::ShowLeaderboards);
  UiMethods::add<Share>("Share", "ShareResult", &Share::ShareResult);
  // The same two method names are bound for SocialIOS just above; the component name decides which
  // class receives the call.
  UiMethods::add<GameServicesWindow>("GameServicesWindow", "ShowAchievements", &GameServicesWindow::ShowAchievements);
  UiMethods::add<GameServicesWindow>("GameServicesWindow", "ShowLeaderboards", &GameServicesWindow::ShowLeaderboards);
  UiMethods::add<GameServicesWindow>("GameServicesWindow", "Close", &GameServicesWindow::Close);
  UiMethods::add<RewardedAdsManager>("RewardedAdsManager", "ShowRewardedVideo", &RewardedAdsManager::ShowRewardedVideo);
  // MenuContentWindow::ShowCoins also calls this method, after closing the other windows and
  // showing the coins window. Called through this entry it runs without those steps.
  UiMethods::add<RewardedAdsManager>("RewardedAdsManager", "ShowRewardedAdsWindow", &RewardedAdsManager::ShowRewardedAdsWindow);
  UiMethods::add<GameOverButtons>("GameOverButtons", "PlayAgain", &GameOverButtons::PlayAgain);
  UiMethods::add<GameOverButtons>("GameOverButtons", "BackToMenu", &GameOverButtons::BackToMenu);
  UiMethods::add<GameOverButtons>("GameOverButtons", "GoToStore", &GameOverButtons::GoToStore);

  UiMethods::add<AdsInitializer>("AdsInitializer", "chose", &AdsInitializer::chose);
  UiMethods::add<AdsInitializer>("AdsInitializer", "ShowAdvideo", &AdsInitializer::ShowAdvideo);
  UiMethods::add<AdsInitializer>("AdsInitializer", "ShowAd", &AdsInitializer::ShowAd);
  UiMethods::add<AdsInitializer>("AdsInitializer", "LoadAd", &AdsInitializer::LoadAd);
  UiMethods::add<AdsInitializer>("AdsInitializer", "LoadAdvideo", &AdsInitializer::LoadAdvideo);

  UiMethods::add<Chat>("Chat", "Loading", &Chat::Loading);
  UiMethods::add<CustomKrasue>("CustomKrasue", "Play", &CustomKrasue::Play);
  UiMethods::add<CustomKrasueAudio>("CustomKrasueAudio", "RecordVoice", &CustomKrasueAudio::RecordVoice);
  UiMethods::add<CustomKrasueAudio>("CustomKrasueAudio", "ToggleSound", &CustomKrasueAudio::ToggleSound);
  UiMethods::add<ChatOutro>("ChatOutro", "LoadMenu", &ChatOutro::LoadMenu);
  UiMethods::add<TypewriterText>("TypewriterText", "Finish", &TypewriterText::Finish);

  using W = MenuContentWindow;
  // The first entry spells out std::pair so that the compiler can deduce the element type: a const
  // char* and a pointer to a MenuContentWindow method that takes nothing and returns nothing. The
  // bare braces after it are converted to that type, so a method with a parameter or a result
  // can't join this list and needs an add call of its own. The private CloseTransientWindows isn't
  // in it; it runs only on loss of focus and on pause.
  for (auto [name, fn] : {std::pair{"ShowChooseLevel", &W::ShowChooseLevel}, {"ShowStore", &W::ShowStore},
                          {"hidestorenew", &W::hidestorenew}, {"ShowOptions", &W::ShowOptions},
                          {"ShowWhatsNew", &W::ShowWhatsNew}, {"ShowCoins", &W::ShowCoins},
                          {"ShowQuitConfirmation", &W::ShowQuitConfirmation}, {"ShowSocial", &W::ShowSocial},
                          {"ShowStreak", &W::ShowStreak}, {"ShowCustomKrasue", &W::ShowCustomKrasue},
                          {"ShowOpenW", &W::ShowOpenW}, {"CloseAllWindows", &W::CloseAllWindows}})
    UiMethods::add<W>("MenuContentWindow", name, fn);
  UiMethods::add<HouseAd>("HouseAd", "OpenVk", &HouseAd::OpenVk);
  UiMethods::add<SocialGoogle>("SocialGoogle", "LOADOPENW", &SocialGoogle::LOADOPENW);

  UiMethods::add<FrameRate>("FrameRate", "changenum", &FrameRate::changenum);
  // The text keeps the method's own spelling, as do "restartttt" and "delele" below. Changing only
  // the text would still build, but a caller using the present spelling would no longer find the
  // method.
  UiMethods::add<FrameRate>("FrameRate", "Qualty", &FrameRate::Qualty);
  UiMethods::add<FrameRate>("FrameRate", "changeframes", &FrameRate::changeframes);
  UiMethods::add<ClicSound>("ClicSound", "Play", &ClicSound::Play);
  UiMethods::add<GDPRUrls>("GDPRUrls", "LimitDataTracking", &GDPRUrls::LimitDataTracking);
  UiMethods::add<GDPRConsent>("GDPRConsent", "GDPRAdsAgreeOrDisagree", &GDPRConsent::GDPRAdsAgreeOrDisagree);
  UiMethods::add<GDPRConsent>("GDPRConsent", "ShowWebPrivacyPolicy", &GDPRConsent::ShowWebPrivacyPolicy);
  UiMethods::add<Restart>("Restart", "LoadNextScene", &Restart::LoadNextScene);
  UiMethods::add<Restart>("Restart", "restartttt", &Restart::restartttt);
  UiMethods::add<Restart>("Restart", "delele", &Restart::delele);
  UiMethods::add<TutorialManager>("TutorialManager", "CloseTip", &TutorialManager::CloseTip);
  UiMethods::add<TutorialManager>("TutorialManager", "MoveControls", &TutorialManager::MoveControls);
  // Both fan page components name their method OpenFanpage. This one opens the address stored in
  // its own field, while the Vk one below reads its link from the settings, so the component name
  // also decides where the address comes from.
  UiMethods::add<FacebookFanpageLink>("FacebookFanpageLink", "OpenFanpage", &FacebookFanpageLink::OpenFanpage);
  UiMethods::add<Vk>("Vk", "OpenFanpage", &Vk::OpenFanpage);
  UiMethods::add<PrivacyPolicy>("PrivacyPolicy", "OpenPrivacyPolicy", &PrivacyPolicy::OpenPrivacyPolicy);
}

}  // namespace game
