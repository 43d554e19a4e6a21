#pragma once
// The three carousels of the "choose level" window (levels, monsters, modes).
//
// LevelScrollInit feeds its carousel (LevelScrollView) every frame with its records
// (LevelCellData: picture, id, entry name, content type). Each visible cell (LevelScrollViewCell)
// shows its record: the picture, a padlock while the entry is locked (ChooseLevelManager's
// tests), and a label: for monsters their display name (four fixed names, the term
// "KrasueYourself" for the custom Krasue, the rest from NewNames3 .. NewNames36 of the
// LevelScrollInit on the object tagged "Heart"), for modes the mode's term, for the "SCHOOL"
// level the term "moreLevelsComingSoon". A cell follows its place in the carousel by playing its
// animator's "scroll" state at that normalised time, frozen (without one, the slot object it is
// stretched over is anchored at that place along the view). When the store posts
// PRODUCT_UNLOCKED with a cell's entry name, that cell's padlock goes at once.
//
// The carousel's onSelectionChanged hands the item in the middle to the scene's binding
// (ChooseLevelManager SetLevel / SetEnemy / SetMode); the records are authored in id order, so
// the item index is the id.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/enums.h"
#include "engine/scene/handle.h"
#include "engine/ui/carousel.h"

namespace engine {
class Animator;
class Image;
class Text;
struct Sprite;
class Fields;
}  // namespace engine

namespace game {

class LevelScrollViewCell;

struct LevelCellData {
  std::shared_ptr<engine::Sprite> sprite;
  int elemId = 0;
  std::string elemName;
  std::string elemTranslationKey;  // not read
  ContentType contentType = ContentType::Level;
  void fields(engine::Fields& f);
};

class LevelScrollView : public engine::Carousel {
 public:
  engine::Ref<engine::Carousel> scrollPositionController;  // this carousel itself

  // The data, the item count, then every visible cell's content again.
  void UpdateData(const std::vector<LevelCellData>& list);
  const std::vector<LevelCellData>& data() const { return data_; }

  void fields(engine::Fields& f) override;

 protected:
  void updateCellContent(engine::CarouselCell& cell, int itemIndex) override;

 private:
  std::vector<LevelCellData> data_;
};

class LevelScrollInit : public engine::Component {
 public:
  std::vector<LevelCellData> sprites;
  engine::Ref<LevelScrollView> scrollView;
  std::array<std::string, 37> NewNames;  // NewNames, NewNames1 .. NewNames36

  void fields(engine::Fields& f) override;
  void onUpdate() override;
};

class LevelScrollViewCell : public engine::CarouselCell {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Image> image;
  std::string elemName;
  engine::Ref<engine::Text> label;
  int elemId = 0;
  engine::Ref<engine::Object> padlock;
  ContentType contentType = ContentType::Level;
  int scrollTriggerHash = 0;
  engine::Ref<engine::Object> main;  // tagged "Heart"

  void UpdateContent(const LevelCellData& data);
  void UpdatePosition(float position);
  void UnlockProduct(const std::string& productId);

  void updatePosition(float position) override { UpdatePosition(position); }

  void fields(engine::Fields& f) override;
  void onCreate() override;
  void onStart() override;
};

}  // namespace game
