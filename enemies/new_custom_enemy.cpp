/*
 * Drives an enemy, alone or as one of a pair, from an integer `state` polled each frame: 1 patrols
 * and chases, 2 runs the kill, 5 holds it still with its agent off. patrol() moves 1 to 2 on
 * contact, the ScreenFader routine ends the kill by putting the pair in 5, and Revive returns this
 * enemy to 1 after a delay. Partners write directly into each other's `blinde`, `master` and
 * `state`, so a change to these fields affects both objects.
 */
#include "enemies/new_custom_enemy.h"

#include <algorithm>

#include "core/new_sound_manger.h"
#include "core/screen_fader.h"
#include "core/utils.h"
#include "engine/data/fields.h"
#include "engine/input/first_person.h"
#include "engine/render/light.h"
#include "engine/scene/log.h"
#include "engine/scene/quaternion.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "engine/third_person/third_person.h"
#include "level/player_manager.h"
#include "level/prop_sound.h"

namespace game {
namespace {

template <class C>
void enable(engine::Object* o, bool on) {
  if (o)
    if (auto* c = o->getComponent<C>()) c->setEnabled(on);
}

}  // namespace

void NewCustomEnemy::fields(engine::Fields& f) {
  f("nodes", nodes);
  f("ch", ch);
  f("state", state);
  f("anim", anim);
  f("warring", warring);
  f("iammain", iammain);
  f("enemyCamera", enemyCamera);
  f("replacementShader", replacementShader);
  f("monsterOverlayCamera", monsterOverlayCamera);
  f("playerCamera", playerCamera);
  f("monsterFaceZoomPoint", monsterFaceZoomPoint);
  f("soundname", soundname);
  f("yourenemy", yourenemy);
  f("master", master);
}

void NewCustomEnemy::onCreate() {
  if (!enemyCamera) return;
  auto* light = enemyCamera->object().addComponent<engine::Light>();
  light->setColor(engine::Color::white());
  light->setRange(13);
  light->setEnabled(false);
}

void NewCustomEnemy::onStart() {
  // Scene values win; nodes, player and camera are looked up only where the scene left them empty.
  if (nodes.empty())
    for (engine::Object* o : runtime().findAllWithTag("node")) nodes.emplace_back(o);
  if (enemyCamera && replacementShader) enemyCamera->setReplacementShader(replacementShader, "RenderType");
  source_ = addPlainPropSource(object());
  if (PlayerManager* players = PlayerManager::Instance()) {
    if (!ch) ch = players->Player();
    if (!playerCamera) playerCamera = players->PlayerCamera();
  }
}

NewCustomEnemy* NewCustomEnemy::Partner() const {
  return yourenemy ? yourenemy->getComponent<NewCustomEnemy>() : nullptr;
}

void NewCustomEnemy::onUpdate() {
  // `third` is refreshed at the end of this method, so the choice rests on the previous frame's
  // rig.
  dis = third ? 7.0f : kChaseDistance;
  NewCustomEnemy* partner = Partner();
  if (master && partner) {
    const float a = engine::distance(transform().position(), partner->transform().position());
    // Only the master judges the gap. Closer together than `dis`, the partner is blinded and keeps
    // patrolling while the master may chase; further apart, both may. At exactly `dis` the flags
    // stay as they were.
    if (a > dis) {
      blinde = false;
      partner->blinde = false;
    } else if (a < dis) {
      partner->blinde = true;
      blinde = false;
    }
  }
  auto* agent = getComponent<engine::NavMeshAgent>();
  if (state == 1) {
    if (agent) agent->setEnabled(true);
    patrol();
  }
  if (state == 5 && agent) agent->setEnabled(false);
  // Tested after patrol(), which may just have set 2, so the kill begins in the same frame as the
  // contact.
  if (state == 2) {
    if (agent) agent->setEnabled(true);
    kill();
  }
  if (engine::Object* rig = thirdFind_.byTag(runtime(), "player"); third.get() != rig) third = rig;
}

// On false, `index` keeps its old value.
bool NewCustomEnemy::drawNode(int& index) {
  if (nodes.size() < 2) {
    if (!nodesWarned_) {
      nodesWarned_ = true;
      engine::log::warn("{} has fewer than two patrol nodes and does not patrol", object().name());
    }
    return false;
  }
  index = runtime().random().range(0, static_cast<int>(nodes.size()) - 1);
  return true;
}

void NewCustomEnemy::patrol() {
  if (!ch) return;
  auto* agent = getComponent<engine::NavMeshAgent>();
  // Despite its name this is the plain distance, not its square. It is stored before the early
  // exits because the partner compares its own distance with it.
  dist2 = engine::distance(transform().position(), ch->transform().position());
  // `warn` stays false until warnining ends, 0.2 + 0.5 = 0.7 s later, so flashes do not overlap
  // but repeat while the player stays near.
  if (dist2 < kWarnDistance && warn) {
    startRoutine(warnining());
    warn = false;
  }
  // A blinded enemy walks its nodes even with the player in range.
  if (dist2 >= kChaseDistance || blinde) {
    if (nodes.size() < 2 || i < 0 || static_cast<std::size_t>(i) >= nodes.size()) {
      drawNode(i);  // logs once when there are too few nodes
      return;
    }
    engine::Object* node = nodes[static_cast<std::size_t>(i)].get();
    if (node && engine::distance(transform().position(), node->transform().position()) < kNodeReached) drawNode(i);
    // drawNode may have changed `i`, so the node is read again.
    node = nodes[static_cast<std::size_t>(i)].get();
    if (node && agent) agent->setDestination(node->transform().position());
    return;
  }
  if (iammain)
    if (NewCustomEnemy* partner = Partner()) {
      // One enemy decides for both, which leaves exactly one master: at 4 m against the partner's
      // 6 m this one is, and at equal distances the partner is.
      const bool nearer = dist2 < partner->dist2;
      master = nearer;
      partner->master = !nearer;
    }
  if (agent) agent->setDestination(ch->transform().position());
  if (dist2 < kKillDistance) {
    if (anim) anim->setTrigger("attack");
    state = 2;
  }
}

engine::Routine NewCustomEnemy::warnining() {
  co_await Diderivud::Utils::GetDelay(0.2f);
  if (warring) warring->setActive(true);
  co_await Diderivud::Utils::GetDelay(0.5f);
  if (warring) warring->setActive(false);
  warn = true;
}

// Runs each frame while the state is 2; `once` guards the steps that must happen a single time per
// kill.
void NewCustomEnemy::kill() {
  if (ch) transform().lookAt(ch->transform().position());
  if (monsterOverlayCamera) monsterOverlayCamera->setEnabled(true);
  engine::Camera* camera = playerCamera ? playerCamera->getComponent<engine::Camera>() : nullptr;
  const float dt = static_cast<float>(engine::Time::deltaTime());
  // Narrows by 30 degrees a second, about 0.5 a frame at 60 frames a second; the last step may end
  // slightly below the limit.
  if (camera && camera->fieldOfView() > kKillFieldOfView) camera->setFieldOfView(camera->fieldOfView() - dt * 30);
  if (once) {
    startRoutine(ScreenFader());
    if (source_) NewSoundManger::PlayOnSource(soundname, *source_);
    if (third)
      if (auto* body = third->getComponent<engine::Animator>()) body->setBool("die", true);
    once = false;
  }
  if (third) enable<engine::ThirdPersonMovement>(third.get(), false);
  enable<engine::FirstPersonCamera>(playerCamera.get(), false);
  enable<engine::FirstPersonController>(ch.get(), false);
  if (playerCamera && monsterFaceZoomPoint) {
    engine::Transform& view = playerCamera->transform();
    const engine::Quat toFace = engine::Quat::lookRotation(monsterFaceZoomPoint->transform().position() - view.position());
    // The factor reaches 1 at frames of 10 ms or longer, so at 60 frames a second the view snaps
    // to the face at once.
    view.setRotation(engine::slerp(view.rotation(), toFace, std::min(1.0f, dt * 100)));
    if (monsterOverlayCamera) {
      monsterOverlayCamera->transform().setPositionAndRotation(view.position(), view.rotation());
      if (camera) monsterOverlayCamera->setFieldOfView(camera->fieldOfView());
    }
  }
  if (PlayerManager* players = PlayerManager::Instance())
    if (engine::Object* heart = players->Heart()) {
      // Aims below the heart and replaces the turn made at the top. For a heart at height 2 the
      // aim is 0.1 for the object named Enemy_Krasue and 1 for others, so renaming that object
      // changes its pose.
      const float below = object().name() == "Enemy_Krasue" ? 1.9f : 1.0f;
      transform().lookAt(heart->transform().position() - engine::Vec3{0, below, 0});
    }
}

void NewCustomEnemy::placeAtRandomNode() {
  int index = 0;
  if (!drawNode(index)) return;
  // Keeps the patrol index in step with the place the enemy now stands.
  i = index;
  if (engine::Object* node = nodes[static_cast<std::size_t>(index)].get()) transform().setPosition(node->transform().position());
}

void NewCustomEnemy::freezePair() {
  state = 5;
  if (NewCustomEnemy* partner = Partner()) partner->state = 5;
}

// The method hides the class of the same name, hence the game:: prefix inside it. The revive menu
// comes at 2.3 + 1 = 3.3 s.
engine::Routine NewCustomEnemy::ScreenFader() {
  game::ScreenFader* fader = game::ScreenFader::Instance();
  if (fader) fader->fadeIn = true;
  co_await Diderivud::Utils::GetDelay(2.3f);
  // Fetched again, since the fader may have changed during the wait.
  if ((fader = game::ScreenFader::Instance())) fader->fadeIn = false;
  co_await Diderivud::Utils::GetDelay(1);
  if (ReviveManager* revive = ReviveManager::Instance()) revive->ShowReviveMenu();
  if (anim) anim->resetTrigger("attack");
  placeAtRandomNode();
  // No wait separates this from freezePair; a frame that saw `once` true with the state still 2
  // would start a second kill.
  once = true;
  freezePair();
}

engine::Routine NewCustomEnemy::returna() {
  co_await Diderivud::Utils::GetDelay(2.3f);
  state = 1;
}

void NewCustomEnemy::Revive() {
  placeAtRandomNode();
  // The state must leave 2 before the controls come back, as the next kill() would switch them off
  // again. The agent goes off at the next update and stays off until returna sets 1.
  freezePair();
  startRoutine(returna());
  enable<engine::FirstPersonCamera>(playerCamera.get(), true);
  enable<engine::FirstPersonController>(ch.get(), true);
  if (playerCamera)
    if (auto* camera = playerCamera->getComponent<engine::Camera>()) camera->setFieldOfView(kRevivedFieldOfView);
  if (game::ScreenFader* fader = game::ScreenFader::Instance()) fader->fadeIn = true;
  if (monsterOverlayCamera) monsterOverlayCamera->setEnabled(false);
  if (third) {
    enable<engine::ThirdPersonMovement>(third.get(), true);
    if (auto* body = third->getComponent<engine::Animator>()) body->setBool("die", false);
  }
}

}  // namespace game
