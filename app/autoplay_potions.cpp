// The bot's sprint: the player's own HUD buttons, tapped like a finger would.
#include "app/autoplay.h"
#include "engine/scene/runtime.h"
#include "engine/ui/selectable.h"
#include "level/sprint.h"

namespace app {

void AutoplayBot::useSprint() {
  game::SprintManager* sprint = runtime_.findObjectOfType<game::SprintManager>();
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
  auto* button = sprint->object().getComponent<engine::Button>();
  if (!(sprint->firttim || danger) || sprint->isActive || !button || !button->interactable()) return;
  if (click(&sprint->object())) lastSprintTap_ = now;
}

}  // namespace app
