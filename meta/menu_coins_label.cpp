/*
 * Writes the coin balance into a text, both from each COINS message and once from the wallet at
 * start; a missing wallet or label leaves the text as it is.
 */
#include "meta/menu_coins_label.h"

#include <string>

#include "core/message_bus.h"
#include "engine/data/fields.h"
#include "engine/ui/text.h"
#include "meta/coins.h"

namespace game {

void MenuTotalCoinsLabel::fields(engine::Fields& f) { f("label", label); }

void MenuTotalCoinsLabel::onCreate() { MessageBus::AddObserver(Messages::COINS, this, &MenuTotalCoinsLabel::UpdateLabel); }

void MenuTotalCoinsLabel::onStart() {
  if (CoinsManager* wallet = CoinsManager::Instance()) UpdateLabel(wallet->GetCoinsAvailable());
}

void MenuTotalCoinsLabel::UpdateLabel(int coins) {
  if (label) label->setText(std::to_string(coins));
}

}  // namespace game
