/*
 * Feeds the carousels of the level window and draws their cells. On every frame LevelScrollInit
 * pushes its records into LevelScrollView, which copies them and refreshes; updateCellContent then
 * hands each cell its record by index. Padlocks and labels are thus worked out again from
 * ChooseLevelManager all the time, and what a cell changes by itself lasts only until the next
 * refresh. Positions arrive separately, through UpdatePosition.
 */
#include "meta/level_scroll.h"

#include <map>

#include "core/message_bus.h"
#include "core/script_localization.h"
#include "engine/anim/animator.h"
#include "engine/data/fields.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "meta/choose_level.h"

namespace game {
namespace {

// "NewNames", "NewNames1" .. "NewNames36": the field list keeps views into these.
const std::array<std::string, 37>& newNamesFields() {
  // Built on first use and kept until the program ends, so views into these strings stay valid;
  // names built inside fields() would be gone when it returns.
  static const std::array<std::string, 37> names = [] {
    std::array<std::string, 37> n;
    n[0] = "NewNames";
    for (int i = 1; i < 37; ++i) n[static_cast<std::size_t>(i)] = "NewNames" + std::to_string(i);
    return n;
  }();
  return names;
}

// Monster names shown from the display-name fields of the "Heart" object's LevelScrollInit.
const std::map<std::string, int, std::less<>>& displayNameIndex() {
  // The numbers are indexes into LevelScrollInit::NewNames, so "Witch" with 5 is shown by the text
  // of the field "NewNames5".
  static const std::map<std::string, int, std::less<>> t = [] {
    std::map<std::string, int, std::less<>> m = {
        {"SANDBOX", 3},   {"doubleenemy", 4}, {"Witch", 5},   {"sceleton", 6}, {"GhostW", 8},
        {"Scarecrow", 9}, {"Scorpion", 10},   {"Rat", 11},    {"Demon", 12},   {"Freak", 13},
        {"Varnel", 14},   {"lady", 15},       {"Doctor", 16},
    };
    const char* later[] = {"Enemy_K1", "Enemy_K2", "Enemy_C1", "Enemy_D1", "Enemy_K3", "Enemy_C2", "Enemy_K4",
                           "Enemy_C3", "Enemy_D2", "Enemy_K5", "Enemy_C4", "Enemy_K6", "Enemy_D3", "Enemy_C5",
                           "Enemy_K7", "Enemy_C6", "Enemy_K8", "Enemy_K9", "Enemy_D4", "Enemy_C7"};
    // The order of the list sets the index: "Enemy_K1" gets 17, "Enemy_C2" at place 5 gets 22, and
    // "Enemy_C7" at place 19 gets 36, the last slot of NewNames. A name put in the middle would
    // shift all those after it.
    for (int i = 0; i < 20; ++i) m[later[i]] = 17 + i;
    return m;
  }();
  return t;
}

// A card with no name to show switches its label off rather than showing it blank.
void setLabel(const engine::Ref<engine::Text>& label, std::string text) {
  if (!label) return;
  // Tested before the text is moved away on the next line.
  label->setEnabled(!text.empty());
  label->setText(std::move(text));
}

}  // namespace

void LevelCellData::fields(engine::Fields& f) {
  f("sprite", sprite);
  f("elemId", elemId);
  f("elemName", elemName);
  f("elemTranslationKey", elemTranslationKey);
  f("contentType", contentType, enumNames<ContentType>());
}

// ---------------------------------------------------------------- the carousel

void LevelScrollView::fields(engine::Fields& f) {
  engine::Carousel::fields(f);
  f("scrollPositionController", scrollPositionController);
}

void LevelScrollView::UpdateData(const std::vector<LevelCellData>& list) {
  // The records are replaced before the count is set and the cells are refreshed, so an index
  // asked for during either call is looked up in the new list.
  data_ = list;
  setItemCount(static_cast<int>(data_.size()));
  refresh();
}

void LevelScrollView::updateCellContent(engine::CarouselCell& cell, int itemIndex) {
  auto* c = dynamic_cast<LevelScrollViewCell*>(&cell);
  // A cell of another type, or an index outside the records, is left as it is.
  if (c && itemIndex >= 0 && itemIndex < static_cast<int>(data_.size())) c->UpdateContent(data_[static_cast<std::size_t>(itemIndex)]);
}

void LevelScrollInit::fields(engine::Fields& f) {
  f("sprites", sprites);
  f("scrollView", scrollView);
  const auto& names = newNamesFields();
  for (std::size_t i = 0; i < names.size(); ++i) f(names[i], NewNames[i]);
}

void LevelScrollInit::onUpdate() {
  if (scrollView) scrollView->UpdateData(sprites);
}

// ---------------------------------------------------------------- cells

void LevelScrollViewCell::fields(engine::Fields& f) {
  f("animator", animator);
  f("image", image);
  f("elemName", elemName);
  f("label", label);
  f("elemId", elemId);
  f("padlock", padlock);
  f("contentType", contentType, enumNames<ContentType>());
}

// Hashed once here, as UpdatePosition uses it on each move.
void LevelScrollViewCell::onCreate() { scrollTriggerHash = engine::Animator::stateHash("scroll"); }

void LevelScrollViewCell::onStart() {
  main = runtime().findWithTag("Heart");
  // Anchors from (0, 0) to (1, 1) tie the cell to the whole area of its parent slot, so moving the
  // slot moves the cell.
  if (auto* rect = object().getComponent<engine::RectTransform>()) {
    rect->setAnchorMin({0, 0});
    rect->setAnchorMax({1, 1});
    rect->setAnchoredPosition({0, 0});
  }
  UpdatePosition(0);
  MessageBus::AddObserver(Messages::PRODUCT_UNLOCKED, this, &LevelScrollViewCell::UnlockProduct);
}

void LevelScrollViewCell::UpdatePosition(float position) {
  if (animator && animator->controller()) {
    animator->play(scrollTriggerHash, position);
    // Speed 0 turns the animation into a pose: position 0.5 holds the cell at the middle of
    // "scroll" until the next call picks another point.
    animator->setSpeed(0);
    return;
  }
  // Without a "scroll" animation the slot the cell is stretched over is placed along the view
  // (0 its start, 1 its end), so the carousel still reads left to right.
  engine::Transform* slot = transform().parent();
  if (!slot) return;
  if (auto* rect = slot->object().getComponent<engine::RectTransform>()) {
    // Equal minimum and maximum anchors make a single point at mid-height; position 0.25 puts the
    // slot a quarter of the way along.
    rect->setAnchorMin({position, 0.5f});
    rect->setAnchorMax({position, 0.5f});
  }
}

void LevelScrollViewCell::UpdateContent(const LevelCellData& data) {
  // A record without a picture leaves the cell's present one in place.
  if (data.sprite && image) image->setSprite(data.sprite);
  elemId = data.elemId;
  elemName = data.elemName;
  contentType = data.contentType;
  ChooseLevelManager* manager = ChooseLevelManager::Instance();
  // Each caller passes "locked" when there is no manager, so an entry shows its padlock until a
  // manager confirms that it is unlocked.
  auto lockedIf = [this](bool locked) {
    if (padlock) padlock->setActive(locked);
  };
  switch (contentType) {
    case ContentType::Level:
      lockedIf(!(manager && manager->IsLevelUnlocked(elemName)));
      // "SCHOOL" is tested first, so it gets its own text whether or not its level is built. An
      // entry that names no level, or a built one, ends with an empty text, which switches the
      // label off.
      if (elemName == "SCHOOL") setLabel(label, ScriptLocalization::moreLevelsComingSoon());
      else if (auto level = ChooseLevelManager::LevelOfEntry(elemName); level && !ChooseLevelManager::LevelBuilt(*level))
        setLabel(label, ScriptLocalization::levelNotInThisBuild());  // shown locked: this build has no such scene
      else setLabel(label, "");
      break;
    case ContentType::Enemy: {
      lockedIf(!(manager && manager->IsEnemyUnlocked(elemName)));
      // Fixed names come first, then the custom Krasue's term, then the index table. A monster
      // found in none of them keeps the label the cell already had, so a new one needs an entry
      // here or in displayNameIndex.
      if (elemName == "KRASUE") setLabel(label, "Clownery");
      else if (elemName == "charlie") setLabel(label, "Sawar");
      else if (elemName == "dog") setLabel(label, "Raven");
      else if (elemName == "Sorcerer") setLabel(label, "Horrifier");
      else if (elemName == "CUSTOM_KRASUE") setLabel(label, ScriptLocalization::KrasueYourself());
      else if (auto it = displayNameIndex().find(elemName); it != displayNameIndex().end()) {
        LevelScrollInit* names = main ? main->getComponent<LevelScrollInit>() : nullptr;
        // The "Enemy_" names come only from the list's own names; the older ones read as empty.
        if (names) setLabel(label, names->NewNames[static_cast<std::size_t>(it->second)]);
        else if (it->second < 17) setLabel(label, "");
      }
      break;
    }
    case ContentType::Mode:
      if (label) {
        if (elemName == "MODE_STANDARD") setLabel(label, ScriptLocalization::Standard());
        else if (elemName == "endless") setLabel(label, ScriptLocalization::Endless());
        else if (elemName == "trickortreat") setLabel(label, ScriptLocalization::trickOrTreat());
        else if (elemName == "PIXEL") setLabel(label, ScriptLocalization::PixelMode());
      }
      lockedIf(!(manager && manager->IsModeUnlocked(elemName)));
      break;
    // A difficulty card gets only its picture and record values; its label and padlock are not
    // touched.
    case ContentType::Difficulty:
      break;
  }
}

// Every cell hears of each unlocked product and reacts only to its own entry name. The next
// refresh sets the padlock again from ChooseLevelManager, so it stays off only if the manager
// reports the entry as unlocked too.
void LevelScrollViewCell::UnlockProduct(const std::string& productId) {
  if (elemName == productId && padlock) padlock->setActive(false);
}

}  // namespace game
