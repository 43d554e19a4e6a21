// The bot's potions and sprint: the player's own HUD buttons and bottles, tapped like a finger would.
//
// Which bottle does what the bot reads as a player does: the legend stands show the colour of each
// kind (kind 0 the cloak, kind 1 the bag vision in the Mansion), the bottle shows its colour.
#include <algorithm>
#include <cmath>

#include "app/autoplay.h"
#include "engine/render/renderer.h"
#include "engine/scene/runtime.h"
#include "engine/ui/selectable.h"
#include "level/potion_effects.h"
#include "level/potions.h"
#include "level/sprint.h"

namespace app {
namespace {

using engine::Vec3;

constexpr int kCloak = 0;       // the kind whose effect hides the player from the monster
constexpr int kBagVision = 1;   // the kind that shows the bags through the walls
constexpr float kBottleNear = 8.0f;     // m: a bag-vision bottle this close is worth the detour
constexpr float kBottleDetour = 4.0f;   // m: ...counted this much farther than a bag
constexpr float kCloakNear = 9.0f;      // m: a cloak bottle this close is a refuge while hunted
constexpr float kCloakBonus = 30.0f;    // how much better than another refuge a cloak bottle counts

// A renderer shows `colour` when its material is that material or a copy of it (the highlight of
// a prop near the player works on a copy, named after the original).
bool looksLike(const engine::Material* shown, const engine::Material& colour) {
  return shown && (shown == &colour || shown->name().rfind(colour.name(), 0) == 0);
}

float across(Vec3 a, Vec3 b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z)); }

}  // namespace

void AutoplayBot::useSprint() {
  game::SprintManager* sprint = finds_.first<game::SprintManager>();
  if (!sprint) return;
  const double now = runtime_.time().time();
  if (now - lastSprintTap_ < 0.5) return;  // a tap's effect shows on the next frames
  if (!sprintOfferTaken_) {
    if (!fleeing_ && !threat_.hunting && now > 2 && click("HUD/Potion HUD/Sprint Offer")) {
      sprintOfferTaken_ = true;
      lastSprintTap_ = now;
    }
    return;
  }
  // Without cool-downs a sprint costs nothing, so the player runs all the time: the monster speeds
  // up as the minutes pass, and every second saved on the bags counts. With them, sprints are kept
  // for when the monster is close or hunting.
  const bool danger = fleeing_ || threat_.hunting || (threat_.present && threat_.distance < 14);
  auto* button = finds_.component<engine::Button>(sprint->object());
  if (!(sprint->firttim || danger) || sprint->isActive || !button || !button->interactable()) return;
  if (click(&sprint->object())) lastSprintTap_ = now;
}

int AutoplayBot::bottleKind(engine::Object& bottle) const {
  game::PotionEffectManager* manager = finds_.first<game::PotionEffectManager>();
  auto* look = finds_.component<engine::Renderer>(bottle);
  if (!manager || !look || !manager->redBottle) return -1;
  // The first legend stand tells the colour of kind 0.
  const std::vector<engine::Object*>& legend = finds_.tagged("Potion0");
  auto* icon = legend.empty() ? nullptr : finds_.component<engine::Renderer>(*legend.front());
  if (!icon || !manager->redIcon) return -1;
  const bool kind0Red = looksLike(icon->sharedMaterial().get(), *manager->redIcon);
  const bool red = looksLike(look->sharedMaterial().get(), *manager->redBottle);
  return red == kind0Red ? 0 : 1;
}

bool AutoplayBot::effectRunning() const {
  game::PotionEffectManager* manager = finds_.first<game::PotionEffectManager>();
  return manager && manager->currentEffect;
}

bool AutoplayBot::cloaked() const {
  game::PotionEffectManager* manager = finds_.first<game::PotionEffectManager>();
  if (!manager) return false;
  game::PotionEffect* effect = manager->currentEffect.get();
  return effect && effect->as<game::CloakEffect>();
}

std::vector<AutoplayBot::PuzzleStep> AutoplayBot::bottlesOnTheWay() {
  // A bag-vision bottle close by, while no effect runs (two at once would make another effect).
  // Until the first effect, a player curious about the bottles goes twice as far for one, and
  // takes it before a bag as far off.
  std::vector<PuzzleStep> bottles;
  if (effectRunning()) potionTried_ = true;
  if (effectRunning() || !player_) return bottles;
  const Vec3 from = player_->transform().position();
  const float near = potionTried_ ? kBottleNear : 2 * kBottleNear;
  for (engine::Object* bottle : finds_.tagged("Potion")) {
    const Vec3 at = bottle->transform().position();
    if (std::abs(at.y - from.y) < 1.5f && across(at, from) < near && bottleKind(*bottle) == kBagVision)
      bottles.push_back({bottle, at, false});
  }
  return bottles;
}

float AutoplayBot::bottleDetour() const { return potionTried_ ? kBottleDetour : -kBottleDetour; }

std::vector<engine::Object*> AutoplayBot::cloakBottlesNear(Vec3 from) const {
  std::vector<engine::Object*> bottles;
  if (effectRunning()) return bottles;
  for (engine::Object* bottle : finds_.tagged("Potion")) {
    const Vec3 at = bottle->transform().position();
    const bool left = std::any_of(skipped_.begin(), skipped_.end(), [&](auto& s) { return s.first.get() == bottle; });
    if (!left && std::abs(at.y - from.y) < 1.5f && across(at, from) < kCloakNear && bottleKind(*bottle) == kCloak)
      bottles.push_back(bottle);
  }
  return bottles;
}

float AutoplayBot::cloakBonus() { return kCloakBonus; }

}  // namespace app
