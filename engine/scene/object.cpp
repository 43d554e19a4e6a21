#include "engine/scene/object.h"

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
  c.classId_ = detail::componentClassId(typeid(c));
  components_.push_back(std::move(component));
  runtime_.attachComponent(*this, c);
}

}  // namespace engine
