/*
 * Animates a coin count on a label and then hints at the next unlock. UpdateProgressBar stores the
 * figures and starts the CountUp routine, which is paced by StepCount and StepValue and hands over
 * to ShowNextUnlock when asked to. That step picks a price tier from the unlock flags in
 * GameState, then either fills in the localised coins-left label or starts the Blink routine.
 */
#include "meta/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "core/game_state.h"
#include "core/script_localization.h"
#include "core/utils.h"
#include "engine/data/fields.h"
#include "engine/services/localisation.h"
#include "engine/ui/text.h"

namespace game {
namespace {

// Nearest integer, a half going to the even one (the default rounding mode).
int roundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

void show(const engine::Ref<engine::Object>& o, bool visible) {
  if (o) o->setActive(visible);
}

bool locked(const std::optional<bool>& unlocked) { return unlocked.has_value() && !*unlocked; }

}  // namespace

void LocalizationParams::Apply() const {
  if (!label) return;
  std::string text = engine::Localisation::current().translate(term);
  for (const auto& [name, value] : values) {
    const std::string key = "{" + name + "}";
    // The search resumes behind the inserted value, so a value containing its own placeholder is
    // not expanded again, which would never end.
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
      text.replace(at, key.size(), value);
  }
  label->setText(text);
}

void ProgressBar::fields(engine::Fields& f) {
  f("progressBarLabel", progressBarLabel);
  f("progressBarUnlockNewFeatures", progressBarUnlockNewFeatures);
  f("goToStoreButton", goToStoreButton);
  f("onlyCoinsLeftLabel", onlyCoinsLeftLabel);
  f("youCanUnlockLabel", youCanUnlockLabel);
  f("coinsLeftText", localizationParams.label);
  f("coinsLeftTerm", localizationParams.term);
}

// Bigger sums take more steps, but only by their square root: 0 coins give 1 + 5 = 6 steps, 100
// coins give round(10.05) + 5 = 15.
int ProgressBar::StepCount(int c) { return roundHalfEven(std::sqrt(static_cast<double>(c) + 1.0)) + 5; }

// The last step lands exactly on c. With c = 100 and 15 steps, step 1 shows round(6.67) = 7 and
// step 15 shows 100.
int ProgressBar::StepValue(int i, int steps, int c) {
  const double t = std::clamp(static_cast<double>(i) / steps, 0.0, 1.0);
  return roundHalfEven(t * c);
}

void ProgressBar::UpdateProgressBar(int c, int coinsA, bool showLabel) {
  // Both are set before the routine starts, because CountUp and ShowNextUnlock read them from the
  // object.
  coins = c;
  coinsAvailable = coinsA;
  startRoutine(CountUp(showLabel));
}

void ProgressBar::SetHowManyLeftToNextUnlock(int nextUnlock, int coinsA) {
  show(onlyCoinsLeftLabel, true);
  show(youCanUnlockLabel, false);
  localizationParams.SetParameterValue("coins", std::to_string(nextUnlock - coinsA));
  localizationParams.Apply();
}

engine::Routine ProgressBar::CountUp(bool showLabel) {
  if (progressBarLabel) progressBarLabel->setText("0");
  const int steps = StepCount(coins);
  for (int i = 0; i <= steps; ++i) {
    if (progressBarLabel) progressBarLabel->setText(std::to_string(StepValue(i, steps, coins)));
    co_await Diderivud::Utils::GetDelay(0.05f);
  }
  if (showLabel) ShowNextUnlock();
}

void ProgressBar::ShowNextUnlock() {
  auto tier = [this](int price) {
    if (coinsAvailable < price)
      SetHowManyLeftToNextUnlock(price, coinsAvailable);
    else
      startRoutine(Blink());
  };
  // The cheaper tier is tested first. With endless locked, a balance of 70 shows 30 left, while
  // 250 starts the blinking even if Charlie is locked too.
  if (locked(GameState::trickOrTreatUnlocked) || locked(GameState::endlessUnlocked)) {
    tier(100);
  } else if (locked(GameState::charlieUnlocked) || locked(GameState::hospitalUnlocked) ||
             locked(GameState::doubleEnemyUnlocked) || locked(GameState::dogUnlocked)) {
    tier(300);
  } else if (!GameState::endlessUnlocked.has_value()) {
    SetHowManyLeftToNextUnlock(300, coinsAvailable);
  }
}

engine::Routine ProgressBar::Blink() {
  show(onlyCoinsLeftLabel, false);
  show(youCanUnlockLabel, true);
  show(goToStoreButton, true);
  for (bool on = true;; on = !on) {
    if (progressBarUnlockNewFeatures) progressBarUnlockNewFeatures->setText(on ? ScriptLocalization::YouCanUnlockNewFeatures() : "");
    co_await Diderivud::Utils::GetDelay(0.5f);
  }
}

}  // namespace game
