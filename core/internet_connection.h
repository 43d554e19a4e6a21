#pragma once
// Connectivity checks.
//
// InternetConnection::IsReachable() is the device's report of a network connection (the network
// reachability service of engine/services).
//
// InternetConnectionRequired sits on the canvas of a blocking "connection required" window, placed
// in every level scene that can open it (never made on demand: see CustomSingleton). While
// ads are on (AdStaticState::adsEnabled, taken when its scene starts) it checks the connection every
// `timeInterval` seconds of game time, the first time 85 s after the scene starts (lastTimeCheck is
// set 25 s ahead), and opens the window when there is none. Checks are game time, so none run
// while the game is paused.
//
// internetcheck shows its `checkyourConnection` object exactly while the network is unreachable.
#include <functional>

#include "core/custom_singleton.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"

namespace game {

struct InternetConnection {
  static bool IsReachable();
};

class InternetConnectionRequired : public CustomSingleton<InternetConnectionRequired> {
 public:
  static constexpr bool kPlacedInScene = true;

  float timeInterval = 60;  // seconds of game time between checks
  float lastTimeCheck = 0;  // game time of the last check
  engine::Ref<engine::Canvas> internetConnectionCanvas;  // its own canvas
  bool isWindowOpen = false;
  bool adsEnabled = false;  // the ads switch as it was when the scene started

  // Hides the level's pause menu when the window closes. Level play sets it (the pause menu lives
  // above this folder); unset, closing the window only closes it.
  static inline std::function<void()> hidePauseMenu;

  void ShowWindow();
  // The window's button: closes it and hides the pause menu.
  void CloseWindow();
  bool IsInternetConnectionCanvasOpened() const { return isWindowOpen; }

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;
};

class internetcheck : public engine::Component {
 public:
  engine::Ref<engine::Object> checkyourConnection;

  void fields(engine::Fields& f) override;
  void onUpdate() override;
};

}  // namespace game
