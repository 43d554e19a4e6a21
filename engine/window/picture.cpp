/*
 * Converts between encoded picture files and RGBA pixels held bottom row first, and hands the
 * pixels to textures. Reading goes through readHeader before any decoding, then stb, then a row
 * flip; writing flips first, encodes to memory and only then touches the disk. A texture can be
 * filled at once, or given checked bytes that are decoded when its pixels are asked for. Failures
 * come back as false with a message or a log line, or as empty bytes from encodePng.
 */
#include "engine/window/picture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <array>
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

// stb calls this with each piece of encoded output, so the pieces must be appended in order, never
// overwrite one another.
void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

// The checks every picture passes before its pixels are decoded: data there, a header stb reads,
// a size within bounds.
bool readHeader(const std::vector<std::uint8_t>& bytes, int& w, int& h, std::string& error) {
  if (bytes.empty()) {
    error = "no picture data";
    return false;
  }
  // stb takes the length as an int, so a larger size would not survive the casts below.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "picture data too large";
    return false;
  }
  int channels = 0;
  // The size is checked from the header before anything is decoded, so a file that claims a
  // huge picture costs nothing.
  if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels)) {
    // The reason is tested for null first, because building a std::string from a null pointer is
    // undefined.
    error = std::string("not a picture this game reads (") + (stbi_failure_reason() ? stbi_failure_reason() : "?") + ")";
    return false;
  }
  if (w < 1 || h < 1 || w > Texture::kMaxSize || h > Texture::kMaxSize) {
    error = "picture of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is larger than " + std::to_string(Texture::kMaxSize) +
            " on an edge";
    return false;
  }
  return true;
}

// The CRC-32 that PNG uses, one table lookup per byte. The nine ASCII digits "123456789" give
// 0xCBF43926, a handy check after any change here; no bytes at all give 0.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Each byte is widened to unsigned before its shift, as a top byte of 0x80 or more would not fit a
// signed int. The bytes 00 00 00 0D give 13.
std::uint32_t bigEndian(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// A PNG file's chunks, walked to its end: each lies within the file and carries the checksum of
// its type and data, and the last is IEND. Nothing is decompressed.
bool pngChunksWhole(const std::vector<std::uint8_t>& bytes) {
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return false;
  // Twelve bytes is the smallest chunk: 4 of length, 4 of type, 4 of checksum. A first chunk with
  // 13 bytes of data moves `at` from 8 to 33.
  for (std::size_t at = 8; at + 12 <= bytes.size();) {
    std::size_t length = bigEndian(&bytes[at]);
    // The loop condition keeps this subtraction from wrapping below zero, and the test keeps the
    // checksum read below inside the buffer.
    if (length > bytes.size() - at - 12) return false;
    const std::uint8_t* type = &bytes[at + 4];
    if (crc32(type, length + 4) != bigEndian(type + 4 + length)) return false;
    if (std::memcmp(type, "IEND", 4) == 0) return true;
    at += 12 + length;
  }
  // The data ran out before an IEND chunk, which also catches a file cut exactly between two
  // chunks.
  return false;
}

bool isPng(const std::vector<std::uint8_t>& bytes) { return bytes.size() >= 4 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G'; }

// The fields are public and can disagree, so the byte count is checked before pixels are indexed
// or copied. The product is taken in size_t because an int could overflow.
bool wellFormed(const Picture& image) {
  return !image.empty() && image.rgba.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
}

}  // namespace

Color Picture::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height || !wellFormed(*this)) return Color::clear();
  // Four bytes a pixel: in a picture 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

std::vector<std::uint8_t> encodePng(const Picture& image) {
  std::vector<std::uint8_t> out;
  if (!wellFormed(image)) return out;
  std::vector<std::uint8_t> topDown = flipRows(image.rgba.data(), image.width, image.height);
  // The last argument is the bytes per row. A failed encode may have appended some output already,
  // so it is cleared and callers see empty.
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
  int w = 0, h = 0, channels = 0;
  if (!readHeader(bytes, w, h, error)) return false;
  // The final 4 makes stb deliver RGBA whatever the file holds; `channels` receives the file's own
  // count and is not used.
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!pixels) {
    error = std::string("picture data is damaged (") + (stbi_failure_reason() ? stbi_failure_reason() : "?") + ")";
    return false;
  }
  // `out` is first written here, after every check, so a failed decode leaves the caller's picture
  // untouched.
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

// Works on local sizes and sets `width` and `height` only on success.
bool inspectPicture(const std::vector<std::uint8_t>& bytes, int& width, int& height, std::string& error) {
  int w = 0, h = 0;
  if (!readHeader(bytes, w, h, error)) return false;
  if (isPng(bytes)) {
    if (!pngChunksWhole(bytes)) {
      error = "picture data is damaged (a PNG chunk is cut short or fails its checksum)";
      return false;
    }
  } else {
    // Other formats carry no checksums to check: the picture is decoded to be sure.
    Picture decoded;
    if (!decodePicture(bytes, decoded, error)) return false;
  }
  width = w;
  height = h;
  return true;
}

bool setPictureOnDemand(std::vector<std::uint8_t> bytes, Texture& texture, std::string& error) {
  int width = 0, height = 0;
  // Must run before the bytes are moved into the closure below, which leaves this vector emptied.
  if (!inspectPicture(bytes, width, height, error)) return false;
  // The closure owns the encoded bytes and only reads them, so they stay in memory as long as it
  // does and it can decode again if called again.
  texture.setPixelsOnDemand(width, height, [bytes = std::move(bytes)](std::vector<std::uint8_t>& rgba, std::string& why) {
    Picture image;
    if (!decodePicture(bytes, image, why)) return false;
    rgba = std::move(image.rgba);
    return true;
  });
  return true;
}

bool loadTextureFile(const std::filesystem::path& file, Texture& texture) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    log::warn("Texture \"{}\": no picture file {}", texture.name(), file.string());
    return false;
  }
  // The extra parentheses keep this from being parsed as a function declaration. An empty file
  // gives an empty vector, which readHeader refuses.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return loadTextureBytes(bytes, texture);
}

}  // namespace engine
