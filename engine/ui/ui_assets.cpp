/*
 * Measures text by character count and fills an asset registry with two named fonts and the
 * loaders for fonts and sprites. The sprite loader hands over to spriteFromTexture, which looks
 * the same name up as a texture in that registry.
 */
#include "engine/ui/ui_assets.h"

namespace engine {

// Counts code points by skipping continuation bytes, whose top bits are 10: a two-byte "é" adds 1.
std::size_t utf8Length(std::string_view text) {
  std::size_t n = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++n;
  return n;
}

float Font::lineWidth(std::string_view utf8, float fontSize) const {
  // Ten characters of the title font at size 20 measure 10 * 0.62 * 20 = 124.
  return static_cast<float>(utf8Length(utf8)) * advance * fontSize;
}

const Font& Font::fallback() {
  static const Font font;
  return font;
}

void registerUiAssets(AssetRegistry& registry) {
  auto font = std::make_shared<Font>();
  font->setName("Default");
  registry.add(Font::kKind, font);
  // Titles are set in a bold serif whose capitals run wider than the plain face's letters.
  auto title = std::make_shared<Font>();
  title->setName("Title");
  title->face = FontFace::Title;
  title->advance = 0.62f;
  registry.add(Font::kKind, title);
  // Whatever the name, this yields a font with default metrics and never reports an error.
  registry.setLoader(Font::kKind, [](std::string_view name, std::string&) -> std::shared_ptr<Asset> {
    auto f = std::make_shared<Font>();
    f->setName(std::string(name));
    return f;
  });
  registry.setLoader(Sprite::kKind, [&registry](std::string_view name, std::string& error) -> std::shared_ptr<Asset> {
    return spriteFromTexture(registry, name, error);
  });
}

std::shared_ptr<Sprite> spriteFromTexture(AssetRegistry& registry, std::string_view name, std::string& error) {
  std::string textureError;
  auto texture = registry.find("texture", name, textureError);
  if (!texture) {
    error = "no sprite or texture named \"" + std::string(name) + "\"";
    return nullptr;
  }
  auto s = std::make_shared<Sprite>();
  s->setName(std::string(name));
  s->texture = std::dynamic_pointer_cast<Texture>(texture);
  // The rect covers the whole texture in pixels; if the asset is not a Texture, the cast gives
  // null and the rect keeps its default.
  if (s->texture) s->rect = {0, 0, static_cast<float>(s->texture->width()), static_cast<float>(s->texture->height())};
  return s;
}

}  // namespace engine
