/*
 * Reveals a stored string on a Text a little further each frame. Play resets the run, onUpdate
 * advances a fractional count, and Show writes the matching prefix and ends the run at the last
 * character. Counts are in UTF-8 characters, so no character is cut in half.
 */
#include "meta/typewriter.h"

#include <algorithm>
#include <cmath>

#include "core/message_bus.h"
#include "engine/data/fields.h"
#include "engine/scene/runtime.h"
#include "engine/ui/text.h"

namespace game {
namespace {

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

std::size_t countCharacters(const std::string& s) {
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return !continuation(static_cast<unsigned char>(c)); }));
}

// The byte length of the first `characters` characters of `s`.
std::size_t prefixBytes(const std::string& s, std::size_t characters) {
  std::size_t i = 0, seen = 0;
  while (i < s.size()) {
    // Stops at the next character's first byte, keeping the continuation bytes before it: one
    // character of "éa" gives 2 bytes.
    if (!continuation(static_cast<unsigned char>(s[i]))) {
      if (seen == characters) break;
      ++seen;
    }
    ++i;
  }
  return i;
}

}  // namespace

void TypewriterText::fields(engine::Fields& f) { f("charactersPerSecond", charactersPerSecond); }

void TypewriterText::onStart() {
  text_ = object().getComponent<engine::Text>();
  // A Play call made before the start keeps its own text.
  if (!playing_ && !finished_ && text_) Play(text_->text());
}

void TypewriterText::Play(std::string text) {
  if (!text_) text_ = object().getComponent<engine::Text>();
  full_ = std::move(text);
  total_ = countCharacters(full_);
  shown_ = 0;
  finished_ = false;
  playing_ = true;
  Show(0);
}

void TypewriterText::Finish() {
  if (!playing_) return;
  shown_ = static_cast<double>(total_);
  Show(total_);
}

void TypewriterText::onUpdate() {
  if (!playing_) return;
  // A zero, negative or non-finite speed falls back to 30.
  const double speed = std::isfinite(charactersPerSecond) && charactersPerSecond > 0 ? charactersPerSecond : 30;
  shown_ = std::min(static_cast<double>(total_), shown_ + speed * runtime().time().delta());
  Show(static_cast<std::size_t>(shown_));
}

void TypewriterText::Show(std::size_t characters) {
  if (text_) text_->setText(full_.substr(0, prefixBytes(full_, characters)));
  // Empty text finishes inside Play, since 0 >= 0; playing_ limits the message to one per run.
  if (characters >= total_ && playing_) {
    playing_ = false;
    finished_ = true;
    MessageBus::Post(Messages::TYPEWRITER_FINISHED);
  }
}

}  // namespace game
