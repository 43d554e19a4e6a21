#pragma once
// ProgressBar: the coins counter of the end screens (score and game over). UpdateProgressBar
// counts the coins just earned up from 0 (steps = round(sqrt(coins + 1)) + 5, one label update per
// step from 0 to steps, 0.05 game seconds apart; every rounding goes half to even), then, when
// asked to, tells the player how far the next unlock is:
//   trick-or-treat or endless locked           tier 100
//   else Charlie, Hospital, double enemy or Dog locked  tier 300
//   else, the endless flag never loaded        "300 left" (a flag not loaded counts as unlocked)
// Below the tier the "coins left" label shows (its "coins" parameter = tier - balance); at or
// above it the blinking hint and the store button show, the hint alternating every 0.5 s
// between the term "YouCanUnlockNewFeatures" and nothing, for as long as the scene lasts.
// A new UpdateProgressBar starts another count-up without stopping the one running.
//
// The "coins left" label is a localised label with parameters: its term's text with every
// "{name}" replaced by the parameter's value. A scene singleton.
#include <map>
#include <string>

#include "core/custom_singleton.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace engine {
class Text;
}

namespace game {

// A label whose term carries named parameters ("Only {coins} coins left").
struct LocalizationParams {
  engine::Ref<engine::Text> label;
  std::string term;
  std::map<std::string, std::string> values;

  void SetParameterValue(const std::string& name, const std::string& value) { values[name] = value; }
  // Writes the term's text with the parameters filled in to the label.
  void Apply() const;
};

class ProgressBar : public CustomSingleton<ProgressBar> {
 public:
  engine::Ref<engine::Text> progressBarLabel;
  engine::Ref<engine::Text> progressBarUnlockNewFeatures;
  engine::Ref<engine::Object> goToStoreButton;
  engine::Ref<engine::Object> onlyCoinsLeftLabel;
  engine::Ref<engine::Object> youCanUnlockLabel;
  LocalizationParams localizationParams;
  int coins = 0;
  int coinsAvailable = 0;

  void UpdateProgressBar(int c, int coinsA, bool showLabel);
  void SetHowManyLeftToNextUnlock(int nextUnlock, int coinsA);

  // The label's value at step i of a count-up to `coins` in `steps` steps.
  static int StepCount(int coins);
  static int StepValue(int i, int steps, int coins);

  void fields(engine::Fields& f) override;

 private:
  engine::Routine CountUp(bool showLabel);
  engine::Routine Blink();
  void ShowNextUnlock();
};

}  // namespace game
