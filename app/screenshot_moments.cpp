/*
 * Watches a run for moments worth a picture and asks the recorder for each by label. Some moments
 * arrive as messages on the bus, the others are found by checking the state of scene objects at
 * the render phase. Scene hooks renew the subscriptions, clear some of the taken flags and look up
 * the watched objects again. The taken flags keep a state that lasts many frames from asking for a
 * picture in each of them.
 */
#include "app/screenshot_moments.h"

#include <algorithm>

#include "core/message_bus.h"
#include "engine/render/render_world.h"
#include "engine/scene/runtime.h"
#include "additions/level_map.h"
#include "level/blackouts.h"
#include "level/journal_window.h"
#include "level/doors.h"
#include "level/furniture.h"
#include "level/level_events.h"
#include "level/level_map.h"
#include "level/pause_manager.h"
#include "level/revive_manager.h"
#include "engine/vehicle/driving_hud.h"
#include "scenes/drive_vehicle.h"

namespace app {

using game::Messages;
using game::MessageBus;

GameMoments::GameMoments(engine::Runtime& runtime, ScreenshotRecorder& recorder) : runtime_(runtime), recorder_(recorder) {
  // The flags cleared here allow one picture per scene. Those not listed, such as bagTaken_,
  // potionTaken_ and doorTaken_, stay set across scenes, so their moments are taken once.
  builtHook_ = runtime_.addSceneHook(engine::SceneEvent::Built, [this] {
    sightTaken_ = pauseTaken_ = reviveTaken_ = journalTaken_ = mapTaken_ = false;
    rideTaken_ = bigMapTaken_ = false;
    observe();
  });
  loadedHook_ = runtime_.addSceneHook(engine::SceneEvent::Loaded, [this] {
    // A scene may lack any of these objects, so watchFrame tests each pointer before using it.
    lights_ = runtime_.findObjectOfType<game::LightmapBlackoutHandler>();
    warning_ = runtime_.findObjectOfType<game::Blink>();
    pause_ = runtime_.findObjectOfType<game::PauseManager>();
    revive_ = runtime_.findObjectOfType<game::ReviveManager>();
    journal_ = runtime_.findObjectOfType<game::JournalWindow>();
    map_ = runtime_.findObjectOfType<game::MapManager>();
    rider_ = runtime_.findObjectOfType<game::DriveVehicle>();
    hud_ = runtime_.findObjectOfType<engine::DrivingHud>();
    levelMap_ = runtime_.findObjectOfType<game::NewMenu>();
    auto panels = runtime_.findObjectsOfType<game::newLevel>(true);
    // Only the first panel is watched. The empty test is needed because front() on an empty vector
    // is undefined.
    levelDetail_ = panels.empty() ? nullptr : panels.front();
    // Cleared first, or the doors of the scene before would stay in the list.
    doors_.clear();
    for (game::Door* d : runtime_.findObjectsOfType<game::Door>()) doors_.emplace_back(d);
    pieces_.clear();
    for (game::Furniture* f : runtime_.findObjectsOfType<game::Furniture>()) pieces_.emplace_back(f);
  });
  // At the render phase, so the recorder (at the frame's end) takes the picture of this very frame.
  frameHook_ = runtime_.addPhaseHook(engine::Phase::Render, [this] { watchFrame(); });
  // Subscribes at once, without waiting for the next scene to be built.
  observe();
}

// The hooks and the bus subscriptions hold this object's address, so all of them must go before it
// does.
GameMoments::~GameMoments() {
  runtime_.removeSceneHook(builtHook_);
  runtime_.removeSceneHook(loadedHook_);
  runtime_.removePhaseHook(frameHook_);
  forget();
}

// Each pair of message and method here needs its twin in forget(), or the bus would keep an entry
// for a destroyed object. The four effects share one handler and so one flag.
void GameMoments::observe() {
  MessageBus::AddObserver(Messages::MONEY_BAG_FOUND, this, &GameMoments::OnBag);
  MessageBus::AddObserver(Messages::GHOST_VISION, this, &GameMoments::OnSight);
  MessageBus::AddObserver(Messages::DEATH, this, &GameMoments::OnDeath);
  MessageBus::AddObserver(Messages::WIN, this, &GameMoments::OnWin);
  MessageBus::AddObserver(Messages::CLOAK_EFFECT, this, &GameMoments::OnPotionEffect);
  MessageBus::AddObserver(Messages::LIMITED_VISION_EFFECT, this, &GameMoments::OnPotionEffect);
  MessageBus::AddObserver(Messages::DRUNK_EFFECT, this, &GameMoments::OnPotionEffect);
  MessageBus::AddObserver(Messages::BAGS_VISION_EFFECT, this, &GameMoments::OnPotionEffect);
}

void GameMoments::forget() {
  MessageBus::RemoveObserver(Messages::MONEY_BAG_FOUND, this, &GameMoments::OnBag);
  MessageBus::RemoveObserver(Messages::GHOST_VISION, this, &GameMoments::OnSight);
  MessageBus::RemoveObserver(Messages::DEATH, this, &GameMoments::OnDeath);
  MessageBus::RemoveObserver(Messages::WIN, this, &GameMoments::OnWin);
  MessageBus::RemoveObserver(Messages::CLOAK_EFFECT, this, &GameMoments::OnPotionEffect);
  MessageBus::RemoveObserver(Messages::LIMITED_VISION_EFFECT, this, &GameMoments::OnPotionEffect);
  MessageBus::RemoveObserver(Messages::DRUNK_EFFECT, this, &GameMoments::OnPotionEffect);
  MessageBus::RemoveObserver(Messages::BAGS_VISION_EFFECT, this, &GameMoments::OnPotionEffect);
}

void GameMoments::OnBag() {
  if (bagTaken_) return;
  bagTaken_ = true;
  recorder_.request("first-bag");
}

void GameMoments::OnSight(bool on) {
  // Every level opens with a sight view of a hundredth of a second under the black fade-in; the
  // picture worth keeping is a real look through the monster's eyes.
  if (!on || sightTaken_ || runtime_.time().timeSinceSceneLoad() < kFlashSeconds) return;
  // Set only after the checks above, so the opening flash does not use up the scene's one picture.
  sightTaken_ = true;
  recorder_.request("monster-sight");
}

// No flag here or in OnWin: each message makes its own request.
void GameMoments::OnDeath() { recorder_.request("death", kDeathDelay); }

void GameMoments::OnWin() { recorder_.request("escape"); }

// The message also reports an effect's end, which is ignored. The first effect to start, whichever
// of the four it is, takes the only picture.
void GameMoments::OnPotionEffect(bool on) {
  if (!on || potionTaken_) return;
  potionTaken_ = true;
  recorder_.request("potion-effect", kEffectDelay);
}

void GameMoments::watchFrame() {
  // A blackout is recognised by the renderer using the handler's own set of dark lightmaps. That
  // set is tested first, since an unset one could equal a renderer without lightmaps and pass for
  // a blackout.
  if (!blackoutTaken_ && lights_ && lights_->LightmapsOffData &&
      engine::RenderWorld::of(runtime_).lightmaps() == lights_->LightmapsOffData) {
    blackoutTaken_ = true;
    recorder_.request("blackout");
  }
  if (!warningTaken_ && warning_ && warning_->run && warning_->run->enabled() && warning_->run->isActiveAndEnabled()) {
    warningTaken_ = true;
    recorder_.request("chase-warning");
  }
  if (!pauseTaken_ && pause_ && pause_->IsPauseMenuOpen()) {
    pauseTaken_ = true;
    recorder_.request("pause-menu");
  }
  if (!reviveTaken_ && revive_ && revive_->IsReviveMenuOpened()) {
    reviveTaken_ = true;
    recorder_.request("revive-window");
  }
  if (!journalTaken_ && journal_ && journal_->IsOpen()) {
    journalTaken_ = true;
    recorder_.request("journal");
  }
  if (!mapTaken_ && map_ && map_->IsOpen()) {
    mapTaken_ = true;
    recorder_.request("map");
  }
  // Sitting in a car or on a bike both count, under the same label.
  if (!rideTaken_ && rider_ &&
      (rider_->playerCarStatus == game::PlayerCarStatus::Sit || rider_->playerBikeStatus == game::PlayerBikeStatus::Sit)) {
    rideTaken_ = true;
    recorder_.request("in-car", kSwingDelay);
  }
  const bool detailShown = levelDetail_ && levelDetail_->object().activeInHierarchy() && !levelDetail_->nameee.empty();
  // Counts frames in a row with a named panel showing, and a frame without it starts again from 0.
  // Shown, hidden, shown gives 1, 0, 1 and no picture; shown twice running gives 1, 2 and a
  // request.
  levelDetailFrames_ = detailShown ? levelDetailFrames_ + 1 : 0;
  if (!levelDetailTaken_ && levelDetailFrames_ >= 2) {
    levelDetailTaken_ = true;
    recorder_.request("level-detail");
  }
  // Waits while the detail panel is showing, so that this picture is of the map itself. One active
  // page is enough; without the break, each further active page would make another request, as the
  // flag is tested only before the loop.
  if (!levelMapTaken_ && levelMap_ && !detailShown)
    for (const auto& page : levelMap_->Menu)
      if (page && page->activeInHierarchy()) {
        levelMapTaken_ = true;
        recorder_.request("level-map");
        break;
      }
  if (!bigMapTaken_ && hud_ && hud_->bigMapOn()) {
    bigMapTaken_ = true;
    recorder_.request("big-map");
  }
  // The first door seen open in any scene takes the picture; later ones do not.
  if (!doorTaken_ && std::any_of(doors_.begin(), doors_.end(), [](auto& d) { return d && d->isOpen; })) {
    doorTaken_ = true;
    recorder_.request("door-open", kSwingDelay);
  }
  // Any open piece of furniture counts, whatever its kind, although the label says cupboard.
  if (!pieceTaken_ && std::any_of(pieces_.begin(), pieces_.end(), [](auto& f) { return f && f->isOpen; })) {
    pieceTaken_ = true;
    recorder_.request("cupboard-open", kSwingDelay);
  }
}

}  // namespace app
