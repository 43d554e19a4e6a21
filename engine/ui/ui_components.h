#pragma once
// Registers the UI folder's component types by name for scene files:
// "RectTransform", "Canvas", "CanvasGroup", "Image", "Text", "WorldText", "Button", "Toggle",
// "Slider", "ScrollRect", "InputField", "PageScroller", "Carousel", "Dropdown", "RectMask", "StartEvent"; and
// the UI operation RectTransform.SetActive(bool), which shows or hides the element's object.
// The UI's assets (fonts, sprites) are set up separately by registerUiAssets (ui_assets.h).
namespace engine {

class ComponentRegistry;

void registerUiComponents(ComponentRegistry& registry);

}  // namespace engine
