#include "engine/ui/ui_components.h"

#include "engine/data/component_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/carousel.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/page_scroller.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine {

void registerUiComponents(ComponentRegistry& registry) {
  registry.add<RectTransform>("RectTransform");
  registry.add<Canvas>("Canvas");
  registry.add<CanvasGroup>("CanvasGroup");
  registry.add<Image>("Image");
  registry.add<Text>("Text");
  registry.add<WorldText>("WorldText");
  registry.add<Button>("Button");
  registry.add<Toggle>("Toggle");
  registry.add<Slider>("Slider");
  registry.add<Dropdown>("Dropdown");
  registry.add<ScrollRect>("ScrollRect");
  registry.add<InputField>("InputField");
  registry.add<PageScroller>("PageScroller");
  registry.add<Carousel>("Carousel");
  registry.add<RectMask>("RectMask");
}

}  // namespace engine
