/*
 * Bag collection runs on messages: a tapped MoneyBag posts MONEY_BAG_FOUND, MoneyBagsManager
 * counts it and answers with an OBJECTIVE text, and InGameObjectives displays that text. At level
 * start the manager picks the target from the scene name and difficulty, trims the bags on each
 * floor and reveals extra ones from a pool. When the target is reached it sets canEscape, which
 * every bag reads before letting itself be taken. In ENDLESS mode that flag is not set by
 * collecting, and bags hide and return through coroutines instead.
 */
#include "level/money_bags.h"

#include <algorithm>
#include <string_view>

#include "core/custom_events.h"
#include "core/game_config.h"
#include "core/game_state.h"
#include "core/message_bus.h"
#include "core/new_sound_manger.h"
#include "core/script_localization.h"
#include "core/utils.h"
#include "engine/data/fields.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/scene/log.h"
#include "engine/scene/random.h"
#include "engine/scene/runtime.h"
#include "level/floor_manager.h"
#include "level/player_manager.h"
#include "level/sound_slider.h"

namespace game {
namespace {

// The scenes whose bag count the manager sets, and the level each one counts as.
struct SceneEntry {
  std::string_view scene;
  Level level;
  bool standardCounts;  // false: the scene's own rule (School, Prison)
};
// Many scenes share Level::Hospital, so once SetUpLevel has run, any test for that level, such as
// the gramophone's journal unlock, holds in all of them. A scene has to be listed here for its
// level and bag count to be set.
constexpr SceneEntry kScenes[] = {
    {"School", Level::School, false},
    {"HOSPITALv2", Level::HOSPITALv2, true},
    {"FOREST", Level::FOREST, true},
    {"Factory", Level::Factory, true},
    {"Mansion", Level::Mansion, true},
    {"Schoolv2", Level::Schoolv2, true},
    {"Hospital", Level::Hospital, true},
    {"MonsterHospital", Level::Hospital, true},
    {"MonsterCastle", Level::Hospital, true},
    {"DesertedForest", Level::Hospital, true},
    {"OldVillage", Level::Hospital, true},
    {"SkullsVillage", Level::Hospital, true},
    {"TheNewHospital", Level::Hospital, true},
    {"MilitaryDistrict", Level::Hospital, true},
    {"oldcity", Level::Hospital, true},
    {"Map1", Level::Hospital, true},
    {"Map2", Level::Hospital, true},
    {"Map3", Level::Hospital, true},
    {"Map4", Level::Hospital, true},
    {"Map5", Level::Hospital, true},
    {"Map6", Level::Hospital, true},
    {"Map7", Level::Hospital, true},
    {"Map8", Level::Hospital, true},
    {"Map9", Level::Hospital, true},
    {"Map10", Level::Hospital, true},
    {"garge", Level::garge, true},
    {"Prison", Level::Prison, false},
};

// How many pool slots each difficulty tier shows (tiers 1..5 = Casual..Nightmare).
constexpr int kPoolSlotsByTier[] = {14, 16, 23, 33, 34};

// Turns the raw pointers of a tag search into handles that can be kept across frames.
std::vector<engine::Ref<engine::Object>> refs(const std::vector<engine::Object*>& objects) {
  return {objects.begin(), objects.end()};
}

}  // namespace

int MoneyBagsManager::StandardBagsToCollect(Difficulty d) {
  switch (d) {
    case Difficulty::Casual: return 6;
    case Difficulty::Easy: return 12;
    case Difficulty::Normal: return 20;
    case Difficulty::Hard: return 30;
    case Difficulty::Nightmare: return 30;
  }
  // Reached only by a value outside the enumeration, which then counts as Normal.
  return 20;
}

float MoneyBagsManager::MonsterSpeed(Difficulty d) {
  switch (d) {
    case Difficulty::Casual: return 0.8f;
    case Difficulty::Easy: return 1.5f;
    case Difficulty::Normal: return 2.3f;
    case Difficulty::Hard: return 2.8f;
    case Difficulty::Nightmare: return 3.2f;
  }
  return 2.3f;
}

void MoneyBagsManager::fields(engine::Fields& f) {
  f("bagsToCollect", bagsToCollect);
  f("array", array);
  f("list", list);
}

// The order of the last steps matters. SetUpLevel writes the current level, from which
// KeepBagsPerFloor builds its configuration, and bagsToCollect, which HowManyBagsLeft prints.
// Called earlier, either would work with values from before this level's set-up.
void MoneyBagsManager::onStart() {
  audio_ = object().addComponent<engine::AudioSource>();
  audio_->setPlayOnAwake(false);
  object().addComponent<SoundSlider>();

  const Difficulty d = GameState::currentDifficulty;
  allenemy = refs(runtime().findAllWithTag("Enemy"));
  startRoutine(HoldMonsterSpeed(MonsterSpeed(d)));
  startRoutine(SpreadPool());

  GameState::collectedBags = 0;
  MessageBus::AddObserver(Messages::MONEY_BAG_FOUND, this, &MoneyBagsManager::CollectBag);

  SetUpLevel();
  // Prison keeps all its bags in play; the per-floor limit does not apply there.
  if (runtime().sceneName() != "Prison") KeepBagsPerFloor();
  HowManyBagsLeft();
}

// Until ACTIVE is set, onUpdate returns at once, so for the first 3 s the agents keep whatever
// speed they already have.
engine::Routine MoneyBagsManager::HoldMonsterSpeed(float value) {
  co_await engine::wait::seconds(3);
  speed = value;
  ACTIVE = true;
}

// Works in two stages: fill the slots with random indexes, then after 1 s activate the objects
// those slots name. Slot 0 and any slot past n - 2 are never redrawn, but their values still count
// as taken.
engine::Routine MoneyBagsManager::SpreadPool() {
  const int n = static_cast<int>(array.size());
  // Distinct indexes into the pool, drawn among those no slot holds yet, so a pool whose slots
  // already use every index ends the spread instead of drawing for ever.
  for (int i = 1; i <= n - 2; ++i) {
    if (i >= static_cast<int>(list.size())) {
      engine::log::warn("MoneyBagsManager: the bag pool has {} slots for {} bags", list.size(), n);
      break;
    }
    // The free indexes are rebuilt for each slot because the previous draw changed the list. The
    // slot's own old value counts as taken during its draw and is released afterwards. With 6
    // objects and slots {0, 3, 0, 0, 0}, slot 1 draws from {1, 2, 4, 5}; if it gets 4, then 3
    // becomes free for slot 2.
    std::vector<int> free;
    for (int v = 1; v < n; ++v)
      if (std::find(list.begin(), list.end(), v) == list.end()) free.push_back(v);
    if (free.empty()) break;
    int v = free[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(free.size())))];
    list[static_cast<std::size_t>(i)] = v;
    Rand = v;
    engine::log::info("{}", Rand);
  }

  co_await engine::wait::seconds(1);

  const int tier = static_cast<int>(GameState::currentDifficulty) + 1;
  // The enumeration value plus one gives the tier, and the clamp keeps the table lookup in range
  // whatever the value. Normal is tier 3 and reads 23.
  const int wanted = kPoolSlotsByTier[std::clamp(tier, 1, 5) - 1];
  if (array.empty() || list.empty()) co_return;
  // A short pool limits the count: with 23 asked and 20 slots, 20 are processed and a warning is
  // logged.
  const int slots = std::min(wanted, static_cast<int>(list.size()));
  if (slots < wanted) engine::log::warn("MoneyBagsManager: the bag pool has {} slots, {} asked", list.size(), wanted);
  for (int j = 0; j < slots; ++j) {
    int index = list[static_cast<std::size_t>(j)];
    // Scene data can hold an index outside the pool or an empty entry; that slot is skipped and
    // the remaining ones are still shown.
    if (index < 0 || index >= n || !array[static_cast<std::size_t>(index)]) {
      engine::log::warn("MoneyBagsManager: pool slot {} names no bag ({})", j, index);
      continue;
    }
    array[static_cast<std::size_t>(index)]->setActive(true);
  }
}

// Looks a scene up without changing any game state, unlike SetUpLevel, which reads the same table.
std::optional<Level> MoneyBagsManager::LevelOfScene(std::string_view scene) {
  for (const SceneEntry& e : kScenes)
    if (e.scene == scene) return e.level;
  return std::nullopt;
}

// Applies the first table row matching the scene name. An unlisted scene changes nothing:
// bagsToCollect keeps its scene value and GameState::currentLevel stays as it was.
void MoneyBagsManager::SetUpLevel() {
  const std::string& scene = runtime().sceneName();
  const Difficulty d = GameState::currentDifficulty;
  for (const SceneEntry& e : kScenes) {
    if (e.scene != scene) continue;
    if (e.scene == "School") {
      // School overrides the count on Easy only; on other difficulties the value authored in the
      // scene stands.
      if (d == Difficulty::Easy) bagsToCollect = 12;
    } else {
      allenemy = refs(runtime().findAllWithTag("Enemy"));
      // The only row besides School without standard counts is Prison, so 9 is its target at every
      // difficulty.
      bagsToCollect = e.standardCounts ? StandardBagsToCollect(d) : 9;
    }
    GameState::currentLevel = e.level;
    return;
  }
}

// Hides the bags that exceed their floor's limit. Shuffling first makes the surviving bags vary
// from run to run, since the loop simply keeps the first ones it meets on each floor.
void MoneyBagsManager::KeepBagsPerFloor() {
  auto config = LevelConfig::Build(GameState::currentDifficulty, GameState::currentLevel, Platform::Mobile,
                                   GameState::currentEnemy);
  // A level without an entry in the configuration keeps every bag.
  if (!config) return;
  const auto& caps = config->GetBagsToActivate();
  bagsToActivate = {caps[0], caps[1], caps[2]};
  std::vector<engine::Object*> bags = runtime().findAllWithTag("MoneyBag");
  Diderivud::Utils::Shuffle(bags);
  FloorManager* floors = FloorManager::Instance();
  const int total = bagsToActivate[0] + bagsToActivate[1] + bagsToActivate[2];
  int count[3] = {0, 0, 0};
  int n = 0;
  for (engine::Object* bag : bags) {
    int f = floors->GetFloor(bag->transform().position());
    // With limits {2, 1, 0} and bags met on floors 0, 0, 1, 0, 2, the first three stay, the fourth
    // is hidden because floor 0 is full, and the fifth because floor 2 allows none.
    if (count[f] < bagsToActivate[static_cast<std::size_t>(f)] && n < total) {
      ++count[f];
      ++n;
    } else {
      bag->setActive(false);
    }
  }
}

// ENDLESS has no target, so its text shows only the tally; other modes show it as "3/20".
// HALLOWEEN changes just the wording.
void MoneyBagsManager::HowManyBagsLeft() {
  std::string text;
  if (GameState::currentMode == Mode::ENDLESS) {
    text = ScriptLocalization::CollectedBags() + " " + std::to_string(bagsCollected);
  } else {
    std::string term = GameState::currentMode == Mode::HALLOWEEN ? ScriptLocalization::CollectedTreats()
                                                                 : ScriptLocalization::CollectedBags();
    text = term + " " + std::to_string(bagsCollected) + "/" + std::to_string(bagsToCollect);
  }
  MessageBus::Post(Messages::OBJECTIVE, text);
}

// Both counters rise together, but GameState::collectedBags lives outside the manager and is reset
// in onStart.
void MoneyBagsManager::CollectBag() {
  ++bagsCollected;
  ++GameState::collectedBags;
  CustomEvents::SendEvent("Bag collected");
  if (audio_) NewSoundManger::PlayOnSource("takeIt", *audio_);
  if (GameState::currentMode != Mode::ENDLESS) {
    // An exact match makes this post fire once per level, on the third bag. With a target of 6,
    // bag 3 wakes the monster and the objective reads 3/6, while bag 6 sends the completion event
    // and opens the exit.
    if (bagsCollected == 3) MessageBus::Post(Messages::MONSTER_ACTIVATED);
    if (bagsCollected == bagsToCollect) CustomEvents::SendEvent("All bags collected");
    if (bagsCollected >= bagsToCollect) {
      canEscape = true;
      MessageBus::Post(Messages::OBJECTIVE, ScriptLocalization::FindTheExitAndEscape());
      // Returning here keeps the progress text from overwriting the escape objective just posted.
      return;
    }
  }
  HowManyBagsLeft();
}

// Writes the speed every frame, so a change made to an agent elsewhere lasts no longer than the
// next update.
void MoneyBagsManager::onUpdate() {
  if (!ACTIVE) return;
  // The agents are found again only after the hierarchy changed (a destroyed enemy or agent
  // changes it), for an enemy the list names anew, or where none was found (one may join).
  const std::uint64_t structure = runtime().structureVersion();
  // The cached pointers are raw and would dangle once an enemy or agent is destroyed, so a change
  // in structure drops them all before any is used.
  if (structure != agentsSeen_) agents_.clear();
  agentsSeen_ = structure;
  agents_.resize(allenemy.size());
  for (std::size_t i = 0; i < allenemy.size(); ++i) {
    engine::Object* enemy = allenemy[i].get();
    // An enemy whose handle has gone empty is passed over, and its cache slot stays unused so that
    // indexes keep matching allenemy.
    if (!enemy) continue;
    HeldAgent& held = agents_[i];
    if (held.enemy != enemy || !held.agent) held = {enemy, enemy->getComponent<engine::NavMeshAgent>()};
    if (held.agent) held.agent->speed = speed;
  }
}

// ---------------------------------------------------------------- MoneyBag

void MoneyBag::fields(engine::Fields& f) {
  f("projectile", projectile);
  f("meshRenderer", meshRenderer);
  f("treats", treats);
  f("QUTRNION", QUTRNION);
}

void MoneyBag::show(engine::Ref<engine::Object>& o, bool on) {
  if (o) o->setActive(on);
}

// Spawns the optional model as a child of the bag, then chooses between the treat look and the
// ordinary look by game mode. potionEffectRenderer is set only if the model has the named child,
// and Respawn later uses it to decide whether to start the distance watch.
void MoneyBag::onStart() {
  if (projectile) {
    engine::InstantiateOptions at;
    at.parent = &object();
    at.position = transform().position();
    at.rotation = transform().rotation();
    if (engine::Object* model = projectile->instantiate(runtime(), at)) {
      hh = model;
      gg = model;
      if (engine::Transform* sack = model->transform().find("Sack_Small_LOD0"))
        potionEffectRenderer = sack->object().getComponent<engine::MeshRenderer>();
      // This replaces the spawn position with a fixed offset in the bag's own space, so the model
      // sits the same way however the bag is turned.
      model->transform().setLocalPosition({0, 0, -0.127f});
    }
  }
  if (meshRenderer) meshRenderer = getComponent<engine::MeshRenderer>();
  if (GameState::currentMode == Mode::HALLOWEEN) {
    show(treats, true);
    show(hh, false);
    if (meshRenderer) meshRenderer->setEnabled(false);
  } else {
    // Only Respawn and ReappearWatch use this collider, and they belong to ENDLESS, so the
    // HALLOWEEN branch does not fetch it.
    bagCollider = getComponent<engine::Collider>();
    show(treats, false);
  }
}

void MoneyBag::onUpdate() {
  // Only an ENDLESS bag waiting to reappear reads its distance (from the frame it is taken on),
  // so in the other modes, which a level never leaves, it is not worked out; a bag there that
  // spawned no model has nothing to do in any frame, and leaves the per-frame list for good.
  if (GameState::currentMode != Mode::ENDLESS && !projectile) return Component::onUpdate();
  if (GameState::currentMode == Mode::ENDLESS)
    if (PlayerManager* pm = PlayerManager::Instance())
      if (engine::Object* heart = pm->Heart()) {
        engine::Vec3 d = heart->transform().position() - transform().position();
        distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
      }
  // Setting the local rotation every frame holds the model at its authored angle relative to the
  // bag.
  if (projectile && hh) hh->transform().setLocalRotation(QUTRNION);
}

void MoneyBag::Clicked() {
  // Ending the interaction first covers both outcomes, including the early return below.
  InteractionEnd();
  if (MoneyBagsManager::Instance()->canEscape) {
    MessageBus::Post(Messages::FEEDBACK_LABEL, ScriptLocalization::YouHaveEnough());
    return;
  }
  MessageBus::Post(Messages::MONEY_BAG_FOUND);
  // An ENDLESS bag keeps its object active, because onUpdate must go on measuring the distance
  // that ReappearWatch waits for.
  if (GameState::currentMode == Mode::ENDLESS) startRoutine(Respawn());
  else object().setActive(false);
}

void MoneyBag::onPointerDown() {
  // A press arrives on the collider from any distance, so reach is checked here before it is
  // treated as a tap.
  if (InteractionManager::InReach(object())) Clicked();
}

engine::Routine MoneyBag::Respawn() {
  show(hh, false);
  // Marks the bag as collected in its name; ReappearWatch searches for this marker when it brings
  // the bag back.
  object().setName(object().name() + "hideme");
  if (meshRenderer) meshRenderer->setEnabled(false);
  if (bagCollider) bagCollider->setEnabled(false);
  if (potionEffectRenderer) {
    potionEffectRenderer->setEnabled(false);
    // This watch runs alongside the floor check below, and it is the one that reactivates the
    // spawned model and removes the name marker.
    startRoutine(ReappearWatch());
  }
  FloorManager* floors = FloorManager::Instance();
  // A missing heart counts as not on the same floor and so ends the wait. The floor is sampled
  // only every 60 s: a player who leaves 70 s after the pickup is noticed at 120 s, and one who is
  // back by then is not noticed at all.
  auto sameFloor = [&] {
    engine::Object* heart = PlayerManager::Instance()->Heart();
    return heart && floors->GetFloor(heart->transform().position()) == floors->GetFloor(transform().position());
  };
  while (sameFloor()) co_await engine::wait::seconds(60);
  if (meshRenderer) meshRenderer->setEnabled(true);
  if (potionEffectRenderer) potionEffectRenderer->setEnabled(true);
  if (bagCollider) bagCollider->setEnabled(true);
}

// Depends on onUpdate refreshing distance each frame, and ends in the first frame that finds it at
// 25 or more.
engine::Routine MoneyBag::ReappearWatch() {
  while (distance < 25) co_await engine::wait::nextFrame();
  if (potionEffectRenderer) potionEffectRenderer->setEnabled(true);
  if (bagCollider) bagCollider->setEnabled(true);
  show(hh, true);
  const std::string& name = object().name();
  // Swaps the six-letter marker for a dot: "Bag" became "Baghideme" on pickup and is now "Bag.".
  if (auto at = name.find("hideme"); at != std::string::npos)
    object().setName(name.substr(0, at) + "." + name.substr(at + 6));
}

// ---------------------------------------------------------------- labels

void InGameObjectives::fields(engine::Fields& f) { f("label", label); }

// Subscribing happens at creation because MoneyBagsManager posts the first objective from its
// onStart, and a later subscription could miss it.
void InGameObjectives::onCreate() {
  if (!label) label = getComponent<engine::Text>();
  MessageBus::AddObserver(Messages::OBJECTIVE, this, &InGameObjectives::UpdateLabel);
}

// Receives finished text; the wording and numbers are put together by the sender.
void InGameObjectives::UpdateLabel(const std::string& text) {
  if (label) label->setText(text);
}

void EndlessModeBagsCounter::fields(engine::Fields& f) { f("label", label); }

// Outside ENDLESS it returns before subscribing, so the hidden counter does no work.
void EndlessModeBagsCounter::onStart() {
  if (GameState::currentMode != Mode::ENDLESS) {
    object().setActive(false);
    return;
  }
  if (!label) label = getComponent<engine::Text>();
  MessageBus::AddObserver(Messages::MONEY_BAG_FOUND, this, &EndlessModeBagsCounter::OnBagFound);
  show();
}

// Keeps its own tally from the same message the manager counts, so neither needs a reference to
// the other.
void EndlessModeBagsCounter::OnBagFound() {
  ++count;
  show();
}

void EndlessModeBagsCounter::show() {
  if (label) label->setText(ScriptLocalization::CollectedBags() + " " + std::to_string(count));
}

}  // namespace game
