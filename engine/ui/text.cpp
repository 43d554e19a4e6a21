/*
 * Splits text into lines, measures them and places them in a rect. breakLines does the splitting
 * for both classes: Text::layout passes the rect's width when wrapping is on, while the size
 * queries pass 0 so that only "\n" breaks. Widths come from the font's metrics, and the anchor is
 * turned into shares of the spare space. A localisation term, when set, overwrites the stored
 * text.
 */
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/data/fields.h"
#include "engine/services/localisation.h"

namespace engine {
namespace {

const EnumNames<TextAnchor> kTextAnchorNames = {
    {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter}, {"UpperRight", TextAnchor::UpperRight},
    {"MiddleLeft", TextAnchor::MiddleLeft},   {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter}, {"LowerRight", TextAnchor::LowerRight}};

// 0 left, 0.5 centre, 1 right; and 1 top, 0.5 middle, 0 bottom.
float horizontalShare(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// Both shares rely on TextAnchor listing three columns per row, top row first. MiddleRight is 5: 5
// % 3 = 2 gives 1 across, and 5 / 3 = 1 gives 0.5 up.
float verticalShare(TextAnchor a) { return 1.0f - static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

}  // namespace

// The result holds at least one line: empty text gives one empty line, and a final "\n" adds
// another, so both count towards the height.
std::vector<std::string> breakLines(const std::string& text, const Font& font, float fontSize, float maxWidth) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // A paragraph that fits is kept as it is, leading spaces included; the word loop below drops
    // leading spaces.
    if (maxWidth <= 0 || font.lineWidth(paragraph, fontSize) <= maxWidth) {
      out.push_back(paragraph);
    } else {
      std::string line;
      std::size_t i = 0;
      while (i <= paragraph.size()) {
        std::size_t space = paragraph.find(' ', i);
        std::string word = paragraph.substr(i, space == std::string::npos ? std::string::npos : space - i);
        std::string candidate = line.empty() ? word : line + " " + word;
        // Greedy filling: at a width of five characters, "aa bbb c" becomes "aa" and "bbb c". The
        // check for an empty line lets an overlong word stand alone without a blank line before
        // it.
        if (!line.empty() && font.lineWidth(candidate, fontSize) > maxWidth) {
          out.push_back(line);
          line = word;
        } else {
          line = candidate;
        }
        if (space == std::string::npos) break;
        i = space + 1;
      }
      out.push_back(line);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

Vec2 Text::preferredSize() const {
  auto lines = breakLines(text_, metrics(), static_cast<float>(fontSize()), 0);
  float width = 0;
  for (auto& l : lines) width = std::max(width, metrics().lineWidth(l, static_cast<float>(fontSize())));
  return {width, static_cast<float>(lines.size()) * metrics().lineHeight * lineSpacing_ * static_cast<float>(fontSize())};
}

std::vector<TextLine> Text::layout() const {
  UiRect r = rectTransform().rect();
  float size = static_cast<float>(fontSize());
  auto lines = breakLines(text_, metrics(), size, wrap_ ? r.width : 0);
  float lineStep = metrics().lineHeight * lineSpacing_ * size;
  float blockHeight = lineStep * static_cast<float>(lines.size());
  // The share decides how much spare height lies above the block. In a rect from 0 to 100 with a
  // block of 40, middle alignment gives 100 - 60 * 0.5 = 70, so the lines run from 70 down to 30.
  float top = r.y + r.height - (r.height - blockHeight) * (1 - verticalShare(alignment_));
  std::vector<TextLine> out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    float w = metrics().lineWidth(lines[i], size);
    // A line wider than the rect makes the spare width negative, so centred text sticks out
    // equally on both sides.
    float x = r.x + (r.width - w) * horizontalShare(alignment_);
    out.push_back({lines[i], {x, top - lineStep * static_cast<float>(i)}, w});
  }
  return out;
}

void Text::fields(Fields& f) {
  Graphic::fields(f);
  f("text", text_);
  f("term", term_);
  f("font", font_);
  f("fontSize", fontSize_);
  f("lineSpacing", lineSpacing_);
  f("alignment", alignment_, kTextAnchorNames);
  f("wrap", wrap_);
}

void Text::setTerm(std::string term) {
  term_ = std::move(term);
  if (!term_.empty()) text_ = Localisation::current().translate(term_);
}

void Text::onEnable() {
  Graphic::onEnable();
  // Translated again at each enable, which replaces text given through setText while a term is
  // set.
  if (!term_.empty()) text_ = Localisation::current().translate(term_);
}

Vec2 WorldText::size() const {
  auto lines = breakLines(text_, metrics(), characterSize_, 0);
  float width = 0;
  for (auto& l : lines) width = std::max(width, metrics().lineWidth(l, characterSize_));
  return {width, static_cast<float>(lines.size()) * metrics().lineHeight * lineSpacing_ * characterSize_};
}

void WorldText::fields(Fields& f) {
  f("text", text_);
  f("color", color_);
  f("characterSize", characterSize_);
  f("lineSpacing", lineSpacing_);
  f("anchor", anchor_, kTextAnchorNames);
  f("font", font_);
}

}  // namespace engine
