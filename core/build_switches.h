#pragma once
// Tiny components that let one set of scenes serve several builds: objects meant for another
// platform or region hide themselves, and a scene can close the application. The flags are scene
// fields; the switches do not look at the machine the game runs on.
#include "engine/scene/component.h"

namespace engine {
class Fields;
}

namespace game {

// An object meant for desktop builds: hides itself when created.
class PCOnly : public engine::Component {
 public:
  void onCreate() override;
};

// Hides its object when created unless `android` is set (`ios` alone is not enough).
class PlatformDependentActivation : public engine::Component {
 public:
  bool android = false;
  bool ios = false;
  void fields(engine::Fields& f) override;
  void onCreate() override;
};

// Hides its object when the scene starts if `availableOnlyForSwitch`. `disableForSwitch` is kept
// for the scene files and not read.
class Switch : public engine::Component {
 public:
  bool availableOnlyForSwitch = false;
  bool disableForSwitch = true;
  void fields(engine::Fields& f) override;
  void onStart() override;
};

// Hides its object when the scene starts if `availableOnlyInChina`. `disableForChina` is kept for
// the scene files and not read.
class China : public engine::Component {
 public:
  bool availableOnlyInChina = false;
  bool disableForChina = false;
  void fields(engine::Fields& f) override;
  void onStart() override;
};

// Markers without behaviour: scene files label objects meant for Android builds, for one region,
// for the statistics and for navigation tests with them. Nothing in the game reads them; they are
// known so that a scene carrying one loads.
class AndroidOnly : public engine::Component {};
class RegionOnly : public engine::Component {};
class StatisticsObject : public engine::Component {};
class NavigationTestObject : public engine::Component {};

// Closes the application when its scene starts.
class Quit : public engine::Component {
 public:
  void onStart() override;
};

}  // namespace game
