/*
 * Small scene components that act from engine callbacks: some set things up once at creation or
 * start, others do a little work each frame. They do not call one another. What they share lies
 * outside them: the game state's mode, level and enemy, the render world's shader globals, the
 * game clock and the CHASE message. Where a per-frame method needs a starting value, such as a
 * position or a time, onStart takes it first.
 */
#include "level/level_events.h"

#include <cmath>

#include "core/game_state.h"
#include "core/message_bus.h"
#include "core/new_sound_manger.h"
#include "core/utils.h"
#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "level/player_manager.h"
#include "level/prop_sound.h"

namespace game {

namespace {
float gameTime() { return static_cast<float>(engine::Time::time()); }
}  // namespace

// ---------------------------------------------------------------- falloff

void FalloffSettings::fields(engine::Fields& f) {
  f("falloffFactor", falloffFactor);
  f("falloffColor", falloffColor);
  f("desaturationLevel", desaturationLevel);
}

void FalloffSettings::onCreate() {
  engine::ShaderGlobals& globals = engine::RenderWorld::of(runtime()).globals();
  globals.setFloat("_FalloffFactor", falloffFactor);
  globals.setColor("_FalloffColor", falloffColor);
  globals.setFloat("_DesaturationLevel", desaturationLevel);
  // A scene may have no main camera at this point; the shader globals are written all the same.
  if (engine::Camera* main = engine::Camera::main()) main->setBackgroundColor(falloffColor);
  globals.disableKeyword("TURN_OFF_FALLOFF");
  globals.disableKeyword("TURN_OFF_LIGHTMAP");
}

// ---------------------------------------------------------------- the chase warning

void Blink::fields(engine::Fields& f) {
  f("run", run);
  f("blinkingInterval", blinkingInterval);
}

void Blink::onStart() {
  t = gameTime();
  // The monster kind is decided when the scene starts: later in the level the game state names
  // the Krasue whatever was chosen.
  twoMonsters_ = GameState::currentEnemy == Enemy::Double;
  MessageBus::AddObserver(Messages::CHASE, this, &Blink::ToggleBlink);
}

// With one monster the last message wins, so a single false ends the warning however many trues
// came before. With two, true, true, false gives counts 1, 2, 1 and the warning stays; one more
// false gives 0 and clears it.
void Blink::ToggleBlink(bool chasing) {
  if (!twoMonsters_) {
    isChasing = chasing;
    return;
  }
  if (chasing) {
    ++monsterCounter;
    isChasing = true;
  } else if (monsterCounter > 0) {
    if (--monsterCounter == 0) isChasing = false;
  }
}

void Blink::onUpdate() {
  if (!run) return;
  if (!isChasing) {
    run->setEnabled(false);
    return;
  }
  const float now = gameTime();
  // t moves only on a flip, so a chase that starts long after the last one shows the label on its
  // first frame. Taking now, not t plus the interval, means a slow frame causes one flip and no
  // burst: with 0.5 and t at 10, a flip at 10.6 puts the next after 11.1.
  if (now > t + blinkingInterval) {
    t = now;
    run->setEnabled(!run->enabled());
  }
}

// ---------------------------------------------------------------- the rats

void EatingRats::fields(engine::Fields& f) { f("rats", rats); }

void EatingRats::onTriggerEnter(engine::Collider& other) {
  if (!source_) source_ = addPropSource(object());
  if (!other.object().compareTag("Player") || scared_) return;
  // Set before the routine starts, so a player stepping out and back in during the one-second wait
  // cannot start a second scare.
  scared_ = true;
  startRoutine(Scare());
}

engine::Routine EatingRats::Scare() {
  if (source_) NewSoundManger::PlayOnSource("eatingRats", *source_);
  co_await Diderivud::Utils::GetDelay(1);
  // A rat waits with its running switched off (and may be hidden): both come on now.
  for (auto& rat : rats) {
    if (!rat) continue;
    rat->setActive(true);
    for (const auto& c : rat->components())
      if (!c->enabled()) c->setEnabled(true);
  }
  object().setActive(false);
}

// ---------------------------------------------------------------- hiding by mode and level

void HalloweenManager::onStart() {
  // Reset ahead of the mode check, so it holds in the HALLOWEEN mode too.
  GameState::halloweenMultiplier = 1;
  if (GameState::currentMode == Mode::HALLOWEEN) return;
  for (engine::Object* o : runtime().findAllWithTag("Halloween")) o->setActive(false);
}

void HideForHospital::onStart() {
  if (GameState::currentLevel == Level::Hospital) object().setActive(false);
}

void MobileOnly::onCreate() { object().setActive(object().activeSelf()); }

void DeleteOnStart::onStart() { runtime().destroy(&object()); }

// ---------------------------------------------------------------- motion and rendering

void MeanderGirl::fields(engine::Fields& f) {
  f("objectToMeander", objectToMeander);
  f("meanderRadiusSideways", meanderRadiusSideways);
  f("meanderRadiusUpDown", meanderRadiusUpDown);
  f("meanderFreqSideways", meanderFreqSideways);
  f("meanderFreqUpDown", meanderFreqUpDown);
}

void MeanderGirl::onStart() {
  // The offsets are added to this fixed point each frame; adding them to the current position
  // would make the object drift away. At time 0 the default radii give x + 0 and y + 0.25.
  if (objectToMeander) startingPos = objectToMeander->transform().localPosition();
}

void MeanderGirl::onUpdate() {
  if (!objectToMeander) return;
  const float time = gameTime();
  objectToMeander->transform().setLocalPosition({startingPos.x + meanderRadiusSideways * std::sin(meanderFreqSideways * time),
                                                 startingPos.y + meanderRadiusUpDown * std::cos(meanderFreqUpDown * time),
                                                 startingPos.z});
}

void CollectibleBlink::onUpdate() {
  // Runs from 0 to 0.6 and never below zero, one pulse in about 1.26 s. The value is global, so
  // everything that reads it pulses in step.
  engine::RenderWorld::of(runtime()).globals().setFloat(kGlobal, 0.3f * std::sin(5 * gameTime()) + 0.3f);
}

void CopyPlayerCameraTransform::onStart() {
  if (engine::Object* camera = PlayerManager::Instance()->PlayerCamera()) playerCameraT = camera;
}

void CopyPlayerCameraTransform::onLateUpdate() {
  if (!playerCameraT) return;
  const engine::Transform& from = playerCameraT->transform();
  engine::Transform& to = transform();
  // While neither the camera nor this object moved since the last copy (the player stands, in
  // hiding), a copy again would change nothing.
  if (&from == copiedFrom_ && from.poseVersion() == fromSeenAt_ && to.poseVersion() == copiedAt_) return;
  to.setPositionAndRotation(from.position(), from.rotation());
  copiedFrom_ = &from;
  fromSeenAt_ = from.poseVersion();
  // Read after the write above, because that write counts as a move of this object. A version
  // taken earlier would never match, and the copy would run every frame.
  copiedAt_ = to.poseVersion();
}

void DestroyRenderTexture::fields(engine::Fields& f) { f("renderTexture", renderTexture); }

void DestroyRenderTexture::onDestroy() {
  // The texture is shared, so dropping this reference alone need not free it; it is released
  // outright.
  if (renderTexture) renderTexture->release();
}

// ---------------------------------------------------------------- markers

namespace {
// Pairs the names used for the field with the enum values; a new platform needs an entry here
// besides its enumerator.
const engine::EnumNames<ControlConfig::ControlConfigPlatform> kPlatformNames{
    {"Standalone", ControlConfig::ControlConfigPlatform::Standalone}, {"Mobile", ControlConfig::ControlConfigPlatform::Mobile}};
}

void ControlConfig::fields(engine::Fields& f) { f("platform", platform, kPlatformNames); }

void NotchScreenOffsets::fields(engine::Fields& f) {
  f("shiftXLandscapeLeft", shiftXLandscapeLeft);
  f("shiftXLandscapeRight", shiftXLandscapeRight);
  f("shiftY", shiftY);
}

void HighlightedAsNonStatic::fields(engine::Fields& f) { f("material", material); }

}  // namespace game
