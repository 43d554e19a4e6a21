#pragma once
// The custom Krasue's face in the level: against the enemy choice Custom the Krasue model wears
// the player's mask picture, with its jaw held shut so the mask fits.
//
// CustomKrasueFace (on the Krasue model), when the level starts: against Custom the face material
// gets the texture without details and the mask mesh is shown; against any other monster the
// detailed texture. Then the mask file (CustomKrasueSettings::Path()) is loaded into the mask
// material with the editor's placement (offset and scale of "_MainTex"); without a readable file
// (missing, corrupt or too large) the mask keeps its scene texture and nothing else changes.
//
// ForceKrasueJawToShut (on the jaw bone): hidden against any monster but Custom; after each
// frame's animation the jaw's local rotation is set to the shut pose.
//
// Scene fields: CustomKrasueFace "mask", "krasueFaceWithoutDetails", "krasueFaceWithDetails",
// "krasueMat", "customMask".
#include <memory>

#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

namespace game {

class CustomKrasueFace : public engine::Component {
 public:
  std::shared_ptr<engine::Material> mask;
  std::shared_ptr<engine::Texture> krasueFaceWithoutDetails;
  std::shared_ptr<engine::Texture> krasueFaceWithDetails;
  std::shared_ptr<engine::Material> krasueMat;
  engine::Ref<engine::Object> customMask;

  void fields(engine::Fields& f) override;
  void onStart() override;
};

class ForceKrasueJawToShut : public engine::Component {
 public:
  static constexpr engine::Vec3 kShutPose{89.09388f, 259.6379f, 169.2304f};  // degrees

  void onStart() override;
  void onLateUpdate() override;
};

}  // namespace game
