#include "engine/scene/object.h"

#include <cstdlib>
#include <utility>

#include "engine/scene/log.h"
#include "engine/scene/runtime.h"

namespace engine {

Object::Object(Runtime& runtime, std::string name, std::uint64_t sequence)
    : runtime_(runtime), name_(std::move(name)), sequence_(sequence), made_(sequence) {}

Object::~Object() = default;

void Object::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    log::warn("Layer {} of \"{}\" is outside 0..31; clamped", layer, name_);
    layer = clamp(layer, 0, 31);
  }
  layer_ = layer;
}

void Object::setName(std::string name) {
  std::string before = std::exchange(name_, std::move(name));
  runtime_.renamed(*this, before);
}

void Object::setTag(std::string tag) {
  std::string before = std::exchange(tag_, std::move(tag));
  runtime_.retagged(*this, before);
}

void Object::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  runtime_.hierarchyChanged(*this);
}

bool Object::isPersistent() const {
  const Transform* t = &transform_;
  while (t->parent()) t = t->parent();
  return t->object().persistent_;
}

void Object::attach(std::unique_ptr<Component> component) {
  component->object_ = this;
  Component& c = *component;
  // A game has a few hundred component classes; past 65535 a class would go unnumbered (0) and
  // be told apart by dynamic_cast alone, which finds by type could not keep up with.
  const std::uint32_t id = detail::componentClassId(typeid(c));
  if (id > 0xffff) {
    log::error("More than 65535 component classes; \"{}\" is not numbered", c.typeName());
    std::abort();
  }
  c.classId_ = static_cast<std::uint16_t>(id);
  components_.push_back(std::move(component));
  runtime_.attachComponent(*this, c);
}

}  // namespace engine
