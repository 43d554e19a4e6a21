/*
 * Runs the level's small scare components, which react to engine callbacks such as start, update,
 * trigger and collision. Timed sequences are either coroutines that wait with GetDelay or update
 * methods that compare the game time with a stored last time plus a random gap. ShakingItemBase
 * and StaticTv also listen on the MessageBus for the monster's floor and check it against the
 * player's floor in FloorManager. Group sounds go through the current SoundGroupManager, looked up
 * at each use, and the helpers do nothing when there is none.
 */
#include "level/ambient_scares.h"

#include <cmath>

#include "core/game_state.h"
#include "core/message_bus.h"
#include "core/new_sound_manger.h"
#include "core/utils.h"
#include "engine/audio/sound_groups.h"
#include "engine/data/fields.h"
#include "engine/input/footsteps.h"
#include "engine/physics/collider.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "level/blackouts.h"
#include "level/floor_manager.h"
#include "level/player_manager.h"
#include "level/prop_sound.h"

namespace game {

namespace {

float gameTime() { return static_cast<float>(engine::Time::time()); }

// Returns false when no sound manager is current; otherwise the manager's own answer.
bool playAt(std::string_view group, engine::Object& at, float volume = 1, std::string_view variation = {}) {
  auto* sounds = engine::SoundGroupManager::current();
  return sounds && sounds->playAt(group, at, volume, variation);
}

// One clip of a random variation of `group` from the sound lookup, on `source`.
void playRandomVariation(std::string_view group, engine::AudioSource& source) {
  auto* sounds = engine::SoundGroupManager::current();
  engine::SoundGroup* g = sounds ? sounds->group(group) : nullptr;
  if (!g) return;
  std::vector<engine::SoundVariation*> variations = g->variations();
  if (variations.empty()) return;
  // The range must leave out its upper bound: three variations allow indices 0, 1 and 2. The empty
  // check above keeps the range from being 0 to 0.
  engine::SoundVariation* v = variations[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(variations.size())))];
  if (auto clip = v->clip()) source.playOneShot(clip);
}

bool isPlayer(const engine::Collider& c) { return c.object().compareTag("Player"); }

}  // namespace

// ---------------------------------------------------------------- emitters

void PlayRandomSound::fields(engine::Fields& f) {
  f("variationName", variationName);
  f("interval", interval);
  f("bn", bn);
}

void PlayRandomSound::onStart() {
  startRoutine(FootstepsOn());
  startRoutine(SoundLoop());
}

// Runs the footstep switch again, including its one-second wait and its checks.
void PlayRandomSound::playesound() { startRoutine(FootstepsOn()); }

engine::Routine PlayRandomSound::FootstepsOn() {
  co_await Diderivud::Utils::GetDelay(1);
  // Checked after the wait, so a change of `bn` or of the character during that second still
  // counts. The routine only ever enables the footsteps.
  if (!bn || GameState::chchchc == charcter::ch || GameState::chchchc == charcter::kr) co_return;
  if (auto* steps = getComponent<engine::Footsteps>()) steps->setEnabled(true);
}

engine::Routine PlayRandomSound::SoundLoop() {
  for (;;) {
    // Waiting comes first, so the first sound is heard one interval after the start.
    co_await Diderivud::Utils::GetDelay(static_cast<float>(interval));
    playAt(variationName, object(), 0.5f);
  }
}

void PlaySoundWhenPlayerInTrigger::fields(engine::Fields& f) {
  f("variationName", variationName);
  f("intervalMin", intervalMin);
  f("intervalMax", intervalMax);
}

void PlaySoundWhenPlayerInTrigger::onTriggerEnter(engine::Collider& other) {
  if (isPlayer(other)) startRoutine(SoundLoop());
}

void PlaySoundWhenPlayerInTrigger::onTriggerExit(engine::Collider& other) {
  // Ends the loop in the middle of its wait, so a sound still pending is dropped and the next
  // entry begins with a fresh delay.
  if (isPlayer(other)) stopAllRoutines();
}

engine::Routine PlaySoundWhenPlayerInTrigger::SoundLoop() {
  for (;;) {
    // Drawn again for each round, so the gaps vary within one visit.
    co_await Diderivud::Utils::GetDelay(static_cast<float>(runtime().random().range(intervalMin, intervalMax)));
    playAt(variationName, object(), 1);
  }
}

// ---------------------------------------------------------------- shaking furniture

void ShakingItemBase::onStart() {
  source_ = addPropSource(object(), kMinDistance, kMaxDistance);
  // The rest pose has to be saved before any shake starts, because onUpdate() puts the item back
  // to exactly these values.
  initialRotation = transform().rotation();
  initialPosition = transform().position();
  MessageBus::AddObserver(Messages::ENEMY_ON_THE_SAME_FLOOR, this, &ShakingItemBase::IsEnemyOnTheSameFloor);
}

// Only sets flags; onUpdate() does the shaking and the restoring. Clearing isInInitialPosition
// records that a restore is due, so an item that never shook is not touched when the monster
// leaves.
void ShakingItemBase::IsEnemyOnTheSameFloor(bool same) {
  FloorManager* floors = FloorManager::Instance();
  if (same && floors->playerFloor == floors->GetFloor(transform().position())) {
    isShaking = true;
    isInInitialPosition = false;
  } else {
    isShaking = false;
  }
}

void ShakingItemBase::onUpdate() {
  const float now = gameTime();
  // Both times start at 0, so the first check passes as soon as the game time is above 0. After
  // that, this holds back the next shake and also the restore until the current shake has run its
  // time.
  if (now <= lastCheckTime + randomTime) return;
  if (isShaking) {
    // The draw gives 15 to 24 quarter seconds: 15 * 0.25 = 3.75 s and 24 * 0.25 = 6 s. The same
    // value is the shake's length and the gap to the next one, so shakes follow each other without
    // overlapping.
    randomTime = static_cast<float>(runtime().random().range(15, 25)) * 0.25f;
    engine::tween::shakeRotation(transform(), {1, 10, 1}, randomTime);
    playShakingSound(FloorManager::Instance()->IsEnemyClose() ? closeGroup() : farGroup());
    lastCheckTime = now;
  } else if (!isInInitialPosition) {
    // Tweens are cancelled before the pose is set, since one still running could turn the item
    // away from it again. The flag then makes this branch run once per restore.
    engine::tween::cancelAll(object());
    transform().setPositionAndRotation(initialPosition, initialRotation);
    isInInitialPosition = true;
  }
}

void ShakingItemBase::playShakingSound(const char* group) {
  // The groups' voices are read from the scene's sound-group manager each time, so nothing is
  // kept from another scene's manager.
  auto* sounds = engine::SoundGroupManager::current();
  // With all of the group's voices busy the creak is skipped, while the shake itself goes on.
  if (!sounds || sounds->activeVoices(group) >= sounds->totalVoices(group)) return;
  sounds->playAt(group, object(), 1);
  // Adds a one-shot from the same group on the item's own source, whose distances were set in
  // onStart().
  if (source_) playRandomVariation(group, *source_);
}

// ---------------------------------------------------------------- the shutting door

void ShuttingDoor::fields(engine::Fields& f) {
  f("doorMesh", doorMesh);
  f("rotation", rotation);
}

void ShuttingDoor::onStart() {
  source_ = addPropSource(object());
  // The closed yaw, read once before any swing; Swing() computes both of its targets from it.
  if (doorMesh) baseRotation = doorMesh->transform().localEulerAngles().y;
}

void ShuttingDoor::onTriggerEnter(engine::Collider& other) {
  if (!isPlayer(other) || FloorManager::Instance()->isEnemyOnTheSameFloor) return;
  // The chance is rolled only after the tests above, so other colliders and entries with the
  // monster on the floor use up no roll.
  if (Diderivud::Utils::Probability(kChance)) startRoutine(Swing());
}

engine::Routine ShuttingDoor::Swing() {
  if (!doorMesh) co_return;
  // The target is absolute, not relative to the current yaw: with a base of 30 and a rotation of
  // 90 the leaf goes to 120 and later back to 30. Repeated swings therefore never add up.
  engine::tween::rotateLocalYaw(doorMesh->transform(), baseRotation + static_cast<float>(rotation), 1.5).setEase(engine::Ease::InOutQuad);
  if (source_) playRandomVariation("door", *source_);
  // As long as the opening tween, so the slam sounds when the leaf is fully open and starts to
  // close.
  co_await Diderivud::Utils::GetDelay(1.5f);
  if (source_) NewSoundManger::PlayOnSource("doorSlam", *source_);
  // Tested again because the mesh may have gone during the wait.
  if (doorMesh) engine::tween::rotateLocalYaw(doorMesh->transform(), baseRotation, 0.5).setEase(engine::Ease::InOutQuad);
}

// ---------------------------------------------------------------- the static TV

void StaticTv::fields(engine::Fields& f) { f("staticScreen", staticScreen); }

void StaticTv::onStart() {
  player = runtime().findWithTag("Player");
  MessageBus::AddObserver(Messages::ENEMY_ON_THE_SAME_FLOOR, this, &StaticTv::IsEnemyOnTheSameFloor);
}

// The guard lets the floor message and the proximity check both call this without starting the
// sound twice.
void StaticTv::StaticOn() {
  if (isStaticOn) return;
  isStaticOn = true;
  playAt("fx", object(), 1, "static");
}

// Unlike StaticOn() this has no guard: each call stops the sound, turns the lights on and hides
// the screen. That also ends a flicker that stopped in its dark phase.
void StaticTv::StaticOff() {
  isStaticOn = false;
  if (auto* sounds = engine::SoundGroupManager::current()) sounds->stopGroupAt("fx", object());
  BlackoutManager::Instance()->On();
  if (staticScreen) staticScreen->setActive(false);
}

void StaticTv::IsEnemyOnTheSameFloor(bool same) {
  if (same && FloorManager::Instance()->playerFloor == kStaticFloor) StaticOn();
  else StaticOff();
}

void StaticTv::onUpdate() {
  // 1. Proximity, from the last frame's distance; only a change of it acts.
  const bool nearNow = dist < kNear;
  // Acting only on a change keeps StaticOff() from switching the lights on in every frame the
  // player is far away.
  if (nearNow != near_) {
    near_ = nearNow;
    if (nearNow) StaticOn();
    else StaticOff();
  }
  // 2. The distance for the next frame.
  if (player) dist = distance(transform().position(), player->transform().position());
  // 3. The flicker.
  if (!isStaticOn) return;
  const float now = gameTime();
  if (now <= lastCheckTime + randomTime) return;
  // Draws 0 or 1 with equal chance. A 1 shows the screen and darkens the level, a 0 does the
  // reverse; the same draw twice running leaves the picture as it is.
  if (runtime().random().range(0, 2) == 1) {
    if (staticScreen) staticScreen->setActive(true);
    BlackoutManager::Instance()->Off();
  } else {
    BlackoutManager::Instance()->On();
    if (staticScreen) staticScreen->setActive(false);
  }
  lastCheckTime = now;
  // The gap is drawn after each flip. A frame longer than the gap gives one flip, since the test
  // runs once per update.
  randomTime = runtime().random().range(0.02f, 0.03f);
}

void StaticTv::onCollisionEnter(const engine::Collision& collision) {
  if (!collision.object || !(collision.object->compareTag("Player") || collision.object->compareTag("player"))) return;
  // With the box off the player can pass through; onCollisionExit() turns it on again.
  if (auto* box = getComponent<engine::BoxCollider>()) box->setEnabled(false);
}

void StaticTv::onCollisionExit(const engine::Collision& collision) {
  if (!collision.object || !(collision.object->compareTag("Player") || collision.object->compareTag("player"))) return;
  StaticOff();
  // Forgetting the proximity lets the next update decide afresh: with the player still 1.5 m away,
  // nearNow is true against a false near_, and the static starts again.
  near_ = false;
  if (auto* box = getComponent<engine::BoxCollider>()) box->setEnabled(true);
}

// ---------------------------------------------------------------- thunder, roll, teleport

void ThunderStrikes::fields(engine::Fields& f) {
  f("Openn", Openn);
  f("Open", Open);
}

void ThunderStrikes::onStart() { source_ = addPlainPropSource(object()); }

void ThunderStrikes::onTriggerEnter(engine::Collider& other) {
  if (!firstTime || !isPlayer(other)) return;
  // Cleared before the routine starts, so walking in again during the seven seconds cannot start a
  // second strike.
  firstTime = false;
  startRoutine(Strike());
}

engine::Routine ThunderStrikes::Strike() {
  if (source_) NewSoundManger::PlayOnSource("lightning", *source_);
  if (Open && Openn) Openn->setActive(true);
  co_await Diderivud::Utils::GetDelay(7);
  // Comes last, as it switches off the object this routine belongs to. By then the lightning has
  // had seven seconds to play.
  object().setActive(false);
}

void ShakeCamera::onUpdate() {
  // The lamp sways about its own pitch and yaw. They are read back from its pose only after
  // something else turned it (or what it hangs from): in between, its pose is the last sway.
  engine::Transform& t = transform();
  // The starting value of swayedAt_ matches no ordinary version, so the first update reads the
  // pose.
  if (t.poseVersion() != swayedAt_) {
    const engine::Vec3 e = t.eulerAngles();
    pitch_ = e.x;
    yaw_ = e.y;
  }
  // The sine takes seconds as radians, so one full sway lasts about 6.28 s; at 1.57 s the roll is
  // at its 30 degree peak. It follows real time, not the game time used elsewhere here.
  const float roll = std::sin(static_cast<float>(engine::Time::realtimeSinceStartup())) * kRoll;
  t.setEulerAngles({pitch_, yaw_, roll});
  // Must be read after setEulerAngles(), which changes the version. An earlier value would make
  // the next update take this sway for an outside turn.
  swayedAt_ = t.poseVersion();
}

void Teleport::onStart() {
  source_ = addPlainPropSource(object());
  player2 = runtime().findWithTag("player");
  // Emptied first, so that running the start again does not list each gate twice.
  exitGates.clear();
  for (engine::Object* gate : runtime().findAllWithTag("MansionPortal")) exitGates.emplace_back(gate);
  player = PlayerManager::Instance()->Player();
}

// The collider's tag only selects who jumps; the object moved is the one found in onStart(). The
// two tags differ just in case, so the comparison must stay case-sensitive.
void Teleport::onTriggerEnter(engine::Collider& other) {
  if (other.object().compareTag("Player")) {
    if (player) jump(*player);
  } else if (other.object().compareTag("player")) {
    if (player2) jump(*player2);
  }
}

void Teleport::jump(engine::Object& who) {
  if (source_) NewSoundManger::PlayOnSource("teleportJump", *source_);
  if (exitGates.empty()) return;
  const auto& gate = exitGates[static_cast<std::size_t>(runtime().random().range(0, static_cast<int>(exitGates.size())))];
  // A gate that has gone since the start leaves the player in place. Only the position changes;
  // the player's rotation is kept.
  if (gate) who.transform().setPosition(gate->transform().position());
}

// ---------------------------------------------------------------- decorations and the stub

void Hollowenscript::fields(engine::Fields& f) {
  f("projectile", projectile);
  f("candlestick", candlestick);
  f("candle", candle);
  f("pumpkinsmall", pumpkinsmall);
  f("pumpkinbig", pumpkinbig);
  f("treats", treats);
  f("meats", meats);
  f("Portal1", Portal1);
  f("Portal2", Portal2);
  f("Portal3", Portal3);
}

void Hollowenscript::onStart() {
  if (!projectile) return;
  engine::InstantiateOptions options;
  // The copy starts at this object's own position and rotation, and keeps that pose if no kind
  // flag is set.
  options.parent = &object();
  options.position = transform().position();
  options.rotation = transform().rotation();
  engine::Object* copy = projectile->instantiate(runtime(), options);
  if (!copy) return;
  gg = copy;
  struct Pose {
    bool on;
    engine::Vec3 position, scale;
    bool turned;
  };
  // A unit quaternion (four squares of 0.25 add up to 1) that turns by 120 degrees. Only the
  // portals use it.
  const engine::Quat portalTurn{0.5f, -0.5f, -0.5f, 0.5f};
  const Pose poses[] = {
      {candlestick, {0, 0, 0}, {126, 126, 126}, false},
      {candle, {0, 0, 0.15f}, {20.02881f, 20.0288f, 40.05761f}, false},
      {pumpkinsmall, {-0.028f, -0.216f, -0.018f}, {1.124232f, 1.124232f, 1.124232f}, false},
      {pumpkinbig, {0.188f, -0.238f, -0.229f}, {0.9374906f, 0.997995f, 0.8051579f}, false},
      {treats, {0, -0.027f, 0}, {0.521108f, 0.521108f, 0.521108f}, false},
      {meats, {0, -0.0141f, 0}, {0.7790505f, 0.7790505f, 0.7790505f}, false},
      {Portal1, {-1.068f, 0.078f, -0.145f}, {2.710569f, 2.710569f, 2.710569f}, true},
      {Portal2, {-0.026f, 1.029f, 0.99529f}, {1.583836f, 1.738735f, 1.583836f}, true},
      {Portal3, {0.717f, 0.08f, -0.29f}, {2.710569f, 2.918245f, 2.710569f}, true},
  };
  engine::Transform& t = copy->transform();
  // There is no early exit, so the order of the table is the priority: with candle and Portal1
  // both set, the position and scale of Portal1 remain. Portals stand last, so no unturned pose is
  // applied over a portal's rotation.
  for (const Pose& p : poses) {
    if (!p.on) continue;
    t.setLocalPosition(p.position);
    t.setLocalScale(p.scale);
    if (p.turned) t.setLocalRotation(portalTurn);
  }
}

void TurnOffFlashlight::onStart() {
  spotlight = getComponent<engine::Light>();
  startRoutine(Say());
}

// The co_return makes this a coroutine, as startRoutine() needs, although it never waits.
engine::Routine TurnOffFlashlight::Say() {
  engine::log::info("Turn off Flash Light here");
  co_return;
}

}  // namespace game
