/*
 * Dresses the Krasue's face at scene start according to the chosen enemy, and holds the jaw shut
 * for the custom one.
 */
#include "enemies/custom_krasue_face.h"

#include "core/custom_krasue_settings.h"
#include "core/game_state.h"
#include "core/utils.h"
#include "engine/data/fields.h"

namespace game {

void CustomKrasueFace::fields(engine::Fields& f) {
  f("mask", mask);
  f("krasueFaceWithoutDetails", krasueFaceWithoutDetails);
  f("krasueFaceWithDetails", krasueFaceWithDetails);
  f("krasueMat", krasueMat);
  f("customMask", customMask);
}

void CustomKrasueFace::onStart() {
  const bool custom = GameState::currentEnemy == Enemy::Custom;
  // Both choices write the texture, so the result does not depend on what the material held
  // before.
  if (krasueMat) krasueMat->setMainTexture(custom ? krasueFaceWithoutDetails : krasueFaceWithDetails);
  if (custom && customMask) customMask->setActive(true);

  // Runs for every enemy choice, not just Custom. Without a readable picture the mask keeps its
  // texture, offset and scale.
  auto picture = Diderivud::Utils::LoadPNG(CustomKrasueSettings::Path());
  if (!picture || !mask) return;
  mask->setMainTexture(picture);
  mask->setMainTextureOffset(CustomKrasueSettings::TextureUVConfig.GetOffset());
  mask->setMainTextureScale(CustomKrasueSettings::TextureUVConfig.GetScale());
}

void ForceKrasueJawToShut::onStart() {
  if (GameState::currentEnemy != Enemy::Custom) object().setActive(false);
}

// Set again at each late update, so a rotation given to the jaw earlier in the frame does not
// last.
void ForceKrasueJawToShut::onLateUpdate() { transform().setLocalEulerAngles(kShutPose); }

}  // namespace game
