/*
 * Ties names stored as text in scene data to the C++ classes and member functions of the
 * progression screens. One function gives the component registry a class for each name, so that a
 * component placed in a scene can be created. The other gives the UI method table a member
 * function for each pair of class name and method name, so that a button can call it. The two fill
 * separate tables, so a component with a button operation needs an entry in both.
 */
#include "additions/additions_components.h"

#include "additions/best_times.h"
#include "additions/car_rewards.h"
#include "additions/elevator.h"
#include "additions/level_clock.h"
#include "additions/seats.h"
#include "additions/small_components.h"
#include "additions/character_select.h"
#include "additions/gem_wallet.h"
#include "additions/level_map.h"
#include "additions/level_music.h"
#include "additions/level_view.h"
#include "additions/object_bundles.h"
#include "additions/remote_config.h"
#include "additions/scene_bundles.h"
#include "additions/version_message.h"
#include "additions/skulls.h"
#include "additions/tasks_panel.h"
#include "engine/data/component_registry.h"
#include "engine/ui/ui_methods.h"

namespace game {

// The template argument picks the C++ type and the string is the name scene files use for it. The
// compiler checks the first but not the second, so a misspelt string still builds, and renaming a
// class must leave its string alone unless the scenes change too. The odd spellings are part of
// those names.
void registerAdditionsComponents(engine::ComponentRegistry& registry) {
  registry.add<Store>("Store");
  registry.add<itembuy>("itembuy");
  registry.add<AllLevel>("AllLevel");
  registry.add<LevelView>("LevelView");
  registry.add<Newscore>("Newscore");
  registry.add<Randomskull>("Randomskull");
  registry.add<Takeskull>("Takeskull");
  registry.add<newSkull>("newSkull");
  registry.add<Newskull2>("Newskull2");
  registry.add<Achievements2023>("Achievements2023");
  registry.add<PlaceOld>("PlaceOld");
  registry.add<Takeit>("Takeit");
  // Although third is a CustomSingleton, it is marked as placed in the scene, so it needs an entry
  // here like the rest.
  registry.add<third>("third");
  registry.add<newLevel>("newLevel");
  registry.add<Elevator>("Elevator");
  // da and sa are components of their own, each holding a reference to an Elevator and passing its
  // presses on, so the Elevator entry does not cover them.
  registry.add<da>("da");
  registry.add<sa>("sa");
  registry.add<sit>("sit");
  registry.add<EsDigitalClockSystem>("EsDigitalClockSystem");
  registry.add<MainMashine>("MainMashine");
  registry.add<Mashine>("Mashine");
  registry.add<Messegaee>("Messegaee");
  registry.add<HIDe>("HIDe");
  registry.add<HandToturial>("HandToturial");
  registry.add<DisAfter>("DisAfter");
  registry.add<deletebolt>("deletebolt");
  registry.add<deleteLightOnly>("deleteLightOnly");
  registry.add<RotateAnimation>("RotateAnimation");
  registry.add<RandRotation_Anim>("RandRotation_Anim");
  registry.add<RandRotation_Anim_invert>("RandRotation_Anim_invert");
  registry.add<NewMatrial>("NewMatrial");
  registry.add<Offset_Anim>("Offset_Anim");
  registry.add<BrightnessNew>("BrightnessNew");
  registry.add<AnimLoad>("AnimLoad");
  registry.add<PreventFromStopMoving>("PreventFromStopMoving");
  registry.add<newlevelsunlock>("newlevelsunlock");
  registry.add<MapClick>("MapClick");
  registry.add<NewMenu>("NewMenu");
  registry.add<RemoteLinksReader>("RemoteLinksReader");
  registry.add<PromoCodeReader>("PromoCodeReader");
  registry.add<HexScript>("HexScript");
  registry.add<ApplicationVersioon>("ApplicationVersioon");
  registry.add<NewmenuLoad>("NewmenuLoad");
  registry.add<AssetBundleSceneLoader2>("AssetBundleSceneLoader2");
  registry.add<LoadNew>("LoadNew");
  registry.add<playGameScript>("playGameScript");
  registry.add<loader>("loader");
  registry.add<LoadVideo>("LoadVideo");
  // The class lives in the nested namespace remote, but its scene name leaves the namespace out.
  // The method table uses the same short name.
  registry.add<remote::test>("test");
  registry.add<LoadAssestBundle>("LoadAssestBundle");
}

// The first string has to equal the name given to the component registry, and the second is the
// method name a button refers to. Components driven by their own start, update or press handlers,
// such as Newscore, newlevelsunlock, da and sa, have no entry.
void registerAdditionsUiMethods() {
  using engine::UiMethods;
  UiMethods::add<Store>("Store", "open", &Store::open);
  UiMethods::add<Store>("Store", "Package", &Store::Package);
  UiMethods::add<itembuy>("itembuy", "trytobuy", &itembuy::trytobuy);
  // Two classes offer a method of this name; the class string keeps the entries apart, as it does
  // for open, testonly, ClearCacheExample and playGamePressed.
  UiMethods::add<newSkull>("newSkull", "buywithskull", &newSkull::buywithskull);
  UiMethods::add<Newskull2>("Newskull2", "buywithskull", &Newskull2::buywithskull);
  UiMethods::add<Newskull2>("Newskull2", "justtest", &Newskull2::justtest);
  UiMethods::add<Newskull2>("Newskull2", "alllevel", &Newskull2::alllevel);
  UiMethods::add<Achievements2023>("Achievements2023", "open", &Achievements2023::open);
  UiMethods::add<Achievements2023>("Achievements2023", "CLOSE", &Achievements2023::CLOSE);
  UiMethods::add<Achievements2023>("Achievements2023", "collectted", &Achievements2023::collectted);
  UiMethods::add<Achievements2023>("Achievements2023", "pressWin", &Achievements2023::pressWin);
  UiMethods::add<Achievements2023>("Achievements2023", "money", &Achievements2023::money);
  UiMethods::add<third>("third", "click", &third::click);
  // click2 takes an int, the step through the characters, while click takes nothing; the same add
  // call accepts both kinds of member pointer.
  UiMethods::add<third>("third", "click2", &third::click2);
  UiMethods::add<newLevel>("newLevel", "Play", &newLevel::Play);
  UiMethods::add<newLevel>("newLevel", "nullme", &newLevel::nullme);
  UiMethods::add<newLevel>("newLevel", "OPauseON", &newLevel::OPauseON);
  UiMethods::add<newLevel>("newLevel", "OPauseOFF", &newLevel::OPauseOFF);
  UiMethods::add<NewMenu>("NewMenu", "change", &NewMenu::change);
  UiMethods::add<NewMenu>("NewMenu", "back", &NewMenu::back);
  UiMethods::add<PromoCodeReader>("PromoCodeReader", "code", &PromoCodeReader::code);
  UiMethods::add<PromoCodeReader>("PromoCodeReader", "open", &PromoCodeReader::open);
  // These are eight separate methods, the bare name and the suffixes 1 to 7, so each needs its own
  // line; a further one would need both a method and an entry.
  UiMethods::add<PromoCodeReader>("PromoCodeReader", "updatelnk", &PromoCodeReader::updatelnk);
  UiMethods::add<PromoCodeReader>("PromoCodeReader", "updatelnk1", &PromoCodeReader::updatelnk1);
  UiMethods::add<PromoCodeReader>("PromoCodeReader", "updatelnk2", &PromoCodeReader::updatelnk2);
  UiMethods::add<PromoCodeReader>("PromoCodeReader", "updatelnk3", &PromoCodeReader::updatelnk3);
  UiMethods::add<PromoCodeReader>("PromoCodeReader", "updatelnk4", &PromoCodeReader::updatelnk4);
  UiMethods::add<PromoCodeReader>("PromoCodeReader", "updatelnk5", &PromoCodeReader::updatelnk5);
  UiMethods::add<PromoCodeReader>("PromoCodeReader", "updatelnk6", &PromoCodeReader::updatelnk6);
  UiMethods::add<PromoCodeReader>("PromoCodeReader", "updatelnk7", &PromoCodeReader::updatelnk7);
  UiMethods::add<HexScript>("HexScript", "CallDisplay", &HexScript::CallDisplay);
  UiMethods::add<HexScript>("HexScript", "OpenToUpdate", &HexScript::OpenToUpdate);
  UiMethods::add<NewmenuLoad>("NewmenuLoad", "testonly", &NewmenuLoad::testonly);
  UiMethods::add<NewmenuLoad>("NewmenuLoad", "ClearCacheExample", &NewmenuLoad::ClearCacheExample);
  UiMethods::add<AssetBundleSceneLoader2>("AssetBundleSceneLoader2", "testonly", &AssetBundleSceneLoader2::testonly);
  UiMethods::add<AssetBundleSceneLoader2>("AssetBundleSceneLoader2", "ClearCacheExample", &AssetBundleSceneLoader2::ClearCacheExample);
  UiMethods::add<LoadVideo>("LoadVideo", "testonly", &LoadVideo::testonly);
  UiMethods::add<LoadVideo>("LoadVideo", "ClearCacheExample", &LoadVideo::ClearCacheExample);
  UiMethods::add<LoadNew>("LoadNew", "playGamePressed", &LoadNew::playGamePressed);
  UiMethods::add<playGameScript>("playGameScript", "playGamePressed", &playGameScript::playGamePressed);
  UiMethods::add<remote::test>("test", "testf", &remote::test::testf);
}

}  // namespace game
