// level_cards: draws the menu's level cards, one picture per level of the level list, into
// content/ui/levels/NAME.png (NAME the list's entry name), where the menu's cards and the map's
// pins take them as the sprite "levels/NAME". A level whose scene the build holds but the list
// does not name yet gets its card too, under the level's own name (not the open world, which the
// menu opens from a window of its own).
//
// A level that has a scene is pictured from its own world: the scene is loaded and run for a few
// seconds, its canvases and its fade are hidden, and its main camera is put where the
// scene's "Card Camera" marker stands (as the scene starts when it has none). A level that is not
// built yet gets the drawn night skyline of content/ui/level_unknown.svg. Both carry the level's
// display name on a dark band across the bottom.
//
//   level_cards [OUTDIR]      (default: the content folder's ui/levels)
//
// Run it offscreen (SDL_VIDEODRIVER=offscreen) after changing a level's look; the pictures are
// kept in the repository, so the game never draws them itself. Runs are repeatable: the game's
// random sources take a fixed seed and the clock a fixed time, so an unchanged level gives the
// same bytes again.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "core/enums.h"
#include "core/utils.h"
#include "core/screen_fader.h"
#include "engine/audio/audio_output.h"
#include "engine/platform/persistence.h"
#include "engine/platform/settings.h"
#include "engine/render/camera.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/local_services.h"
#include "engine/services/localisation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/window/game_window.h"
#include "meta/choose_level.h"
#include "meta/score.h"

namespace {

constexpr int kWidth = 380;   // the cards are 190 x 110 at the menu's reference size: twice that
constexpr int kHeight = 220;
constexpr std::uint64_t kSeed = 0xca4d;

bool sameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The cards to draw: every entry of the level list, then every level with a scene in the build
// that the list does not name.
std::vector<std::string> cardEntries(const std::filesystem::path& sceneFolder) {
  std::vector<std::string> out;
  for (int id = 0;; ++id) {
    std::string entry = game::ChooseLevelManager::GetLevelByID(id);
    if (entry.empty()) break;
    out.push_back(entry);
  }
  std::error_code ec;
  for (const auto& [name, value] : game::enumNames<game::Level>()) {
    if (value == game::Level::OpenW) continue;  // the open world has a window of its own, no card
    bool listed = std::any_of(out.begin(), out.end(), [&](const std::string& e) { return sameLetters(e, name); });
    if (!listed && std::filesystem::is_regular_file(sceneFolder / (std::string(name) + ".json"), ec)) out.emplace_back(name);
  }
  return out;
}

// The level an entry of the list stands for: its entry name is the level's own name up to case.
bool levelOf(const std::string& entry, game::Level& out) {
  for (const auto& [name, value] : game::enumNames<game::Level>())
    if (sameLetters(name, entry)) {
      out = value;
      return true;
    }
  return false;
}

// The name the card shows: the level's term where the terms have one, else the score screen's
// name for it, else the entry name ("Map3" reads "Map 3").
std::string displayName(const std::string& entry, bool known, game::Level level) {
  if (known) {
    std::string term = game::enumName(level);
    std::string text = engine::Localisation::current().translate(term);
    if (!text.empty() && text != term) return text;
    if (term == "Mansion" || term == "Hospital") return term;
    const char* map = game::ScoreDetails::MapName(static_cast<game::Level2>(static_cast<int>(level)));
    if (map && *map && std::string_view(map) != " ") return map;
  }
  std::string out;
  for (std::size_t i = 0; i < entry.size(); ++i) {
    if (i > 0 && std::isdigit(static_cast<unsigned char>(entry[i])) && !std::isdigit(static_cast<unsigned char>(entry[i - 1]))) out += ' ';
    out += entry[i];
  }
  return out;
}

engine::RectTransform* stretched(engine::Object* o, engine::Vec2 anchorMin, engine::Vec2 anchorMax) {
  auto* r = o->addComponent<engine::RectTransform>();
  r->setAnchorMin(anchorMin);
  r->setAnchorMax(anchorMax);
  r->setAnchoredPosition({0, 0});
  r->setSizeDelta({0, 0});
  return r;
}

// The card's own canvas on top of whatever the level shows: the drawn skyline when `drawn`, and
// the name on a dark band.
// A tint of the drawn skyline for the card's place in the list, so no two drawn cards look alike:
// hues round the colour wheel, kept dim as a night sky is.
engine::Color skylineTint(int index) {
  float h = std::fmod(static_cast<float>(index) * 0.381966f, 1.0f) * 6;
  int i = static_cast<int>(h);
  float f = h - static_cast<float>(i), lo = 0.55f, hi = 1.0f, mid = lo + (hi - lo) * f, down = hi - (hi - lo) * f;
  switch (i % 6) {
    case 0: return {hi, mid, lo, 1};
    case 1: return {down, hi, lo, 1};
    case 2: return {lo, hi, mid, 1};
    case 3: return {lo, down, hi, 1};
    case 4: return {mid, lo, hi, 1};
    default: return {hi, lo, down, 1};
  }
}

void addCardFace(engine::Runtime& runtime, const std::string& name, bool drawn, int index) {
  engine::Object* canvas = runtime.createObject("Card");
  canvas->addComponent<engine::Canvas>()->setSortingOrder(1000);
  if (drawn) {
    engine::Object* back = runtime.createObject("Picture", canvas);
    stretched(back, {0, 0}, {1, 1});
    auto* image = back->addComponent<engine::Image>();
    std::string error;
    image->setSprite(std::dynamic_pointer_cast<engine::Sprite>(engine::AssetRegistry::global().find("sprite", "level_unknown", error)));
    if (!image->sprite()) std::cerr << "level_cards: " << error << "\n";
    image->setColor(skylineTint(index));
  }
  engine::Object* band = runtime.createObject("Band", canvas);
  stretched(band, {0, 0}, {1, 0.34f});
  band->addComponent<engine::Image>()->setColor({0, 0, 0, 0.62f});
  engine::Object* label = runtime.createObject("Name", canvas);
  stretched(label, {0.03f, 0}, {0.97f, 0.34f});
  auto* text = label->addComponent<engine::Text>();
  text->setText(name);
  std::string error;
  text->setFont(std::dynamic_pointer_cast<engine::Font>(engine::AssetRegistry::global().find("font", "Title", error)));
  // As large as fits: the title face is about 0.7 em a letter.
  int size = static_cast<int>(std::min(34.0f, 0.94f * kWidth / (0.7f * static_cast<float>(std::max<std::size_t>(name.size(), 1)))));
  text->setFontSize(size);
  text->setAlignment(engine::TextAnchor::MiddleCenter);
  text->setColor({1, 0.9f, 0.72f, 1});
}

// Puts the main camera where the scene's card marker stands; false when the scene has no camera.
bool frameLevel(engine::Runtime& runtime) {
  for (engine::Canvas* c : runtime.findObjectsOfType<engine::Canvas>()) c->setEnabled(false);
  // A level loaded straight away stays covered until its start screen lets it fade in.
  for (game::ScreenFadeControl* fade : runtime.findObjectsOfType<game::ScreenFadeControl>()) fade->setEnabled(false);
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  // Only the main camera pictures the level: a mini map or an inset would cover part of the card.
  for (engine::Camera* other : runtime.findObjectsOfType<engine::Camera>())
    if (other != camera && !other->targetTexture()) other->setEnabled(false);
  if (engine::Object* marker = runtime.find("Card Camera")) {
    camera->transform().setParent(nullptr);
    camera->transform().setPosition(marker->transform().position());
    camera->transform().setRotation(marker->transform().rotation());
  }
  return true;
}

// Whether the picture above the name band shows anything: a level pictured through a covered or
// unlit camera comes out black, and such a card is refused rather than kept.
bool showsSomething(const engine::Picture& p) {
  int lit = 0, total = 0;
  for (int y = static_cast<int>(p.height * 0.4f); y < p.height; ++y)
    for (int x = 0; x < p.width; ++x, ++total) {
      engine::Color c = p.at(x, y);
      if (c.r + c.g + c.b > 0.15f) ++lit;
    }
  return total > 0 && lit * 20 > total;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path out = argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(HORROR_CONTENT_DIR) / "ui" / "levels";
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  // No data folder: the levels' preferences stay in memory and nothing of a player's is touched.
  engine::configureSettings(HORROR_CONTENT_DIR, {});
  engine::installLocalServices(engine::settings(), HORROR_CONTENT_DIR, {});
  engine::AudioOutput::global().keepSilent("pictures only");

  engine::RuntimeOptions runtimeOptions;
  runtimeOptions.seed = kSeed;
  engine::Runtime runtime(runtimeOptions);
  runtime.clock().setFixed(std::chrono::sys_days{std::chrono::year{2026} / 10 / 31} + std::chrono::hours{23});
  Diderivud::Utils::rng.reseed(kSeed);
  engine::attachPreferences(runtime);
  engine::SceneManager scenes(runtime);
  app::registerEverything(scenes);
  scenes.registerScene("Level Card", [](engine::Runtime&) {});

  engine::WindowOptions options;
  options.offscreen = true;
  options.width = kWidth;
  options.height = kHeight;
  std::string error;
  auto device = engine::GameWindow::open(options, error);
  if (!device) {
    std::cerr << "level_cards: no pictures can be drawn: " << error << "\n";
    return 1;
  }

  int failures = 0;
  const std::filesystem::path sceneFolder = std::filesystem::path(HORROR_CONTENT_DIR) / "scenes";
  int index = 0;
  for (const std::string& entry : cardEntries(sceneFolder)) {
    // Each card starts from the same state, whichever cards were drawn before it.
    runtime.random().reseed(kSeed);
    Diderivud::Utils::rng.reseed(kSeed);
    game::Level level{};
    bool known = levelOf(entry, level);
    std::string scene = known ? game::enumName(level) : "";
    bool built = known && std::filesystem::is_regular_file(sceneFolder / (scene + ".json"), ec);
    bool pictured = false;
    if (built && scenes.loadSceneNow(scene, &error)) {
      runtime.stepSeconds(4);
      pictured = frameLevel(runtime);
    }
    if (!pictured) scenes.loadSceneNow("Level Card");
    addCardFace(runtime, displayName(entry, known, level), !pictured, index++);
    engine::Picture picture = device->renderer().renderPicture(runtime, kWidth, kHeight);
    std::filesystem::path file = out / (entry + ".png");
    if (pictured && !showsSomething(picture)) {
      std::cerr << "level_cards: " << scene << " came out dark from its card camera; " << file.string() << " is not written\n";
      ++failures;
      continue;
    }
    if (picture.empty() || !engine::writePng(file, picture)) {
      std::cerr << "level_cards: " << file.string() << " could not be drawn\n";
      ++failures;
      continue;
    }
    std::cout << file.string() << (pictured ? " (from the level)" : " (drawn)") << "\n";
  }
  return failures == 0 ? 0 : 1;
}
