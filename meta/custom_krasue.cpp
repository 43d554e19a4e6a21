/*
 * Turns touches into a placement for the mask picture, publishes it for the rest of the game and
 * can save a picture as the mask file. Each frame the touches, the frame time and the picture's
 * aspect go through MaskGestures, and the resulting four numbers are copied to the shared
 * settings. The setters change the same gesture state, so the next frame's step works on from
 * their values.
 */
#include "meta/custom_krasue.h"

#include <algorithm>
#include <vector>

#include "core/custom_events.h"
#include "core/custom_krasue_settings.h"
#include "core/game_state.h"
#include "core/utils.h"
#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/platform/files.h"
#include "engine/scene/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/time.h"
#include "engine/window/picture.h"

namespace game {
namespace {

bool moving(const engine::Touch& t) { return t.phase == engine::TouchPhase::Moved; }

// Shifts by one at most: 1.2 becomes 0.2 and -0.1 becomes 0.9, but 2.5 only becomes 1.5. Exactly 0
// and 1 are left alone.
float wrapOnce(float v) {
  if (v > 1) return v - 1;
  if (v < 0) return v + 1;
  return v;
}

}  // namespace

void MaskGestures::step(std::span<const engine::Touch> touches, float frameTime, float aspect) {
  if (touches.size() == 1) {
    const engine::Touch& t = touches[0];
    // Touching down only records the position, so the first move is measured from there and not
    // from where an earlier drag stopped.
    if (t.phase == engine::TouchPhase::Began || t.phase == engine::TouchPhase::Ended) {
      oldPos = t.position;
    } else if (moving(t)) {
      // A drag of 100 in a frame of 0.02 s subtracts 100 * 0.02 * 2 * 0.03 = 0.12; from 0.05 that
      // gives -0.07, which wraps to 0.93.
      xTrans -= (t.position.x - oldPos.x) * frameTime * 2 * 0.03f;
      yTrans -= (t.position.y - oldPos.y) * frameTime * 2 * 0.03f;
      oldPos = t.position;
    }
  } else if (touches.size() == 2 && moving(touches[0]) && moving(touches[1])) {
    const engine::Touch& a = touches[0];
    const engine::Touch& b = touches[1];
    const float now = (a.position - b.position).length();
    // Taking each finger's delta away restores its previous position, so no state is kept between
    // pinch frames. Spreading from 200 to 300 in 0.02 s changes xScale by 100 * 0.02 * -0.2 =
    // -0.4.
    const float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).length();
    xScale += (now - before) * frameTime * -0.2f;
    yScale = xScale;
  }
  xTrans = wrapOnce(xTrans);
  yTrans = wrapOnce(yTrans);
  xScale = std::clamp(xScale, 0.2f, 5.0f);
  // Runs on every step, even without touches, and after the clamp, so yScale follows the limited
  // xScale and may itself leave 0.2 to 5. A 512 by 256 picture at xScale 0.6 gets 1.2.
  yScale = aspect * xScale;
}

void CustomKrasue::fields(engine::Fields& f) {
  f("customKrasuePreview", customKrasuePreview);
  f("maskMaterial", maskMaterial);
}

void CustomKrasue::onStart() { updateTextureParams(); }

float CustomKrasue::Aspect() const {
  if (!maskMaterial) return 1;
  auto texture = maskMaterial->mainTexture();
  if (!texture || texture->height() == 0) return 1;
  // The casts keep the fraction: 300 by 200 gives 1.5, where integer division would give 1.
  return static_cast<float>(texture->width()) / static_cast<float>(texture->height());
}

void CustomKrasue::onUpdate() {
  const auto& touches = engine::Input::of(runtime()).touches();
  gestures.step(std::span<const engine::Touch>(touches.data(), touches.size()), engine::Time::deltaTime(), Aspect());
  updateTextureParams();
}

// The setters publish the raw value at once. Limits, wrapping and the aspect rule are applied only
// by the next onUpdate, which also replaces a yScale set by hand.
void CustomKrasue::xScale(float v) {
  gestures.xScale = v;
  updateTextureParams();
}
void CustomKrasue::yScale(float v) {
  gestures.yScale = v;
  updateTextureParams();
}
void CustomKrasue::xTrans(float v) {
  gestures.xTrans = v;
  updateTextureParams();
}
void CustomKrasue::yTrans(float v) {
  gestures.yTrans = v;
  updateTextureParams();
}

void CustomKrasue::updateTextureParams() {
  // Translations go first and scales second, the reverse of the order in which MaskGestures
  // declares them.
  CustomKrasueSettings::TextureUVConfig.Set(gestures.xTrans, gestures.yTrans, gestures.xScale, gestures.yScale);
}

bool CustomKrasue::SaveCustomKrasueTextureToFile(const engine::Picture& picture) {
  const std::vector<std::uint8_t> png = engine::encodePng(picture);
  // An empty encoding fills `error`, which skips the write below, so the old mask is not replaced
  // by an empty file. A failed write fills the same string for the log and the toast.
  std::string error = png.empty() ? "the picture is empty" : "";
  // Written beside the old file and renamed over it, so a failure or a crash keeps the old mask.
  if (error.empty() &&
      engine::writeFileAtomic(CustomKrasueSettings::Path(),
                              std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), &error))
    return true;
  engine::log::error("The mask picture was not saved: {}", error);
  Diderivud::Utils::ShowToast("Error: " + error + "(code: 16)");
  CustomEvents::SendEvent("CustomKrasueResult", "Type", "Error 16");
  return false;
}

void CustomKrasue::Play() {
  GameState::returnToMenu = false;
  if (auto* scenes = engine::SceneManager::currentOrNull()) scenes->loadScene("Loading");
}

}  // namespace game
