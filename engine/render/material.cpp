/*
 * Stores a material's values in three maps by name and counts changes in revision_. Getters look a
 * name up and give a default without adding an entry, while setters add the missing entry. The
 * texture, offset and scale setters go through slot(), which does the counting for them; the
 * float, vector and shader setters count for themselves.
 */
#include "engine/render/material.h"

namespace engine {

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) { vectors_[std::string(kColor)] = {1, 1, 1, 1}; }

std::shared_ptr<Material> Material::makeDefault() {
  std::shared_ptr<Shader> standard;
  // Asked first, so a registry without the shader leaves `standard` null and the material is still
  // made.
  if (AssetRegistry::global().contains(Shader::kKind, "Standard")) standard = AssetRegistry::global().find<Shader>("Standard");
  auto m = std::make_shared<Material>(std::move(standard));
  m->setName("Default");
  return m;
}

std::shared_ptr<Material> Material::clone() const {
  auto copy = std::make_shared<Material>(*this);
  copy->setName(name() + " (Instance)");
  // The copy is a separate object with its own count; its textures and shader stay shared with the
  // source.
  copy->revision_ = 1;
  return copy;
}

void Material::setShader(std::shared_ptr<Shader> shader) {
  // Setting the shader already held does not count as a change, whereas setFloat and setVector
  // count even an equal value.
  if (shader == shader_) return;
  shader_ = std::move(shader);
  ++revision_;
}

float Material::getFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::setFloat(std::string_view name, float value) {
  auto it = floats_.find(name);
  if (it == floats_.end()) floats_.emplace(std::string(name), value);
  else it->second = value;
  ++revision_;
}

// Rounds to the nearest, halves away from zero: 2.6 reads as 3 and -2.5 as -3.
int Material::getInt(std::string_view name) const { return static_cast<int>(std::lround(getFloat(name))); }

Vec4 Material::getVector(std::string_view name) const {
  auto it = vectors_.find(name);
  return it == vectors_.end() ? Vec4{} : it->second;
}

void Material::setVector(std::string_view name, Vec4 value) {
  auto it = vectors_.find(name);
  if (it == vectors_.end()) vectors_.emplace(std::string(name), value);
  else it->second = value;
  ++revision_;
}

Color Material::getColor(std::string_view name) const {
  Vec4 v = getVector(name);
  return {v.x, v.y, v.z, v.w};
}

TextureSlot& Material::slot(std::string_view name) {
  auto it = textures_.find(name);
  if (it == textures_.end()) it = textures_.emplace(std::string(name), TextureSlot{}).first;
  // Counted on every call, before the caller writes through the reference, so reads go to the map
  // directly instead.
  ++revision_;
  return it->second;
}

std::shared_ptr<Texture> Material::getTexture(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second.texture;
}

void Material::setTexture(std::string_view name, std::shared_ptr<Texture> texture) { slot(name).texture = std::move(texture); }

Vec2 Material::textureOffset(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? Vec2{0, 0} : it->second.offset;
}

void Material::setTextureOffset(std::string_view name, Vec2 offset) { slot(name).offset = offset; }

Vec2 Material::textureScale(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? Vec2{1, 1} : it->second.scale;
}

void Material::setTextureScale(std::string_view name, Vec2 scale) { slot(name).scale = scale; }

bool Material::hasProperty(std::string_view name) const {
  return floats_.count(name) > 0 || vectors_.count(name) > 0 || textures_.count(name) > 0;
}

}  // namespace engine
