/*
 * Ties C++ component types to the names scene data uses, then adds one entry to the UiMethods
 * table. The two halves depend on each other: the SetActive entry finds its component by comparing
 * type names, so its "RectTransform" has to stay the same string as the registered one. The table
 * is process-wide, while the component names go into the registry passed in.
 */
#include "engine/ui/ui_components.h"

#include "engine/data/component_registry.h"
#include "engine/scene/log.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/carousel.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/page_scroller.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/hold_button.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/start_event.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_methods.h"

namespace engine {

void registerUiComponents(ComponentRegistry& registry) {
  registry.add<RectTransform>("RectTransform");
  registry.add<Canvas>("Canvas");
  registry.add<CanvasGroup>("CanvasGroup");
  registry.add<Image>("Image");
  registry.add<Text>("Text");
  registry.add<WorldText>("WorldText");
  registry.add<Button>("Button");
  registry.add<HoldButton>("HoldButton");
  registry.add<Toggle>("Toggle");
  registry.add<Slider>("Slider");
  registry.add<Dropdown>("Dropdown");
  registry.add<ScrollRect>("ScrollRect");
  registry.add<InputField>("InputField");
  registry.add<PageScroller>("PageScroller");
  registry.add<Carousel>("Carousel");
  registry.add<RectMask>("RectMask");
  registry.add<StartEvent>("StartEvent");

  // Shows or hides the element itself (a window's own close button): RectTransform.SetActive(bool).
  UiMethods::addWithValue("RectTransform", "SetActive", [](Component& c, const UiValue& v) {
    // addWithValue hands over the argument unchecked, so the kind is tested here. Only a bool
    // passes: an int 1 is logged and leaves the object as it was.
    if (const bool* on = std::get_if<bool>(&v)) c.object().setActive(*on);
    else log::warn("UI: RectTransform.SetActive takes a bool; the call is skipped");
  });
}

}  // namespace engine
