#include "engine/window/picture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/platform/files.h"
#include "engine/render/texture.h"
#include "engine/scene/log.h"

namespace engine {

namespace {

// The same pixels with the rows in the other order.
std::vector<std::uint8_t> flipRows(const std::uint8_t* rgba, int width, int height) {
  std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> out(row * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    std::memcpy(out.data() + row * static_cast<std::size_t>(y), rgba + row * static_cast<std::size_t>(height - 1 - y), row);
  return out;
}

void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

bool wellFormed(const Picture& image) {
  return !image.empty() && image.rgba.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
}

}  // namespace

Color Picture::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height || !wellFormed(*this)) return Color::clear();
  const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

std::vector<std::uint8_t> encodePng(const Picture& image) {
  std::vector<std::uint8_t> out;
  if (!wellFormed(image)) return out;
  std::vector<std::uint8_t> topDown = flipRows(image.rgba.data(), image.width, image.height);
  if (!stbi_write_png_to_func(appendBytes, &out, image.width, image.height, 4, topDown.data(), image.width * 4)) out.clear();
  return out;
}

bool writePng(const std::filesystem::path& file, const Picture& image) {
  std::vector<std::uint8_t> bytes = encodePng(image);
  if (bytes.empty()) {
    log::error("Could not write {}: the picture is empty", file.string());
    return false;
  }
  // Written the way every file of the game is (files.h): whole or not at all, never through a link.
  std::string why;
  if (!writeFileAtomic(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &why)) {
    log::error("Could not write {}: {}", file.string(), why);
    return false;
  }
  return true;
}

bool decodePicture(const std::vector<std::uint8_t>& bytes, Picture& out, std::string& error) {
  if (bytes.empty()) {
    error = "no picture data";
    return false;
  }
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "picture data too large";
    return false;
  }
  int w = 0, h = 0, channels = 0;
  // The size is checked from the header before anything is decoded, so a file that claims a
  // huge picture costs nothing.
  if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels)) {
    error = std::string("not a picture this game reads (") + (stbi_failure_reason() ? stbi_failure_reason() : "?") + ")";
    return false;
  }
  if (w < 1 || h < 1 || w > Texture::kMaxSize || h > Texture::kMaxSize) {
    error = "picture of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is larger than " + std::to_string(Texture::kMaxSize) +
            " on an edge";
    return false;
  }
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!pixels) {
    error = std::string("picture data is damaged (") + (stbi_failure_reason() ? stbi_failure_reason() : "?") + ")";
    return false;
  }
  out.width = w;
  out.height = h;
  out.rgba = flipRows(pixels, w, h);
  stbi_image_free(pixels);
  return true;
}

bool loadTextureBytes(const std::vector<std::uint8_t>& bytes, Texture& texture) {
  Picture image;
  std::string error;
  if (!decodePicture(bytes, image, error)) {
    log::warn("Texture \"{}\": {}", texture.name(), error);
    return false;
  }
  return texture.setPixels(image.width, image.height, std::move(image.rgba));
}

bool loadTextureFile(const std::filesystem::path& file, Texture& texture) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    log::warn("Texture \"{}\": no picture file {}", texture.name(), file.string());
    return false;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return loadTextureBytes(bytes, texture);
}

}  // namespace engine
