#pragma once
// Materials: a shader and the values it draws with.
//
// Property names are the shaders' own ("_Color", "_MainTex", "_OutlineWidth", ...). Four kinds:
// floats (ints are stored as floats, which is how shaders read them), 4-vectors (colours are
// 4-vectors too: r, g, b, a = x, y, z, w, so a colour set is a vector read and back), textures,
// and for each texture property its offset and scale in texture coordinates. A value the material
// does not set reads as zero (scale as one); the backend then falls back to the shader global of
// that name.
//
// Materials are shared: every renderer and field that names one holds the same object, so a
// change shows everywhere it is used. Renderer::material() gives a renderer its own copy.
// Files: content/materials/NAME.json (see registerRenderAssets).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/asset.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/scene/math.h"

namespace engine {

struct TextureSlot {
  std::shared_ptr<Texture> texture;
  Vec2 offset{0, 0};
  Vec2 scale{1, 1};
};

class Material : public Asset {
 public:
  static constexpr const char* kKind = "material";
  static constexpr std::string_view kColor = "_Color";
  static constexpr std::string_view kMainTexture = "_MainTex";

  // White ("_Color" = 1, 1, 1, 1), drawn with `shader` (null: drawn as "Standard").
  explicit Material(std::shared_ptr<Shader> shader = nullptr);
  // A white material with the built-in "Standard" shader when the registry has it.
  static std::shared_ptr<Material> makeDefault();
  // An independent copy with every value, named "NAME (Instance)".
  std::shared_ptr<Material> clone() const;

  const std::shared_ptr<Shader>& shader() const { return shader_; }
  void setShader(std::shared_ptr<Shader> shader);

  // The main colour, "_Color".
  Color color() const { return getColor(kColor); }
  void setColor(Color c) { setColor(kColor, c); }
  // The main texture, "_MainTex", with its offset and scale.
  std::shared_ptr<Texture> mainTexture() const { return getTexture(kMainTexture); }
  void setMainTexture(std::shared_ptr<Texture> texture) { setTexture(kMainTexture, std::move(texture)); }
  Vec2 mainTextureOffset() const { return textureOffset(kMainTexture); }
  void setMainTextureOffset(Vec2 offset) { setTextureOffset(kMainTexture, offset); }
  Vec2 mainTextureScale() const { return textureScale(kMainTexture); }
  void setMainTextureScale(Vec2 scale) { setTextureScale(kMainTexture, scale); }

  float getFloat(std::string_view name) const;
  void setFloat(std::string_view name, float value);
  int getInt(std::string_view name) const;
  void setInt(std::string_view name, int value) { setFloat(name, static_cast<float>(value)); }
  Vec4 getVector(std::string_view name) const;
  void setVector(std::string_view name, Vec4 value);
  Color getColor(std::string_view name) const;
  void setColor(std::string_view name, Color c) { setVector(name, {c.r, c.g, c.b, c.a}); }
  std::shared_ptr<Texture> getTexture(std::string_view name) const;
  void setTexture(std::string_view name, std::shared_ptr<Texture> texture);
  Vec2 textureOffset(std::string_view name) const;
  void setTextureOffset(std::string_view name, Vec2 offset);
  Vec2 textureScale(std::string_view name) const;
  void setTextureScale(std::string_view name, Vec2 scale);
  // True when the material sets a value of that name, of any kind.
  bool hasProperty(std::string_view name) const;

  // Everything set, for the backend and dumps.
  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
  const std::map<std::string, Vec4, std::less<>>& vectors() const { return vectors_; }
  const std::map<std::string, TextureSlot, std::less<>>& textures() const { return textures_; }

  // Increases on every change, so the backend re-uploads only changed materials.
  std::uint64_t revision() const { return revision_; }

 private:
  TextureSlot& slot(std::string_view name);

  std::shared_ptr<Shader> shader_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Vec4, std::less<>> vectors_;
  std::map<std::string, TextureSlot, std::less<>> textures_;
  std::uint64_t revision_ = 1;
};

}  // namespace engine
