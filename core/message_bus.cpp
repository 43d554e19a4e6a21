/*
 * Empties the bus's four tables; a payload type added to Post needs its own line here.
 */
#include "core/message_bus.h"

namespace game {

void MessageBus::ClearAll() {
  clearTable<NoPayload>();
  clearTable<bool>();
  clearTable<int>();
  clearTable<std::string>();
}

void BusCleaner::onDestroy() { MessageBus::ClearAll(); }

}  // namespace game
