/*
 * Holds a pause flag and routes the wrapper value either to that flag or to a registered outside
 * object. Both wrapper accessors first resolve the registration through activeHandler, so a
 * component that has died counts as none. Enabling and disabling maintain one process-wide list,
 * which the static lookups scan by runtime.
 */
#include "engine/input/player_events.h"

#include <algorithm>
#include <vector>

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"

namespace engine {
namespace {

// Enabled handlers, in the order they were enabled (across runtimes; filtered by runtime).
std::vector<PlayerEventHandler*>& enabledHandlers() {
  static std::vector<PlayerEventHandler*> list;
  return list;
}

}  // namespace

PauseValueHandler* PlayerEventHandler::activeHandler() const {
  if (!handler_) return nullptr;
  // A null token means the handler is not a component: its death goes unnoticed here, so it must
  // be unregistered before it is destroyed.
  if (handlerLife_ && !handlerLife_->alive) return nullptr;
  return handler_;
}

bool PlayerEventHandler::hasPauseHandler() const { return activeHandler() != nullptr; }

bool PlayerEventHandler::pauseWrapper() {
  PauseValueHandler* h = activeHandler();
  // Inside a forwarded write this yields the plain flag, not the handler's value.
  return h && !inHandlerWrite_ ? h->readPauseWrapper() : pause_;
}

void PlayerEventHandler::setPauseWrapper(bool value) {
  PauseValueHandler* h = activeHandler();
  if (!h || inHandlerWrite_) {
    pause_ = value;
    return;
  }
  // From here pause_ changes only if the handler writes it back, through this method or setPause.
  inHandlerWrite_ = true;
  h->writePauseWrapper(value);
  inHandlerWrite_ = false;
}

void PlayerEventHandler::registerPauseHandler(PauseValueHandler& handler) {
  handler_ = &handler;
  auto* asComponent = dynamic_cast<Component*>(&handler);
  handlerLife_ = asComponent ? asComponent->lifeToken() : nullptr;
}

void PlayerEventHandler::unregisterPauseHandler(PauseValueHandler& handler) {
  if (handler_ != &handler) return;
  handler_ = nullptr;
  handlerLife_.reset();
}

void PlayerEventHandler::fields(Fields& f) { f("pause", pause_); }

void PlayerEventHandler::onEnable() { enabledHandlers().push_back(this); }

void PlayerEventHandler::onDisable() { std::erase(enabledHandlers(), this); }

PlayerEventHandler* PlayerEventHandler::find(const Runtime& runtime) {
  for (PlayerEventHandler* h : enabledHandlers())
    if (&h->runtime() == &runtime && h->isAlive() && h->isActiveAndEnabled()) return h;
  return nullptr;
}

bool PlayerEventHandler::isPlayerPaused(const Runtime& runtime) {
  PlayerEventHandler* h = find(runtime);
  return h && h->pause();
}

}  // namespace engine
