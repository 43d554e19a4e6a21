#pragma once
// Monster tests start the game the way the executable does (the level fixture) and load either the
// Mansion or the small test level "MonsterYard" (tests/enemies/content/scenes): a west room, a long
// east hall with a pillar, and a sealed closet where the player stands unseen and out of reach.
// Runs use a fixed seed and the fixed frame delta (1/60 s). The fixture also records when the
// messages the monsters speak with were posted (game time of each post).
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/message_bus.h"
#include "engine/data/scene_file.h"
#include "engine/input/first_person.h"
#include "engine/scene/time.h"
#include "enemies/krasue_manager.h"
#include "tests/level/level_fixture.h"

namespace game {
// Monster states print by name in test failures.
inline void PrintTo(State s, std::ostream* os) {
  static const char* const kNames[] = {"Inactive", "Patrolling", "Chasing",
                                       "Attack",   "__Empty",    "CheckLastKnownLocation"};
  const int i = static_cast<int>(s);
  *os << (i >= 0 && i < 6 ? kNames[i] : "?");
}
}  // namespace game

namespace game::test {

// Every post of the monsters' messages, with the game time it came at.
struct MonsterPosts {
  struct Post {
    std::string what;
    double time;
  };
  std::vector<Post> posts;

  void add(std::string what) { posts.push_back({std::move(what), engine::Time::time()}); }
  void OnChase(bool on) { add(on ? "CHASE true" : "CHASE false"); }
  void OnDeath() { add("DEATH"); }
  void OnInputOn() { add("INPUT_ON"); }
  void OnInputOff() { add("INPUT_OFF"); }
  void OnVision(bool on) { add(on ? "GHOST_VISION true" : "GHOST_VISION false"); }
  void OnRevive() { add("REVIVE"); }
  void OnActivated() { add("MONSTER_ACTIVATED"); }
  void OnAllVarnels() { add("ALL_VARNELS_COLLECTED"); }

  void listen() {
    MessageBus::AddObserver(Messages::CHASE, this, &MonsterPosts::OnChase);
    MessageBus::AddObserver(Messages::DEATH, this, &MonsterPosts::OnDeath);
    MessageBus::AddObserver(Messages::INPUT_ON, this, &MonsterPosts::OnInputOn);
    MessageBus::AddObserver(Messages::INPUT_OFF, this, &MonsterPosts::OnInputOff);
    MessageBus::AddObserver(Messages::GHOST_VISION, this, &MonsterPosts::OnVision);
    MessageBus::AddObserver(Messages::REVIVE, this, &MonsterPosts::OnRevive);
    MessageBus::AddObserver(Messages::MONSTER_ACTIVATED, this, &MonsterPosts::OnActivated);
    MessageBus::AddObserver(Messages::ALL_VARNELS_COLLECTED, this, &MonsterPosts::OnAllVarnels);
  }
  void forget() {
    MessageBus::RemoveObserver(Messages::CHASE, this, &MonsterPosts::OnChase);
    MessageBus::RemoveObserver(Messages::DEATH, this, &MonsterPosts::OnDeath);
    MessageBus::RemoveObserver(Messages::INPUT_ON, this, &MonsterPosts::OnInputOn);
    MessageBus::RemoveObserver(Messages::INPUT_OFF, this, &MonsterPosts::OnInputOff);
    MessageBus::RemoveObserver(Messages::GHOST_VISION, this, &MonsterPosts::OnVision);
    MessageBus::RemoveObserver(Messages::REVIVE, this, &MonsterPosts::OnRevive);
    MessageBus::RemoveObserver(Messages::MONSTER_ACTIVATED, this, &MonsterPosts::OnActivated);
    MessageBus::RemoveObserver(Messages::ALL_VARNELS_COLLECTED, this, &MonsterPosts::OnAllVarnels);
  }
  ~MonsterPosts() { forget(); }

  int count(const std::string& what) const {
    int n = 0;
    for (auto& p : posts) n += p.what == what;
    return n;
  }
  // Game time of the first post of `what` at or after `from`; -1 when there is none.
  double first(const std::string& what, double from = -1) const {
    for (auto& p : posts)
      if (p.what == what && p.time >= from) return p.time;
    return -1;
  }
  // The posts in order, from `from` on.
  std::vector<std::string> since(double from) const {
    std::vector<std::string> out;
    for (auto& p : posts)
      if (p.time >= from) out.push_back(p.what);
    return out;
  }
};

class MonsterTest : public LevelTest {
 protected:
  MonsterTest() { engine::registerSceneFiles(scenes, ENEMIES_TEST_CONTENT); }

  // Loads a scene and starts recording the monsters' messages in it.
  void loadLevel(std::string_view scene) {
    load(scene);
    monsterPosts.listen();
  }
  KrasueManager* krasue() {
    engine::Object* o = runtime.find("Enemy_Krasue");
    return o ? o->getComponent<KrasueManager>() : nullptr;
  }
  engine::Object* player() { return object("Player"); }
  engine::Vec3 monsterPosition() { return object("Enemy_Krasue")->transform().position(); }
  // Puts the player (feet) at `position` at once.
  void putPlayer(engine::Vec3 position) {
    player()->getComponent<engine::FirstPersonController>()->teleport(position);
  }
  // Steps frames until `done` holds or `seconds` of game time have passed; true when it held.
  bool stepUntil(const std::function<bool()>& done, double seconds) {
    const double end = engine::Time::time() + seconds;
    while (engine::Time::time() < end) {
      runtime.step();
      if (done()) return true;
    }
    return false;
  }
  // Steps frames until `seconds` of game time have passed. Unlike Runtime::stepSeconds it also
  // steps through frozen frames (a level's first frame runs at time scale 0), up to a cap.
  void advance(double seconds) {
    const double end = engine::Time::time() + seconds;
    for (int cap = static_cast<int>(seconds * 240) + 240; engine::Time::time() + 1e-9 < end && cap > 0; --cap)
      runtime.step();
  }
  double now() const { return engine::Time::time(); }

  MonsterPosts monsterPosts;
};

}  // namespace game::test
