#pragma once
// Shader globals: named values every shader can read, and global keywords that switch shader
// variants. One set per runtime (RenderWorld::globals()); it survives scene loads, so a scene that
// sets nothing keeps what the previous scene left.
//
// Kinds follow the material properties: floats (ints stored as floats), 4-vectors (colours are
// 4-vectors: a colour set reads back as the same vector), matrices, textures, and arrays of floats,
// vectors and matrices. A value never set reads as zero: 0, (0, 0, 0, 0), the all-zero matrix, no
// texture, an empty array. Names are case-sensitive.
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/math.h"
#include "engine/scene/matrix.h"

namespace engine {

class ShaderGlobals {
 public:
  static constexpr int kNoLodLimit = INT_MAX;

  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name) const;
  void setInt(std::string_view name, int value) { setFloat(name, static_cast<float>(value)); }
  int getInt(std::string_view name) const;
  void setVector(std::string_view name, Vec4 value);
  Vec4 getVector(std::string_view name) const;
  void setColor(std::string_view name, Color c) { setVector(name, {c.r, c.g, c.b, c.a}); }
  Color getColor(std::string_view name) const;
  void setMatrix(std::string_view name, const Mat4& value);
  Mat4 getMatrix(std::string_view name) const;
  void setTexture(std::string_view name, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> getTexture(std::string_view name) const;
  void setFloatArray(std::string_view name, std::vector<float> values);
  const std::vector<float>& getFloatArray(std::string_view name) const;
  void setVectorArray(std::string_view name, std::vector<Vec4> values);
  const std::vector<Vec4>& getVectorArray(std::string_view name) const;
  void setMatrixArray(std::string_view name, std::vector<Mat4> values);
  const std::vector<Mat4>& getMatrixArray(std::string_view name) const;
  // Drops a value of that name, of any kind; it reads as zero again.
  void remove(std::string_view name);
  // Counts the values set and dropped, single floats apart (the level's scripts set floats every
  // frame): while it stands, the vectors, matrices and textures one wrote still hold.
  std::uint64_t nonFloatWrites() const { return nonFloatWrites_; }
  // True when a value of that name is set, of any kind.
  bool has(std::string_view name) const;

  // Global keywords: all off until enabled.
  void enableKeyword(std::string_view keyword);
  void disableKeyword(std::string_view keyword);
  void setKeyword(std::string_view keyword, bool on) { on ? enableKeyword(keyword) : disableKeyword(keyword); }
  bool isKeywordEnabled(std::string_view keyword) const { return keywords_.count(keyword) > 0; }
  const std::set<std::string, std::less<>>& enabledKeywords() const { return keywords_; }

  // Highest shader level of detail drawn as authored (see Shader::lod); no limit by default.
  int maximumLod() const { return maximumLod_; }
  void setMaximumLod(int lod) { maximumLod_ = lod; }

  // For the backend: everything set.
  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
  const std::map<std::string, Vec4, std::less<>>& vectors() const { return vectors_; }
  const std::map<std::string, Mat4, std::less<>>& matrices() const { return matrices_; }
  const std::map<std::string, std::shared_ptr<Texture>, std::less<>>& textures() const { return textures_; }

 private:
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Vec4, std::less<>> vectors_;
  std::map<std::string, Mat4, std::less<>> matrices_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
  std::map<std::string, std::vector<float>, std::less<>> floatArrays_;
  std::map<std::string, std::vector<Vec4>, std::less<>> vectorArrays_;
  std::map<std::string, std::vector<Mat4>, std::less<>> matrixArrays_;
  std::set<std::string, std::less<>> keywords_;
  int maximumLod_ = kNoLodLimit;
  std::uint64_t nonFloatWrites_ = 0;
};

}  // namespace engine
