/*
 * Fills two lookup tables that tie strings to C++ code: one from a component name to its class,
 * the other from a component name plus an operation name to a member function. Scene data can then
 * name a behaviour or a button's action as text, without this code knowing the scenes. Both
 * functions are flat lists with no branches and no state of their own. The header of each class is
 * included because a member pointer can be taken only from a complete class.
 */
#include "scenes/scenes_components.h"

#include "engine/data/component_registry.h"
#include "engine/ui/ui_methods.h"
#include "engine/vehicle/driving_hud.h"
#include "scenes/car_props.h"
#include "scenes/cheat_input.h"
#include "scenes/drive_vehicle.h"
#include "scenes/game_control.h"
#include "scenes/game_input.h"
#include "scenes/menu_pages.h"
#include "scenes/open_world_pieces.h"
#include "scenes/open_world_travel.h"
#include "scenes/open_world_weather.h"
#include "scenes/pc_audio.h"
#include "scenes/pc_flow.h"
#include "scenes/quality_settings_menu.h"
#include "scenes/scene_props.h"
#include "scenes/space_base.h"
#include "scenes/space_flight.h"
#include "scenes/suspension.h"
#include "scenes/test_body.h"
#include "scenes/third_person_pieces.h"
#include "scenes/touch_helpers.h"
#include "scenes/town_kit.h"

namespace game {

// A new component that scenes should place needs a line here. Each key repeats its class name
// exactly, including upper and lower case, but nothing ties the two together: the string is plain
// text, so renaming a class in C++ leaves the key as it was. Keep the old key after such a rename,
// or scene data that uses it no longer matches.
void registerScenesComponents(engine::ComponentRegistry& registry) {
  registry.add<GameInput>("GameInput");
  registry.add<InputComponent>("InputComponent");
  registry.add<LoadLevel>("LoadLevel");
  registry.add<GameFinish>("GameFinish");
  registry.add<GameLoading>("GameLoading");
  registry.add<GamePauseMenu>("GamePauseMenu");
  registry.add<ContinueGame>("ContinueGame");
  registry.add<AudioManager>("AudioManager");
  registry.add<ButtonClicks>("ButtonClicks");
  registry.add<PlayerMove>("PlayerMove");
  registry.add<PlayerLook>("PlayerLook");
  registry.add<MenuPages>("MenuPages");
  registry.add<QualitySettingsMenu>("QualitySettingsMenu");
  // The unusual spelling is part of the key, as it is for "carAlaram", "WeaterDis" and
  // "SpaceContrlotNew" below. Correcting the string alone would cut the link to scenes that use
  // it.
  registry.add<ThridPersonInput>("ThridPersonInput");
  registry.add<THC3_ctrl>("THC3_ctrl");
  registry.add<THC1_ctrl>("THC1_ctrl");
  registry.add<cameraMove>("cameraMove");
  registry.add<PlayerController>("PlayerController");
  registry.add<SwitchWeapon>("SwitchWeapon");
  registry.add<spawner>("spawner");
  registry.add<OwnThirdPersonController>("OwnThirdPersonController");
  registry.add<Shootable>("Shootable");
  registry.add<ShipController>("ShipController");
  registry.add<TurretScript>("TurretScript");
  registry.add<WeaponScript>("WeaponScript");
  registry.add<BulletScript>("BulletScript");
  registry.add<Orbit1>("Orbit1");
  // PeriodicSpawner also adds this component to its copies from code. That goes by type and does
  // not use the name given here.
  registry.add<RemoveAfter>("RemoveAfter");
  registry.add<SpaceItem>("SpaceItem");
  registry.add<spaceDoor>("spaceDoor");
  registry.add<TargetManager>("TargetManager");
  registry.add<SpaceContrlotNew>("SpaceContrlotNew");
  registry.add<NewCamFollow>("NewCamFollow");
  // The open world's helpers, its vehicles' suspension and the extra scenes' props.
  registry.add<cheatinput>("cheatinput");
  registry.add<FastTravel>("FastTravel");
  registry.add<SaveLocation>("SaveLocation");
  registry.add<NEWTESTSOLUTION>("NEWTESTSOLUTION");
  registry.add<WeaterDis>("WeaterDis");
  registry.add<BoxDust>("BoxDust");
  registry.add<BlockCar>("BlockCar");
  registry.add<carAlaram>("carAlaram");
  registry.add<CarOpen>("CarOpen");
  registry.add<Cam>("Cam");
  registry.add<SuspensionTraction>("SuspensionTraction");
  registry.add<SuspensionWheelBolide>("SuspensionWheelBolide");
  registry.add<InputHelper>("InputHelper");
  registry.add<setActiveAtStart>("setActiveAtStart");
  registry.add<setActiveOnEntry>("setActiveOnEntry");
  registry.add<setParentOnEntry>("setParentOnEntry");
  registry.add<toggleFloorLights>("toggleFloorLights");
  registry.add<QAParking_Door>("QAParking_Door");
  registry.add<Animation_door>("Animation_door");
  // The key names the class, while each class names its own data in fields(). Here the scene field
  // is "template" but the member is templ, because template is a reserved word in C++.
  registry.add<PeriodicSpawner>("PeriodicSpawner");
  registry.add<Rotate>("Rotate");
  registry.add<ScrollTexture>("ScrollTexture");
  registry.add<ButtonName>("ButtonName");
  registry.add<Ghost>("Ghost");
  registry.add<UIKeys>("UIKeys");
  registry.add<GameControl>("GameControl");
  registry.add<DriveVehicle>("DriveVehicle");
  registry.add<DespawnWhenFar>("DespawnWhenFar");
  registry.add<CopyAnim>("CopyAnim");
  registry.add<ChOpenW>("ChOpenW");
  registry.add<TownCarController>("TownCarController");
  registry.add<TownBikeController>("TownBikeController");
  registry.add<TownOrbitCamera>("TownOrbitCamera");
  registry.add<TownWalkerInput>("TownWalkerInput");
}

// Each entry joins three things that must agree: the class as template argument, the component
// name as text, and a pointer to a member of that class. The compiler checks the pointer but not
// the strings, so a typing error in a string still builds. A public method that is not listed
// here, such as QualitySettingsMenu::Save, gets no entry from this function.
void registerScenesUiMethods() {
  using engine::UiMethods;
  UiMethods::add<GameInput>("GameInput", "ButtonSave", &GameInput::ButtonSave);
  UiMethods::add<GameInput>("GameInput", "ButtonDefault", &GameInput::ButtonDefault);
  UiMethods::add<InputComponent>("InputComponent", "ButtonSetKey", &InputComponent::ButtonSetKey);
  UiMethods::add<LoadLevel>("LoadLevel", "LoadScene", &LoadLevel::LoadScene);
  // "ContinueGame" is an operation of LoadLevel here, but also the name of a component of its own,
  // whose operation is HiddenButton. The component name in the first argument keeps the two apart.
  UiMethods::add<LoadLevel>("LoadLevel", "ContinueGame", &LoadLevel::ContinueGame);
  UiMethods::add<LoadLevel>("LoadLevel", "MainMenu", &LoadLevel::MainMenu);
  UiMethods::add<LoadLevel>("LoadLevel", "ApplicationExitSave", &LoadLevel::ApplicationExitSave);
  UiMethods::add<LoadLevel>("LoadLevel", "ApplicationExit", &LoadLevel::ApplicationExit);
  UiMethods::add<GamePauseMenu>("GamePauseMenu", "ResumeGame", &GamePauseMenu::ResumeGame);
  UiMethods::add<ContinueGame>("ContinueGame", "HiddenButton", &ContinueGame::HiddenButton);
  UiMethods::add<AudioManager>("AudioManager", "SetMusicVolume", &AudioManager::SetMusicVolume);
  UiMethods::add<AudioManager>("AudioManager", "SetSfxVolume", &AudioManager::SetSfxVolume);
  UiMethods::add<PlayerLook>("PlayerLook", "LockCursor", &PlayerLook::LockCursor);
  UiMethods::add<MenuPages>("MenuPages", "ShowPage", &MenuPages::ShowPage);
  UiMethods::add<PlayerController>("PlayerController", "SetArsenal", &PlayerController::SetArsenal);
  UiMethods::add<QualitySettingsMenu>("QualitySettingsMenu", "ApplySettings", &QualitySettingsMenu::ApplySettings);
  UiMethods::add<QualitySettingsMenu>("QualitySettingsMenu", "PresetsSettings", &QualitySettingsMenu::PresetsSettings);
  UiMethods::add<QualitySettingsMenu>("QualitySettingsMenu", "ApplyPresets", &QualitySettingsMenu::ApplyPresets);
  UiMethods::add<ShipController>("ShipController", "OnChange", &ShipController::OnChange);
  UiMethods::add<ShipController>("ShipController", "OnChange2", &ShipController::OnChange2);
  // The eight Ghost entries take no argument: each method fixes its own state name and passes it
  // to the private PlayAll.
  UiMethods::add<Ghost>("Ghost", "Idle", &Ghost::Idle);
  UiMethods::add<Ghost>("Ghost", "Hitanim", &Ghost::Hitanim);
  UiMethods::add<Ghost>("Ghost", "Lookrightanim", &Ghost::Lookrightanim);
  UiMethods::add<Ghost>("Ghost", "Lookleftanim", &Ghost::Lookleftanim);
  UiMethods::add<Ghost>("Ghost", "Rotateleft", &Ghost::Rotateleft);
  UiMethods::add<Ghost>("Ghost", "Rotateright", &Ghost::Rotateright);
  UiMethods::add<Ghost>("Ghost", "attack", &Ghost::attack);
  // The operation name and the animator state are separate strings: "wierd" plays the state
  // "Weird", and "Rotateleft" plays "RoatetLeft". Changing one does not change the other.
  UiMethods::add<Ghost>("Ghost", "wierd", &Ghost::wierd);
  // Takes the index of the text to refresh, and changename itself handles an index out of range.
  UiMethods::add<ButtonName>("ButtonName", "changename", &ButtonName::changename);
  UiMethods::add<SaveLocation>("SaveLocation", "SendMe", &SaveLocation::SendMe);
  UiMethods::add<GameControl>("GameControl", "VehicleAccelForward", &GameControl::VehicleAccelForward);
  UiMethods::add<GameControl>("GameControl", "VehicleAccelBack", &GameControl::VehicleAccelBack);
  UiMethods::add<GameControl>("GameControl", "VehicleSteer", &GameControl::VehicleSteer);
  UiMethods::add<GameControl>("GameControl", "VehicleHandBrake", &GameControl::VehicleHandBrake);
  UiMethods::add<GameControl>("GameControl", "VehicleShift", &GameControl::VehicleShift);
  UiMethods::add<GameControl>("GameControl", "Jumping", &GameControl::Jumping);
  UiMethods::add<GameControl>("GameControl", "GetInVehicle", &GameControl::GetInVehicle);
  UiMethods::add<GameControl>("GameControl", "GetOutVehicle", &GameControl::GetOutVehicle);
  UiMethods::add<GameControl>("GameControl", "GetOutVehicle2", &GameControl::GetOutVehicle2);
  UiMethods::add<GameControl>("GameControl", "CameraSwitch", &GameControl::CameraSwitch);
  // The one entry whose key differs from the method name: "SetBigMap" calls setBigMap.
  UiMethods::add<engine::DrivingHud>("DrivingHud", "SetBigMap", &engine::DrivingHud::setBigMap);
  UiMethods::add<TownOrbitCamera>("TownOrbitCamera", "changefps", &TownOrbitCamera::changefps);
}

}  // namespace game
