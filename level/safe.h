#pragma once
// Two small puzzles of the Mansion: the safe opened by a code found in pieces, and the planked door
// of the secret room opened with a saw.
//
// Safe sits on the safe's door, which is what turns. When the scene starts it hides every object
// tagged "SafeFragment" and shows four of them, drawn at random (distinct spots), giving the k-th
// the look `codeFragmentMesh[k]`. Each fragment tapped (SafeCode) posts SAFE_CODE_FOUND; the safe
// then shows the next line of the code on the feedback label ("safe_code_1" .. "safe_code_4", in the
// order found, whichever piece it was) and after the fourth it is unlocked and its journal entry
// `safe` is unlocked. Tapped while locked it says "SafeLocked"; unlocked, it turns its door towards
// `endTransform`'s rotation over 0.5 s (each frame a slerp from where the door stands, so it ends
// close to, not exactly at, the open pose), its own collider `safeCollider` off, and then the bag
// inside (`bag`, a collider disabled until then) can be taken. A level with fewer than four
// fragment spots gets a fragment on each spot it has (logged), and its safe stays locked.
//
// SecretRoomDoor is the planked door. When the scene starts it hides every object tagged "Saw" and
// shows one of them at random (none when the level has none: logged). The saw (Saw) tapped posts
// SAW_FOUND, plays "takeIt", says "ThisSawMight" and disappears. Without the saw the planks answer
// "YouNeedASaw"; with it a tap plays "saw", takes the planks away (`planks` hidden, their collider
// `capsuleCollider` off) and enables `doorCollider`, the door behind them, which can then be used.
//
// All four answer a press on their collider as well as the tap.
//
// Scene fields: Safe "bag", "safeCollider", "endTransform", "codeFragmentMesh" (4 meshes), "safe"
// (a journal record); SecretRoomDoor "capsuleCollider", "doorCollider", "planks". SafeCode and
// Saw have none.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/data/mesh.h"
#include "engine/physics/collider.h"
#include "engine/scene/handle.h"
#include "engine/scene/routine.h"
#include "level/interaction.h"
#include "level/journal_data.h"

namespace game {

class Safe : public Interactable {
 public:
  static constexpr int kFragments = 4;
  static constexpr double kOpenSeconds = 0.5;

  bool isLocked = true;
  engine::Ref<engine::Collider> bag;
  engine::Ref<engine::Collider> safeCollider;
  engine::Ref<engine::Object> endTransform;
  engine::Ref<engine::Object> startTransforn;  // its own object, taken when it opens
  int codesCounter = 0;
  std::vector<std::shared_ptr<engine::Mesh>> codeFragmentMesh;
  JournalData safe;
  std::vector<std::string> safeCodeFoundMessage;

  // Handler of SAFE_CODE_FOUND.
  void SafeCodeFound();
  void Clicked() override;

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onPointerDown() override { Press(); }

 private:
  void PlaceFragments();
  engine::Routine Open();
};

class SafeCode : public Interactable {
 public:
  void Clicked() override;
  void onPointerDown() override { Press(); }
};

class Saw : public Interactable {
 public:
  void Clicked() override;
  void onStart() override;
  void onPointerDown() override { Press(); }

 private:
  engine::Ref<engine::AudioSource> source_;
};

class SecretRoomDoor : public Interactable {
 public:
  bool hasPlayerASaw = false;
  engine::Ref<engine::Collider> capsuleCollider;
  engine::Ref<engine::Collider> doorCollider;
  engine::Ref<engine::Object> planks;

  // Handler of SAW_FOUND.
  void SawFound() { hasPlayerASaw = true; }
  void Clicked() override;

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onPointerDown() override { Press(); }

 private:
  engine::Ref<engine::AudioSource> source_;
};

}  // namespace game
