/*
 * Stores named values in one map per kind, so the same name can hold a float and a texture at
 * once. Setters write through put() and most getters read through get(), which search by
 * string_view. Value writes other than single floats, and remove(), advance nonFloatWrites_, so a
 * caller can tell whether vectors, matrices or textures it wrote may have changed since. Keyword
 * switches leave that counter alone.
 */
#include "engine/render/shader_globals.h"

namespace engine {

namespace {

// Assigns in place when the name exists; a std::string key is built only for a new name.
template <class Map, class V>
void put(Map& map, std::string_view name, V&& value) {
  auto it = map.find(name);
  if (it == map.end()) map.emplace(std::string(name), std::forward<V>(value));
  else it->second = std::forward<V>(value);
}

template <class Map>
const typename Map::mapped_type& get(const Map& map, std::string_view name) {
  // One zero per map type, static so that the reference returned for a missing name stays valid
  // after the call.
  static const typename Map::mapped_type kZero{};
  auto it = map.find(name);
  return it == map.end() ? kZero : it->second;
}

// Clears each element by hand, so the result does not rest on what Mat4's default constructor
// sets.
Mat4 zeroMatrix() {
  Mat4 m;
  for (auto& column : m.m)
    for (float& v : column) v = 0;
  return m;
}

}  // namespace

void ShaderGlobals::setFloat(std::string_view name, float value) { put(floats_, name, value); }
float ShaderGlobals::getFloat(std::string_view name) const { return get(floats_, name); }
// Rounds to nearest, halves away from zero: 2.5 reads as 3, -2.5 as -3.
int ShaderGlobals::getInt(std::string_view name) const { return static_cast<int>(std::lround(getFloat(name))); }
void ShaderGlobals::setVector(std::string_view name, Vec4 value) {
  ++nonFloatWrites_;
  put(vectors_, name, value);
}
Vec4 ShaderGlobals::getVector(std::string_view name) const { return get(vectors_, name); }

Color ShaderGlobals::getColor(std::string_view name) const {
  Vec4 v = getVector(name);
  return {v.x, v.y, v.z, v.w};
}

void ShaderGlobals::setMatrix(std::string_view name, const Mat4& value) {
  ++nonFloatWrites_;
  put(matrices_, name, value);
}

Mat4 ShaderGlobals::getMatrix(std::string_view name) const {
  auto it = matrices_.find(name);
  return it == matrices_.end() ? zeroMatrix() : it->second;
}

void ShaderGlobals::setTexture(std::string_view name, std::shared_ptr<Texture> texture) {
  ++nonFloatWrites_;
  // A null texture erases the entry, so textures() never lists a null pointer.
  if (!texture) {
    if (auto it = textures_.find(name); it != textures_.end()) textures_.erase(it);
    return;
  }
  put(textures_, name, std::move(texture));
}

std::shared_ptr<Texture> ShaderGlobals::getTexture(std::string_view name) const { return get(textures_, name); }

void ShaderGlobals::setFloatArray(std::string_view name, std::vector<float> values) {
  ++nonFloatWrites_;
  put(floatArrays_, name, std::move(values));
}
// The reference points into the map: a later set of this name changes its contents, and remove()
// leaves it dangling.
const std::vector<float>& ShaderGlobals::getFloatArray(std::string_view name) const { return get(floatArrays_, name); }
void ShaderGlobals::setVectorArray(std::string_view name, std::vector<Vec4> values) {
  ++nonFloatWrites_;
  put(vectorArrays_, name, std::move(values));
}
const std::vector<Vec4>& ShaderGlobals::getVectorArray(std::string_view name) const { return get(vectorArrays_, name); }
void ShaderGlobals::setMatrixArray(std::string_view name, std::vector<Mat4> values) {
  ++nonFloatWrites_;
  put(matrixArrays_, name, std::move(values));
}
const std::vector<Mat4>& ShaderGlobals::getMatrixArray(std::string_view name) const { return get(matrixArrays_, name); }

void ShaderGlobals::remove(std::string_view name) {
  // Counted even when no map holds the name.
  ++nonFloatWrites_;
  auto drop = [name](auto& map) {
    if (auto it = map.find(name); it != map.end()) map.erase(it);
  };
  drop(floats_);
  drop(vectors_);
  drop(matrices_);
  drop(textures_);
  drop(floatArrays_);
  drop(vectorArrays_);
  drop(matrixArrays_);
}

bool ShaderGlobals::has(std::string_view name) const {
  return floats_.count(name) || vectors_.count(name) || matrices_.count(name) || textures_.count(name) ||
         floatArrays_.count(name) || vectorArrays_.count(name) || matrixArrays_.count(name);
}

void ShaderGlobals::enableKeyword(std::string_view keyword) {
  if (!keywords_.count(keyword)) keywords_.emplace(keyword);
}

void ShaderGlobals::disableKeyword(std::string_view keyword) {
  if (auto it = keywords_.find(keyword); it != keywords_.end()) keywords_.erase(it);
}

}  // namespace engine
