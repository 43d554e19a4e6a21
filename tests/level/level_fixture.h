#pragma once
// Level-play tests start the game the way the executable does (app::registerEverything) and load
// a level scene, by default the Mansion. The fixture resets what outlives scenes (GameState, the
// preferences, the tap latch, the seeds), records analytics events, and counts messages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_setup.h"
#include "core/game_state.h"
#include "core/message_bus.h"
#include "core/utils.h"
#include "engine/input/input.h"
#include "engine/platform/persistence.h"
#include "engine/render/camera.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/analytics.h"
#include "tests/support/recording_analytics.h"
#include "engine/services/localisation.h"
#include "engine/services/network_reachability.h"
#include "level/interaction.h"

namespace game::test {

// Counts the posts of the messages the tests look for. Listen again after every scene load (the
// bus is cleared when a scene ends).
struct Posts {
  int monsterActivated = 0, win = 0, soClose = 0, revive = 0, inputOn = 0, inputOff = 0;
  std::vector<bool> pause;
  std::vector<bool> sameFloor;
  void OnMonster() { ++monsterActivated; }
  void OnWin() { ++win; }
  void OnSoClose() { ++soClose; }
  void OnRevive() { ++revive; }
  void OnInputOn() { ++inputOn; }
  void OnInputOff() { ++inputOff; }
  void OnPause(bool v) { pause.push_back(v); }
  void OnSameFloor(bool v) { sameFloor.push_back(v); }
  void listen() {
    MessageBus::AddObserver(Messages::MONSTER_ACTIVATED, this, &Posts::OnMonster);
    MessageBus::AddObserver(Messages::WIN, this, &Posts::OnWin);
    MessageBus::AddObserver(Messages::ACHIEVEMENT_SO_CLOSE, this, &Posts::OnSoClose);
    MessageBus::AddObserver(Messages::REVIVE, this, &Posts::OnRevive);
    MessageBus::AddObserver(Messages::INPUT_ON, this, &Posts::OnInputOn);
    MessageBus::AddObserver(Messages::INPUT_OFF, this, &Posts::OnInputOff);
    MessageBus::AddObserver(Messages::PAUSE, this, &Posts::OnPause);
    MessageBus::AddObserver(Messages::ENEMY_ON_THE_SAME_FLOOR, this, &Posts::OnSameFloor);
  }
  void forget() {
    MessageBus::RemoveObserver(Messages::MONSTER_ACTIVATED, this, &Posts::OnMonster);
    MessageBus::RemoveObserver(Messages::WIN, this, &Posts::OnWin);
    MessageBus::RemoveObserver(Messages::ACHIEVEMENT_SO_CLOSE, this, &Posts::OnSoClose);
    MessageBus::RemoveObserver(Messages::REVIVE, this, &Posts::OnRevive);
    MessageBus::RemoveObserver(Messages::INPUT_ON, this, &Posts::OnInputOn);
    MessageBus::RemoveObserver(Messages::INPUT_OFF, this, &Posts::OnInputOff);
    MessageBus::RemoveObserver(Messages::PAUSE, this, &Posts::OnPause);
    MessageBus::RemoveObserver(Messages::ENEMY_ON_THE_SAME_FLOOR, this, &Posts::OnSameFloor);
  }
  void reset() {
    monsterActivated = win = soClose = revive = inputOn = inputOff = 0;
    pause.clear();
    sameFloor.clear();
  }
  ~Posts() { forget(); }
};

class LevelTest : public ::testing::Test {
 protected:
  LevelTest() {
    GameState::ResetToProcessStart();
    engine::plainPrefs().deleteAll();
    Interactable::isAnyActive = false;
    Diderivud::Utils::rng.reseed(7);
    runtime.random().reseed(7);
    engine::Analytics::install(analytics);
    auto terms = std::make_shared<engine::LocalLocalisation>();
    terms->load(std::string(HORROR_CONTENT_DIR) + "/terms/terms.csv");
    engine::Localisation::install(terms);
    reachability->setForced(true);
    engine::NetworkReachability::install(reachability);
    app::registerEverything(scenes);
  }
  ~LevelTest() override {
    engine::Analytics::install(nullptr);
    engine::Localisation::install(nullptr);
    engine::NetworkReachability::install(nullptr);
  }

  // Loads a scene at once, listens for messages in it and runs its first two frames: a level's
  // pause manager starts at time scale 0, so game time only runs from the third frame on.
  void load(std::string_view scene = "Mansion") {
    std::string error;
    ASSERT_TRUE(scenes.loadSceneNow(scene, &error)) << error;
    posts.listen();
    runtime.stepFrames(2);
  }
  // A scene made in code that only marks that it was loaded (an object named after it).
  void stubScene(const std::string& name) {
    scenes.registerScene(name, [name](engine::Runtime& rt) { rt.createObject(name); });
  }
  engine::Input& input() { return engine::Input::of(runtime); }
  template <class T>
  T* find() {
    return runtime.findObjectOfType<T>();
  }
  engine::Object* object(std::string_view name) { return runtime.find(name); }

  engine::Runtime runtime;
  engine::SceneManager scenes{runtime};
  std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
  std::shared_ptr<engine::LocalNetworkReachability> reachability = std::make_shared<engine::LocalNetworkReachability>();
  Posts posts;
};

}  // namespace game::test
