#pragma once
// TypewriterText reveals the text of the Text on its object letter by letter (UTF-8 characters,
// `charactersPerSecond` of game time) and posts TYPEWRITER_FINISHED once, when the last character
// shows. The text it reveals is the one the Text holds when the typewriter starts (or is given to
// Play). Finish shows the rest at once.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Text;
}

namespace game {

class TypewriterText : public engine::Component {
 public:
  float charactersPerSecond = 30;

  // Starts revealing `text` from its first character.
  void Play(std::string text);
  void Finish();
  bool finished() const { return finished_; }

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;

 private:
  void Show(std::size_t characters);
  engine::Ref<engine::Text> text_;
  std::string full_;
  std::size_t total_ = 0;  // characters in full_
  double shown_ = 0;       // characters revealed, fractional
  bool playing_ = false;
  bool finished_ = false;
};

}  // namespace game
