/*
 * Switches the lighting between lit and blackout, and sorts the lightmaps that the switch hands to
 * the renderer. The manager collects the handlers at scene start and passes On and Off to them;
 * the flickers call the manager and do not touch a handler directly. Floor messages set a flag in
 * the flicker, and its per-frame update does the flipping while that flag is set. The lightmap
 * lists have to be built before the first On of their handler, since a switch hands over whatever
 * list is stored.
 */
#include "level/blackouts.h"

#include <algorithm>
#include <cctype>

#include "core/message_bus.h"
#include "engine/data/fields.h"
#include "engine/render/render_world.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "level/floor_manager.h"

namespace game {

// ---------------------------------------------------------------- the manager

void BlackoutManager::onStart() {
  blackoutHandlers.clear();
  // The list is cleared first, so running the start again would not enter a handler twice.
  for (BlackoutHandler* h : runtime().findObjectsOfType<BlackoutHandler>()) blackoutHandlers.emplace_back(h);
  On();
}

void BlackoutManager::On() {
  for (auto& h : blackoutHandlers)
    if (h) h->On();
}

void BlackoutManager::Off() {
  for (auto& h : blackoutHandlers)
    if (h) h->Off();
}

// ---------------------------------------------------------------- natural order

namespace {

// The cast matters: a plain char may be negative, and std::isdigit is undefined for negative
// values other than EOF.
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Text in reading order: letters compare without their case first, and only a tie on that is
// decided by case, lower case first.
int compareText(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    int ca = std::tolower(static_cast<unsigned char>(a[i])), cb = std::tolower(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  // Length is settled before case, so "AB" sorts before "abc" although its letters are upper case.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  // The texts now differ at most in case, so at the first unequal position one letter is lower
  // case and the other is its upper case form.
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return std::islower(static_cast<unsigned char>(a[i])) ? -1 : 1;
  return 0;
}

// Digit runs by value, without limit on their length: leading zeros dropped, then the longer
// number is the larger, then digit by digit.
int compareNumbers(std::string_view a, std::string_view b) {
  auto strip = [](std::string_view s) {
    // Stopping one short of the end keeps the last digit, so "000" becomes "0" and not an empty
    // run.
    std::size_t i = 0;
    while (i + 1 < s.size() && s[i] == '0') ++i;
    return s.substr(i);
  };
  a = strip(a);
  b = strip(b);
  // With the zeros gone, more digits means a larger value: "0012" against "9" becomes "12" against
  // "9", and 2 digits beat 1.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Cuts the run that starts at pos and moves pos past it, so "map_12" yields "map_" and then "12".
// The caller must keep pos below the size, because s[pos] is read at once. A run has at least one
// character, which is what lets the loop in Compare end.
std::string_view nextRun(std::string_view s, std::size_t& pos) {
  const std::size_t start = pos;
  const bool digits = isDigit(s[pos]);
  while (pos < s.size() && isDigit(s[pos]) == digits) ++pos;
  return s.substr(start, pos - start);
}

}  // namespace

// The suffix takes part in the ordering: "map" gives the first run "map (Texture" while "map2"
// gives "map", so "map2" sorts ahead of "map".
std::string lightmapSortText(const engine::Texture& texture) { return texture.name() + " (Texture2D)"; }

int NaturalOrderLightmapComparer::Compare(const engine::LightmapData& x, const engine::LightmapData& y) {
  if (!x.color || !y.color) return 0;
  const std::string a = lightmapSortText(*x.color), b = lightmapSortText(*y.color);
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    std::string_view ra = nextRun(a, i), rb = nextRun(b, j);
    int result = isDigit(ra[0]) && isDigit(rb[0]) ? compareNumbers(ra, rb) : compareText(ra, rb);
    if (result != 0) return result;
  }
  // Reached when the compared runs all tie, as with "a_02" and "a_2": the full texts are 16 and 15
  // long, the result is 1, and "a_2" comes first.
  return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

// ---------------------------------------------------------------- handlers

namespace {

engine::LightmapList sortedRecords(const std::vector<std::shared_ptr<engine::Texture>>& textures) {
  auto list = std::make_shared<std::vector<engine::LightmapData>>();
  for (const auto& t : textures) list->push_back({t, nullptr});
  // A stable sort keeps records that compare equal in the order of the scene's list, so their
  // lightmap indices stay predictable.
  std::stable_sort(list->begin(), list->end(), NaturalOrderLightmapComparer{});
  return list;
}

}  // namespace

void LightmapBlackoutHandler::fields(engine::Fields& f) {
  f("LightmapsOn", LightmapsOn);
  f("LightmapsOff", LightmapsOff);
  f("lightProbesOn", lightProbesOn);
  f("lightProbesOff", lightProbesOff);
}

void LightmapBlackoutHandler::onStart() {
  LightmapsOnData = sortedRecords(LightmapsOn);
  LightmapsOffData = sortedRecords(LightmapsOff);
  // Comes after both lists are built, and puts the lit state in place whether this handler or the
  // manager starts first.
  On();
}

void LightmapBlackoutHandler::On() {
  auto& world = engine::RenderWorld::of(runtime());
  world.setLightmaps(LightmapsOnData);
  world.setLightProbes(lightProbesOn);
}

void LightmapBlackoutHandler::Off() {
  auto& world = engine::RenderWorld::of(runtime());
  world.setLightmaps(LightmapsOffData);
  world.setLightProbes(lightProbesOff);
}

void Negatoscope::fields(engine::Fields& f) {
  f("negatoscope", negatoscope);
  f("lightTexture", lightTexture);
  f("darkTexture", darkTexture);
}

void Negatoscope::On() {
  if (negatoscope) negatoscope->setMainTexture(darkTexture);
}

void Negatoscope::Off() {
  if (negatoscope) negatoscope->setMainTexture(lightTexture);
}

// ---------------------------------------------------------------- flickers

void FlickerOnSameFloor::onUpdate() {
  if (!isEnemyOnTheSameFloor) return;
  const float now = static_cast<float>(engine::Time::time());
  // Both times begin at 0, so the first flip does not wait for a drawn delay. Later, a flip at
  // 10.00 s with a delay of 0.025 s allows the next one on the first frame after 10.025 s.
  if (now <= lastCheckTime + randomTime) return;
  if (runtime().random().range(0, 2) == 1) BlackoutManager::Instance()->Off();
  else BlackoutManager::Instance()->On();
  lastCheckTime = now;
  randomTime = runtime().random().range(kMinStep, kMaxStep);
}

void BlackoutIfSameFloor::onStart() {
  MessageBus::AddObserver(Messages::ENEMY_ON_THE_SAME_FLOOR, this, &BlackoutIfSameFloor::IsEnemyOnTheSameFloor);
}

void BlackoutIfSameFloor::IsEnemyOnTheSameFloor(bool same) {
  isEnemyOnTheSameFloor = same;
  if (!same) BlackoutManager::Instance()->On();
}

void Lamp::onStart() { MessageBus::AddObserver(Messages::ENEMY_ON_THE_SAME_FLOOR, this, &Lamp::IsEnemyOnTheSameFloor); }

void Lamp::IsEnemyOnTheSameFloor(bool same) {
  // The floor is asked for when the message arrives, not per frame, so a player who changes floor
  // keeps the old answer until the next message.
  isEnemyOnTheSameFloor = same && FloorManager::Instance()->GetPlayerFloor() == kTopFloor;
  if (!isEnemyOnTheSameFloor) BlackoutManager::Instance()->On();
}

// ---------------------------------------------------------------- markers

namespace {
const engine::EnumNames<LightConfig::Type> kLightConfigTypeNames{{"OnlyNormal", LightConfig::Type::OnlyNormal},
                                                                {"OnlySpecial", LightConfig::Type::OnlySpecial}};
}

void LightConfig::fields(engine::Fields& f) { f("type", type, kLightConfigTypeNames); }

}  // namespace game
