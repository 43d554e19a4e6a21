#pragma once
// Texts: UI labels on canvases (Text) and text placed in the level (WorldText).
//
// Layout uses the font's fixed metrics (ui_assets.h): characters advance by `advance` em, lines
// are `lineHeight` x `lineSpacing` em apart, an em being the font size in canvas units. "\n"
// breaks a line; with wrapping on, words that would run past the rect's width go to the next
// line (a single word wider than the rect stays whole).
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// One laid-out line: its text and where it starts, in the element's local units (x of its left
// end, y of its top; y grows upward as everywhere in the UI).
struct TextLine {
  std::string text;
  Vec2 topLeft{};
  float width = 0;
};

// Splits `text` into lines by "\n" and, when maxWidth > 0, by words at that width.
std::vector<std::string> breakLines(const std::string& text, const Font& font, float fontSize, float maxWidth);

class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  const std::shared_ptr<Font>& font() const { return font_; }
  void setFont(std::shared_ptr<Font> font) { font_ = std::move(font); }
  // Font size in canvas units; at least 1. Default 14.
  int fontSize() const { return fontSize_ > 0 ? fontSize_ : 1; }
  void setFontSize(int size) { fontSize_ = size; }
  TextAnchor alignment() const { return alignment_; }
  void setAlignment(TextAnchor a) { alignment_ = a; }
  bool wrap() const { return wrap_; }
  void setWrap(bool on) { wrap_ = on; }
  // The localisation term the label shows; "" for none. Setting one shows its text at once.
  const std::string& term() const { return term_; }
  void setTerm(std::string term);

  // The font's metrics (the fallback's when no font is set).
  const Font& metrics() const { return font_ ? *font_ : Font::fallback(); }
  // Size the text needs without wrapping: widest line by all lines.
  Vec2 preferredSize() const;
  // The lines as they show in the element's rect.
  std::vector<TextLine> layout() const;

  void fields(Fields& f) override;
  void onEnable() override;

 private:
  std::string text_;
  std::string term_;
  std::shared_ptr<Font> font_;
  int fontSize_ = 14;
  float lineSpacing_ = 1;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool wrap_ = true;
};

// Text in the level (a sign, a timer on a wall), drawn facing along the object's forward.
class WorldText : public Component {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  // Metres per em. Default 0.1.
  float characterSize() const { return characterSize_; }
  void setCharacterSize(float metres) { characterSize_ = metres; }
  // Which point of the text block sits at the object's position.
  TextAnchor anchor() const { return anchor_; }
  const Font& metrics() const { return font_ ? *font_ : Font::fallback(); }
  // Size of the whole block in metres.
  Vec2 size() const;

  void fields(Fields& f) override;

 private:
  std::string text_;
  Color color_ = Color::white();
  float characterSize_ = 0.1f;
  float lineSpacing_ = 1;
  TextAnchor anchor_ = TextAnchor::UpperLeft;
  std::shared_ptr<Font> font_;
};

}  // namespace engine
