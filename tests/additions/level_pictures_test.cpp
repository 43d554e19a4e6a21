// The level pictures kept in content/ui/levels: one for every level the menu and the map offer and
// for every level scene, each showing something and each its own; the menu's cells and the map's
// pins show them.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "additions/level_map.h"
#include "additions_fixture.h"
#include "core/enums.h"
#include "engine/platform/files.h"
#include "engine/ui/graphic.h"
#include "engine/window/picture.h"
#include "meta/choose_level.h"
#include "meta/level_scroll.h"

namespace game::test {
namespace {

// Both folders hang off the content path given to the build as a macro, so the tests do not depend
// on the directory they are run from.
const std::filesystem::path kPictures = std::filesystem::path(HORROR_CONTENT_DIR) / "ui" / "levels";
const std::filesystem::path kScenes = std::filesystem::path(HORROR_CONTENT_DIR) / "scenes";

// Compares without regard to case, so a level the menu spells in capitals is not added a second
// time under its enum name. The casts matter: std::tolower is undefined for a negative char.
bool sameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// A failed decode is reported but does not stop here, since gtest's ASSERT macros need a function
// returning void. The caller's check for an empty picture ends the test.
engine::Picture readPicture(const std::filesystem::path& file) {
  engine::Picture p;
  auto read = engine::readFile(file);
  std::string error;
  std::vector<std::uint8_t> bytes(read.bytes.begin(), read.bytes.end());
  EXPECT_TRUE(engine::decodePicture(bytes, p, error)) << file << ": " << error;
  return p;
}

// Spread of brightness: a blank (one-colour) picture has none.
float brightnessSpread(const engine::Picture& p) {
  // Standard deviation computed in one pass from the sum and the sum of squares. A picture half
  // black and half white has mean 0.5 and mean square 0.5, giving 0.5. An empty picture would
  // divide by zero, so callers rule it out first.
  double sum = 0, sq = 0;
  int n = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x, ++n) {
      engine::Color c = p.at(x, y);
      double l = (c.r + c.g + c.b) / 3;
      sum += l;
      sq += l * l;
    }
  double mean = sum / n;
  // For a flat picture rounding can push the variance slightly below zero, and the square root
  // would then be NaN.
  return static_cast<float>(std::sqrt(std::max(0.0, sq / n - mean * mean)));
}

// Mean difference per channel between two pictures of one size.
float difference(const engine::Picture& a, const engine::Picture& b) {
  // Different sizes count as the greatest possible difference, which also keeps the loop below
  // from indexing past the smaller picture.
  if (a.width != b.width || a.height != b.height) return 1;
  double d = 0;
  // Averages over all bytes, alpha included. If every byte differed by 51 the result would be 51 /
  // 255 = 0.2.
  for (std::size_t i = 0; i < a.rgba.size(); ++i) d += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
  return static_cast<float>(d / static_cast<double>(a.rgba.size()) / 255.0);
}

TEST(LevelPictures, EveryLevelHasItsOwnPictureThatShowsSomething) {
  std::vector<std::string> names;
  // Ids run from 0 without gaps; the first empty name marks the end of the list.
  for (int id = 0; !ChooseLevelManager::GetLevelByID(id).empty(); ++id) names.push_back(ChooseLevelManager::GetLevelByID(id));
  int scenesPictured = 0;
  for (const auto& [name, level] : enumNames<Level>()) {
    std::error_code ec;
    // A level without a scene file needs no picture unless the menu lists it. The error code
    // overload makes a missing file a plain false instead of an exception.
    if (level == Level::OpenW || !std::filesystem::is_regular_file(kScenes / (std::string(name) + ".json"), ec)) continue;
    ++scenesPictured;
    bool listed = false;
    for (const std::string& n : names) listed = listed || sameLetters(n, name);
    if (!listed) names.emplace_back(name);
  }
  // Without this floor a wrong scenes folder would make the loop skip every level, and the test
  // would pass on the menu's names alone.
  EXPECT_GE(scenesPictured, 5);
  std::map<std::string, engine::Picture> pictures;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // The file must carry the name exactly as collected, including its case, on file systems that
    // distinguish it.
    engine::Picture p = readPicture(kPictures / (name + ".png"));
    ASSERT_FALSE(p.empty());
    EXPECT_GT(brightnessSpread(p), 0.03f);
    pictures[name] = std::move(p);
  }
  // Visits each pair once. The limit of 0.004 is just above 1 / 255, so two pictures must differ
  // by more than about one brightness step per channel on average.
  for (auto a = pictures.begin(); a != pictures.end(); ++a)
    for (auto b = std::next(a); b != pictures.end(); ++b)
      EXPECT_GT(difference(a->second, b->second), 0.004f) << a->first << " and " << b->first << " look the same";
}

class LevelPicturesInTheMenu : public AdditionsTest {};

TEST_F(LevelPicturesInTheMenu, CellsAndPinsShowTheLevelsPictures) {
  load("Menu");
  runtime.stepFrames(2);
  int pins = 0;
  // Passing true includes pins in regions that are not shown, so all five pages are checked
  // without opening them.
  for (MapClick* pin : runtime.findObjectsOfType<MapClick>(true)) {
    if (pin->only) continue;
    ++pins;
    engine::Object* card = nullptr;
    for (engine::Transform* child : pin->object().transform().children())
      if (child->object().name() == "Card") card = &child->object();
    ASSERT_TRUE(card) << pin->Levelname;
    auto* image = card->getComponent<engine::Image>();
    ASSERT_TRUE(image && image->sprite()) << pin->Levelname << " shows no picture";
  }
  EXPECT_EQ(pins, 25);
  int cells = 0;
  for (LevelScrollInit* list : runtime.findObjectsOfType<LevelScrollInit>(true))
    for (const LevelCellData& d : list->sprites)
      if (d.contentType == ContentType::Level) {
        ++cells;
        EXPECT_TRUE(d.sprite) << d.elemName << " shows no picture";
      }
  // The floor keeps empty lists from passing, since the loop checks nothing when there are no
  // level cells.
  EXPECT_GE(cells, 25);
}

}  // namespace
}  // namespace game::test
