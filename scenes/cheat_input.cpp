/*
 * Collects digits from touched pads into a code and runs the action paired with it. onTriggerEnter
 * appends a digit and extends the time window; onUpdate shrinks the window, drops a stale code and
 * looks for an exact match. Apply then acts on the word at the same index and rewrites it, so the
 * word list doubles as the on/off state of each cheat.
 */
#include "scenes/cheat_input.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "engine/third_person/third_person.h"

namespace game {
namespace {

constexpr std::array<std::pair<std::string_view, char>, 4> kPads = {
    {{"CheatUp", '1'}, {"CheatDown", '2'}, {"CheatR", '3'}, {"CheatL", '4'}}};

// The weather words and their opposites.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kWeather = {
    {{"snow", "nosnow"}, {"dust", "nodust"}, {"RainDust", "noRainDust"}, {"Rain", "noRain"}}};

}  // namespace

void cheatinput::fields(engine::Fields& f) {
  f("tim", tim);
  f("ListOfCODE", ListOfCODE);
  f("check", check);
  f("ListOfOPEN", ListOfOPEN);
  f("allweather", allweather);
  f("playerr", playerr);
  f("Playerpos", Playerpos);
}

void cheatinput::onTriggerEnter(engine::Collider& other) {
  for (auto [tag, digit] : kPads)
    if (other.object().tag() == tag) {
      code += digit;
      // May push the window past its limit for a moment; the next onUpdate caps it, so quick
      // touches don't save up time.
      tim += kTouchWindow;
      return;
    }
}

void cheatinput::onUpdate() {
  tim -= runtime().time().delta();
  if (tim <= 0) {
    code.clear();
    tim = 0;
  } else if (tim > kTouchWindow) {
    tim = kTouchWindow;
  }
  // Keeps an empty entry in ListOfCODE from matching when nothing was typed.
  if (code.empty()) return;
  for (std::size_t i = 0; i < ListOfCODE.size(); ++i)
    if (code == ListOfCODE[i]) {
      Apply(i);
      code.clear();
      return;
    }
}

void cheatinput::Weather(std::size_t i, bool on) {
  // Everything is hidden first, so at most one kind of weather stays on when switching from one to
  // another.
  for (auto& w : allweather)
    if (w) w->setActive(false);
  if (i < ListOfOPEN.size() && ListOfOPEN[i]) ListOfOPEN[i]->setActive(on);
}

void cheatinput::Apply(std::size_t i) {
  if (i >= check.size()) {
    engine::log::warn("cheatinput on '{}': code {} has no action word", object().name(), i);
    return;
  }
  // A reference, so the assignments below change the stored word for the next use.
  std::string& word = check[i];
  for (auto [on, off] : kWeather) {
    if (word == on) {
      Weather(i, true);
      word = off;
      return;
    }
    if (word == off) {
      Weather(i, false);
      word = on;
      return;
    }
  }
  auto* mover = playerr ? playerr->getComponent<engine::ThirdPersonMovement>() : nullptr;
  if (word == "speed" || word == "nospeed") {
    bool fast = word == "speed";
    if (mover) mover->moveSpeedMultiplier = fast ? 4.0f : 1.0f;
    word = fast ? "nospeed" : "speed";
  } else if (word == "jump" || word == "nojump") {
    bool high = word == "jump";
    if (mover) mover->jumpPower = high ? 28.0f : 7.0f;
    word = high ? "nojump" : "jump";
  } else if (word.empty()) {
    if (i < ListOfOPEN.size() && ListOfOPEN[i]) {
      engine::Object* thing = ListOfOPEN[i].get();
      // Moved before it is shown, so it appears in place.
      if (Playerpos) thing->transform().setPosition(Playerpos->transform().position());
      thing->setActive(true);
    }
    word = "done";
  }
}

}  // namespace game
