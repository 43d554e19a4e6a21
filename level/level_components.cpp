/*
 * Ties the names used in scene data to C++ code: layer numbers to layer names, component names to
 * classes, and button operations to member functions. The three functions fill tables in the
 * engine and keep no state of their own. Layers come first, then the types, so that both are known
 * when a scene is read. The atmosphere and journal groups are registered by their own functions,
 * called from here. The templates name the classes directly, so a new component needs its header
 * included here as well as its line below.
 */
#include "level/level_components.h"

#include "core/internet_connection.h"
#include "engine/data/component_registry.h"
#include "engine/scene/layers.h"
#include "engine/ui/ui_methods.h"
#include "level/buttonmap.h"
#include "level/dead_point.h"
#include "level/doors.h"
#include "level/exit_door.h"
#include "level/feedback_label.h"
#include "level/floor_manager.h"
#include "level/furniture.h"
#include "level/interactive_props.h"
#include "level/lesson_break.h"
#include "level/level_interactables.h"
#include "level/portraits.h"
#include "level/potion_effects.h"
#include "level/potions.h"
#include "level/safe.h"
#include "level/interaction.h"
#include "level/money_bags.h"
#include "level/pause_manager.h"
#include "level/player_manager.h"
#include "level/revive_manager.h"
#include "level/journal_window.h"
#include "level/sound_slider.h"
#include "level/space_manger.h"
#include "level/sprint.h"
#include "level/touch_input.h"

namespace game {

// Number and name form a pair that other data relies on. Moving a name to another number changes
// which layer every file using that name refers to, so add new layers on free numbers.
void defineGameLayers() {
  engine::Layers::define(8, "Interactable");
  engine::Layers::define(9, "LocalPlayer");
  engine::Layers::define(10, "Enemy");
  engine::Layers::define(11, "Weapon");
}

// The template argument picks the class and the string is the name a scene file uses for it. The
// compiler does not compare the two, so a misspelt string still builds and shows up only when a
// scene asks for the type. Renaming a class here means deciding whether the string, and the scenes
// that use it, change too.
void registerLevelComponents(engine::ComponentRegistry& registry) {
  registry.add<PlayerManager>("PlayerManager");
  registry.add<MouseManager>("MouseManager");
  registry.add<PlayerStateManager>("PlayerStateManager");
  registry.add<SoundSlider>("SoundSlider");
  // This type also has button operations in registerLevelUiMethods, as do PlayerStateManager,
  // ReviveManager, SprintManager, DeadPoint and SpaceManger. The type name must be the same string
  // in both places.
  registry.add<PauseManager>("PauseManager");
  registry.add<PauseHandler>("PauseHandler");
  registry.add<InteractionManager>("InteractionManager");
  registry.add<InteractableHighlight>("InteractableHighlight");
  registry.add<FloorManager>("FloorManager");
  registry.add<FeedbackLabel>("FeedbackLabel");
  registry.add<MoneyBagsManager>("MoneyBagsManager");
  registry.add<MoneyBag>("MoneyBag");
  registry.add<InGameObjectives>("InGameObjectives");
  registry.add<EndlessModeBagsCounter>("EndlessModeBagsCounter");
  registry.add<ExitDoor>("ExitDoor");
  registry.add<WinDoor>("WinDoor");
  registry.add<camHit>("camHit");
  registry.add<NewRadar>("NewRadar");
  registry.add<DOOREXIT2>("DOOREXIT2");
  registry.add<ReviveManager>("ReviveManager");
  registry.add<TouchInputStatus>("TouchInputStatus");
  registry.add<HandleDynamicJoystickOptionChange>("HandleDynamicJoystickOptionChange");
  registry.add<ResetJoystickPosition>("ResetJoystickPosition");
  registry.add<HudManager>("HudManager");
  registry.add<Potion>("Potion");
  registry.add<PotionEffect>("PotionEffect");
  registry.add<PotionEffectManager>("PotionEffectManager");
  registry.add<Countdown>("Countdown");
  registry.add<PotionEffectButton>("PotionEffectButton");
  registry.add<CloakEffect>("CloakEffect");
  registry.add<DrunkEffect>("DrunkEffect");
  registry.add<LimitedVisionEffect>("LimitedVisionEffect");
  registry.add<MoneyBagsVisionEffect>("MoneyBagsVisionEffect");
  registry.add<ExtraVarnelsEffect>("ExtraVarnelsEffect");
  registry.add<SprintManager>("SprintManager");
  registry.add<SprintEffect>("SprintEffect");
  registry.add<SprintAnimatorHandler>("SprintAnimatorHandler");
  registry.add<DeadPoint>("DeadPoint");
  registry.add<Buttonmap>("Buttonmap");
  // The string follows the class's spelling exactly. Correcting the spelling here alone would part
  // it from the scenes that carry the name.
  registry.add<SpaceManger>("SpaceManger");
  registry.add<Cupboard>("Cupboard");
  registry.add<Cupboard2>("Cupboard2");
  registry.add<Freezer>("Freezer");
  registry.add<Suitcase>("Suitcase");
  registry.add<Drawer>("Drawer");
  registry.add<Door>("Door");
  // Registered for all levels alike. The manager itself checks the scene name when it starts and
  // does nothing outside the School, so no condition is needed here.
  registry.add<LessonBreakManager>("LessonBreakManager");
  registry.add<LessonBreakTimer>("LessonBreakTimer");
  registry.add<DoorDouble>("DoorDouble");
  registry.add<Safe>("Safe");
  registry.add<SafeCode>("SafeCode");
  registry.add<Saw>("Saw");
  registry.add<SecretRoomDoor>("SecretRoomDoor");
  registry.add<Portrait>("Portrait");
  registry.add<PortraitsMinigame>("PortraitsMinigame");
  registry.add<MusicBox>("MusicBox");
  registry.add<Phone>("Phone");
  registry.add<Piano>("Piano");
  registry.add<Printer>("Printer");
  registry.add<Wardrobe>("Wardrobe");
  registry.add<BasementDoor>("BasementDoor");
  registry.add<BasementKey>("BasementKey");
  registry.add<Bathroom>("Bathroom");
  registry.add<Call>("Call");
  registry.add<Candle>("Candle");
  registry.add<JackO>("JackO");
  registry.add<Gramofon>("Gramofon");
  registry.add<RecordPlayer>("RecordPlayer");
  // A new atmosphere or journal component belongs in its group's function, not in the list above;
  // these two calls bring both groups in with the rest.
  registerAtmosphereComponents(registry);
  registerJournalComponents(registry);
}

// Each entry joins a component type name and a method name to a member function, which is how a
// button described only by strings reaches code. A public method without an entry here or in the
// journal's function is not offered to buttons by this registration.
void registerLevelUiMethods() {
  using engine::UiMethods;
  UiMethods::add<PauseManager>("PauseManager", "Toggle", &PauseManager::Toggle);
  // This class comes from core/ and not from level/, but its close operation is bound here with
  // the level's other buttons.
  UiMethods::add<InternetConnectionRequired>("InternetConnectionRequired", "CloseWindow", &InternetConnectionRequired::CloseWindow);
  UiMethods::add<PauseManager>("PauseManager", "ShowMenu", &PauseManager::ShowMenu);
  UiMethods::add<PauseManager>("PauseManager", "HideMenu", &PauseManager::HideMenu);
  UiMethods::add<PauseManager>("PauseManager", "PauseOff", &PauseManager::PauseOff);
  UiMethods::add<PauseManager>("PauseManager", "QuitToMenu", &PauseManager::QuitToMenu);
  UiMethods::add<PauseManager>("PauseManager", "QuitToMenutest", &PauseManager::QuitToMenutest);
  UiMethods::add<PauseManager>("PauseManager", "LOADOPENW", &PauseManager::LOADOPENW);
  UiMethods::add<PlayerStateManager>("PlayerStateManager", "PauseStart", &PlayerStateManager::PauseStart);
  UiMethods::add<PlayerStateManager>("PlayerStateManager", "PauseStop", &PlayerStateManager::PauseStop);
  UiMethods::add<ReviveManager>("ReviveManager", "Cancel", &ReviveManager::Cancel);
  UiMethods::add<ReviveManager>("ReviveManager", "ShowAd", &ReviveManager::ShowAd);
  // PauseManager has an operation of the same name. The component name is part of the lookup, so
  // the two entries stay apart.
  UiMethods::add<ReviveManager>("ReviveManager", "LOADOPENW", &ReviveManager::LOADOPENW);
  UiMethods::add<ReviveManager>("ReviveManager", "Close1", &ReviveManager::Close1);
  UiMethods::add<ReviveManager>("ReviveManager", "ShowAd1", &ReviveManager::ShowAd1);
  UiMethods::add<DeadPoint>("DeadPoint", "switchchar", &DeadPoint::switchchar);
  UiMethods::add<SpaceManger>("SpaceManger", "SendMeToSpace", &SpaceManger::SendMeToSpace);
  UiMethods::add<SprintManager>("SprintManager", "StartSprint", &SprintManager::StartSprint);
  UiMethods::add<SprintManager>("SprintManager", "opensprintad", &SprintManager::opensprintad);
  registerJournalUiMethods();
}

}  // namespace game
