/*
 * Shows one page by activating it and deactivating the others, passing over empty slots.
 */
#include "scenes/menu_pages.h"

#include "engine/data/fields.h"
#include "engine/scene/log.h"

namespace game {

void MenuPages::fields(engine::Fields& f) { f("pages", pages); }

void MenuPages::ShowPage(int index) {
  if (index < 0 || index >= static_cast<int>(pages.size())) {
    engine::log::warn("The menu has no page {}", index);
    return;
  }
  // With three pages and index 1 they are set to false, true, false.
  for (int i = 0; i < static_cast<int>(pages.size()); ++i)
    if (engine::Object* page = pages[static_cast<std::size_t>(i)].get()) page->setActive(i == index);
}

}  // namespace game
