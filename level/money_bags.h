#pragma once
// The money-bag objective: collect enough bags, then escape through the exit.
//
// MoneyBagsManager (scene singleton) decides when the level starts how many bags the run needs
// (by scene name and difficulty: 6, 12, 20, 30, 30 from Casual to Nightmare), which of the
// scene's bags stay in play (the configuration's limit per floor, on a shuffled list), and counts
// MONEY_BAG_FOUND: the third bag posts MONSTER_ACTIVATED, and once enough are found `canEscape`
// opens the exit and the objective reads "FindTheExitAndEscape". In ENDLESS there is no escape
// flag and no monster wake-up from bags; bags come back later instead. From 3 s after the start it
// also holds every monster (objects tagged "Enemy" with a navigation agent) at one speed per
// difficulty: 0.8, 1.5, 2.3, 2.8, 3.2 m/s from Casual to Nightmare.
//
// Extra bags from a pool: slot 0 of `list` keeps its scene value, slots 1 .. len(array) - 2 get
// distinct random indexes into `array` (from 1 on), and 1 s after the start the pool objects
// array[list[j]] are shown for j up to 14, 16, 23, 33, 34 from Casual to Nightmare. A pool too
// short for that shows what it has (logged once); empty pools show nothing.
//
// MoneyBag is the tappable bag (a treat in HALLOWEEN): a tap, or a press on its collider, posts
// MONEY_BAG_FOUND and hides it; once the exit is open it answers "YouHaveEnough" and stays. In
// ENDLESS a collected bag hides its looks and collider instead and comes back once the player has
// left its floor (checked every 60 s) and, with a spawned model, is 25 m or more away.
//
// InGameObjectives shows every OBJECTIVE text; EndlessModeBagsCounter counts the bags of an
// ENDLESS run ("CollectedBags N") and hides itself in the other modes.
//
// Scene fields:
//   MoneyBagsManager  "bagsToCollect" (for scenes the table does not set), "array" (pool objects),
//                     "list" (pool slots)
//   MoneyBag          "projectile" (a bag model prefab to spawn, optional), "meshRenderer"
//                     (optional), "treats" (the Halloween treat object, optional), "QUTRNION" (the
//                     spawned model's fixed local rotation)
//   InGameObjectives, EndlessModeBagsCounter  "label" (the Text on the same object when empty)
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/custom_singleton.h"
#include "core/enums.h"
#include "engine/audio/audio_source.h"
#include "engine/data/prefab.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/handle.h"
#include "engine/scene/quaternion.h"
#include "engine/scene/routine.h"
#include "engine/ui/text.h"
#include "level/interaction.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

class MoneyBagsManager : public CustomSingleton<MoneyBagsManager> {
 public:
  int bagsToCollect = 0;
  int bagsCollected = 0;
  bool canEscape = false;
  std::array<int, 3> bagsToActivate{};  // bags kept per floor, from the level configuration
  std::vector<engine::Ref<engine::Object>> allenemy;
  bool ACTIVE = false;  // the monster speed is being held
  float speed = 0;
  std::vector<engine::Ref<engine::Object>> array;  // the pool of extra bags
  std::vector<int> list;                           // the pool's slots
  int Rand = 0;                                    // the last index drawn
  bool firstTime = true;
  int Lenght = 6;

  // Handler of MONEY_BAG_FOUND.
  void CollectBag();
  // Posts the progress text as OBJECTIVE.
  void HowManyBagsLeft();
  bool CanEscape() const { return canEscape; }

  // The standard bags to collect for a difficulty: 6, 12, 20, 30, 30.
  static int StandardBagsToCollect(Difficulty d);
  // The held monster speed for a difficulty.
  static float MonsterSpeed(Difficulty d);
  // The level a scene counts as, by its name (the table the level start goes by); empty for a
  // scene the table does not name.
  static std::optional<Level> LevelOfScene(std::string_view scene);

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;

 private:
  engine::Routine HoldMonsterSpeed(float value);
  engine::Routine SpreadPool();
  void SetUpLevel();
  void KeepBagsPerFloor();
  engine::Ref<engine::AudioSource> audio_;
  // Each enemy's agent as last found, with the enemy it was found on and the runtime's structure
  // version then: the agent an object shows first stays its first until something is destroyed.
  struct HeldAgent {
    engine::Object* enemy = nullptr;
    engine::NavMeshAgent* agent = nullptr;
  };
  std::vector<HeldAgent> agents_;
  std::uint64_t agentsSeen_ = 0;
};

class MoneyBag : public Interactable {
 public:
  std::shared_ptr<engine::Prefab> projectile;
  engine::Ref<engine::MeshRenderer> meshRenderer;
  engine::Ref<engine::Object> treats;
  engine::Quat QUTRNION{};

  engine::Ref<engine::Object> hh, gg;  // the spawned model
  engine::Ref<engine::MeshRenderer> potionEffectRenderer;
  engine::Ref<engine::Collider> bagCollider;
  float distance = 0;  // from the player's heart, every frame in ENDLESS (where bags reappear)

  void Clicked() override;

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;
  // A press on the bag itself takes it only within a tap's reach.
  void onPointerDown() override;

 private:
  engine::Routine Respawn();
  engine::Routine ReappearWatch();
  static void show(engine::Ref<engine::Object>& o, bool on);
};

class InGameObjectives : public engine::Component {
 public:
  engine::Ref<engine::Text> label;
  void UpdateLabel(const std::string& text);

  void fields(engine::Fields& f) override;
  void onCreate() override;
};

class EndlessModeBagsCounter : public engine::Component {
 public:
  engine::Ref<engine::Text> label;
  int count = 0;

  void OnBagFound();

  void fields(engine::Fields& f) override;
  void onStart() override;

 private:
  void show();
};

}  // namespace game
