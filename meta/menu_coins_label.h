#pragma once
// MenuTotalCoinsLabel: the coin balance the menu shows (beside Play and in the store window).
// When created it follows COINS (the new balance, int); when the scene starts it shows the
// wallet's balance at once, so the number is right before the first purchase or reward.
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Text;
class Fields;
}  // namespace engine

namespace game {

class MenuTotalCoinsLabel : public engine::Component {
 public:
  engine::Ref<engine::Text> label;

  // label = coins in decimal.
  void UpdateLabel(int coins);

  void fields(engine::Fields& f) override;
  void onCreate() override;
  void onStart() override;
};

}  // namespace game
