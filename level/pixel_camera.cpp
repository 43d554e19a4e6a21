/*
 * Sends the level's cameras into one small texture and shows it on a plane in front of the pixel
 * camera. onStart either switches the object off or starts SetUp, which splits the layers between
 * the cameras, places the plane, makes the texture and connects it to both ends. renderTexture
 * stays empty until SetUp gets that far.
 */
#include "level/pixel_camera.h"

#include <cmath>

#include "core/game_state.h"
#include "engine/data/fields.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/layers.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "level/monster_sight.h"
#include "level/player_manager.h"

namespace game {

void PikselozaFixSettings::fields(engine::Fields& f) {
  f("renderPlane", renderPlane);
  f("renderTexSize", renderTexSize);
}

// The width stays at `size` and the height follows the screen: 80 on 1920x1080 gives 80 / 1.778 =
// 45. A screen without a valid size gives a square, and a very wide one still gets at least 1 row.
int PikselozaFixSettings::TextureHeight(int size, int screenWidth, int screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) return size;
  const double aspect = static_cast<double>(screenWidth) / static_cast<double>(screenHeight);
  // nearbyint rounds a value exactly halfway to the even neighbour.
  return std::max(1, static_cast<int>(std::nearbyint(static_cast<double>(size) / aspect)));
}

void PikselozaFixSettings::onStart() {
  renderTexture.reset();
  pixelCamera = getComponent<engine::Camera>();
  if (GameState::currentMode == Mode::PIXEL) startRoutine(SetUp());
  else object().setActive(false);
}

engine::Routine PikselozaFixSettings::SetUp() {
  if (pixelCamera) pixelCamera->setEnabled(true);
  co_await engine::wait::nextFrame();
  co_await engine::wait::nextFrame();
  if (engine::Object* cameraObject = PlayerManager::Instance()->PlayerCamera()) mainCamera = cameraObject->getComponent<engine::Camera>();
  if (!pixelCamera) co_return;

  const int weaponLayer = engine::Layers::nameToLayer("Weapon");
  // A layer index becomes one bit, so index 8 gives 256. An unknown layer gives 0, which leaves
  // the player's camera mask unchanged.
  const engine::LayerMask weapon = weaponLayer >= 0 ? (1u << static_cast<unsigned>(weaponLayer)) : 0u;
  if (mainCamera) mainCamera->setCullingMask(mainCamera->cullingMask() & ~weapon);
  pixelCamera->setCullingMask(weapon);

  if (renderPlane) {
    const engine::Transform& eye = pixelCamera->transform();
    // The extra 0.01 keeps the plane from being clipped. The view's height at distance d is 2 * d
    // * tan(fov / 2): near 0.3 and 60 degrees give d = 0.31 and h of about 0.358.
    const float d = pixelCamera->nearClipPlane() + 0.01f;
    const float h = 2 * d * std::tan(pixelCamera->fieldOfView() * 0.5f * engine::kDegToRad);
    renderPlane->transform().setLocalScale({h * pixelCamera->aspect(), h, 1});
    renderPlane->transform().setPosition(eye.position() + eye.forward() * d);
  }

  renderTexture = engine::RenderTexture::make(renderTexSize, TextureHeight(renderTexSize, engine::Screen::width(), engine::Screen::height()), 16);
  renderTexture->setFilterMode(engine::FilterMode::Point);

  if (GameState::currentEnemy != Enemy::Sandbox)
    if (auto* sight = runtime().findObjectOfType<EnemyCameraSettings>())
      if (auto* camera = sight->getComponent<engine::Camera>()) camera->setTargetTexture(renderTexture);
  if (mainCamera) mainCamera->setTargetTexture(renderTexture);
  if (renderPlane)
    if (auto* renderer = renderPlane->getComponent<engine::MeshRenderer>())
      if (auto material = renderer->material()) material->setMainTexture(renderTexture);
}

// Empty when the mode is not PIXEL or the scene ended before SetUp made the texture.
void PikselozaFixSettings::onDestroy() {
  if (renderTexture) renderTexture->release();
}

}  // namespace game
