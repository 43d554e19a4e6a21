/*
 * Fills the menu's text blocks, opens its web links and places one image beside a reference
 * rectangle. The texts are built once, when their component starts, and are skipped when the
 * object has no Text. Links go through one helper that drops an empty address, and the two fan
 * page buttons send their event before it, so a tap is counted even when nothing opens. The
 * placing runs as a routine over several frames.
 */
#include "meta/menu_links.h"

#include "core/custom_events.h"
#include "core/script_localization.h"
#include "engine/data/fields.h"
#include "engine/platform/settings.h"
#include "engine/render/application.h"
#include "engine/scene/object.h"
#include "engine/services/localisation.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {
namespace {

void openLink(const std::string& link) {
  if (!link.empty()) engine::Application::openUrl(link);
}

// The texts accepted for the position field in fields(); a new direction needs an entry here and a
// case in Place().
const engine::EnumNames<UIRelativeDirection> kDirectionNames = {{"Left", UIRelativeDirection::Left},
                                                         {"Right", UIRelativeDirection::Right},
                                                         {"Up", UIRelativeDirection::Up},
                                                         {"Down", UIRelativeDirection::Down}};

}  // namespace

// Starts with two line breaks because onStart() appends it straight to the title: the first ends
// the title's line, the second leaves one blank line.
const char* const Credits::kContributors =
    "\n\n"
    "Design, code and levels\n"
    "The horror team\n"
    "\n"
    "Pictures, models, sounds and the intro\n"
    "Drawn and synthesised by the game's own scripts\n"
    "\n"
    "Built with\n"
    "Bullet, Recast/Detour, SDL2, FFmpeg, libcurl, libsodium,\n"
    "nlohmann-json, spdlog, CLI11 and the DejaVu fonts\n"
    "\n"
    "Thank you for playing. Keep the lights on.";

void Credits::onStart() {
  if (auto* text = getComponent<engine::Text>()) text->setText(ScriptLocalization::Get("GameTitle") + kContributors);
}

std::string WhatsNewLog::WhatsNewText() {
  // Version header and the term of that version; the 5.3.40 release shipped the 5.4.0 notes.
  static const char* const kBlocks[][2] = {
      {"5.6.0\n", "5.6.0"},   {"5.5.42\n", "5.5.42"}, {"5.5.28\n", "5.5.28"}, {"5.5.0\n", "5.5.0"},
      {"5.4.1\n", "5.4.1"},   {"5.3.40\n", "5.4.0"},  {"5.3.17\n", "5.3.17"}, {"5.3.13\n", "5.3.13"},
      {"5.3.12\n", "5.3.12"}, {"5.3\n", "5.3"},       {"5.2.49\n", "5.2.49"}, {"5.2.48\n", "5.2.48"},
  };
  std::string text;
  for (const auto& block : kBlocks) {
    // Only between blocks, so the text doesn't open with a gap: "5.6.0", its notes, a blank line,
    // "5.5.42" and so on.
    if (!text.empty()) text += "\n\n";
    text += block[0];
    text += ScriptLocalization::Get(block[1]);
  }
  return text;
}

void WhatsNewLog::onStart() {
  if (auto* text = getComponent<engine::Text>()) text->setText(WhatsNewText());
}

void FacebookFanpageLink::fields(engine::Fields& f) { f("facebookAddress", facebookAddress); }

void FacebookFanpageLink::OpenFanpage() {
  CustomEvents::SendEvent("Menu - Facebook");
  openLink(facebookAddress);
}

void Vk::onEnable() {
  // This only switches the object off; activating it again runs the check anew.
  if (engine::Localisation::current().currentLanguage() != "Russian") object().setActive(false);
}

void Vk::OpenFanpage() {
  CustomEvents::SendEvent("Menu - VK");
  openLink(engine::settings().getString("links.regionalSocialPage"));
}

void PrivacyPolicy::OpenPrivacyPolicy() { openLink(engine::settings().getString("links.privacy")); }

void UIPositionRelativeTo::fields(engine::Fields& f) {
  f("relativeTo", relativeTo);
  f("position", position, kDirectionNames);
  f("rectTransform", rectTransform);
  f("image", image);
}

void UIPositionRelativeTo::onStart() { startRoutine(Place()); }

engine::Routine UIPositionRelativeTo::Place() {
  // Takes the image of its own object even if the field was set, unlike rectTransform below, which
  // is looked up only when empty.
  image = getComponent<engine::Image>();
  if (image) image->setEnabled(false);
  co_await engine::wait::nextFrame();
  co_await engine::wait::nextFrame();
  // Without a reference the routine ends here and the image stays hidden.
  if (!relativeTo) co_return;
  if (!rectTransform) rectTransform = getComponent<engine::RectTransform>();
  const auto corners = relativeTo->worldCorners();  // bottom-left, top-left, top-right, bottom-right
  engine::Vec3 at = relativeTo->object().transform().position();
  // One coordinate is replaced and the other kept. With corners from (100, 50) to (300, 90) and
  // the reference at (200, 70), Right gives (300, 70) and Down gives (200, 50).
  switch (position) {
    case UIRelativeDirection::Left: at.x = corners[0].x; break;
    case UIRelativeDirection::Right: at.x = corners[2].x; break;
    case UIRelativeDirection::Up: at.y = corners[1].y; break;
    case UIRelativeDirection::Down: at.y = corners[3].y; break;
  }
  if (rectTransform) rectTransform->object().transform().setPosition({at.x, at.y, 0});
  if (image) image->setEnabled(true);
}

}  // namespace game
