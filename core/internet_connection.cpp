/*
 * Answers whether the network is reachable and drives two displays from that answer: a window
 * checked at intervals of game time, and an object matched to the connection every frame. The
 * window stays open until CloseWindow is called, even if the connection returns.
 */
#include "core/internet_connection.h"

#include "core/ad_static_state.h"
#include "engine/data/fields.h"
#include "engine/scene/time.h"
#include "engine/services/network_reachability.h"

namespace game {

bool InternetConnection::IsReachable() { return engine::NetworkReachability::current().isReachable(); }

void InternetConnectionRequired::fields(engine::Fields& f) { f("timeInterval", timeInterval); }

void InternetConnectionRequired::onStart() {
  adsEnabled = AdStaticState::adsEnabled;
  internetConnectionCanvas = getComponent<engine::Canvas>();
  lastTimeCheck = static_cast<float>(engine::Time::time()) + 25;
}

void InternetConnectionRequired::onUpdate() {
  if (!adsEnabled) return;
  float now = static_cast<float>(engine::Time::time());
  // A scene started at 100 sets lastTimeCheck to 125; with an interval of 60, time 185 still
  // returns here and the first later frame checks.
  if (now - lastTimeCheck <= timeInterval) return;
  if (!InternetConnection::IsReachable()) ShowWindow();
  // Moves on whatever the result, so a window closed while still offline can open again after
  // another interval.
  lastTimeCheck = now;
}

void InternetConnectionRequired::ShowWindow() {
  if (internetConnectionCanvas) internetConnectionCanvas->setEnabled(true);
  isWindowOpen = true;
}

void InternetConnectionRequired::CloseWindow() {
  if (internetConnectionCanvas) internetConnectionCanvas->setEnabled(false);
  isWindowOpen = false;
  if (hidePauseMenu) hidePauseMenu();
}

void internetcheck::fields(engine::Fields& f) { f("checkyourConnection", checkyourConnection); }

void internetcheck::onUpdate() {
  if (!checkyourConnection) return;
  bool offline = !InternetConnection::IsReachable();
  // Compares first, so setActive is called only when the connection state flips.
  if (checkyourConnection->activeSelf() != offline) checkyourConnection->setActive(offline);
}

}  // namespace game
