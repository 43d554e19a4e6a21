/*
 * Tracks a texture's size, pixels and revision, and a render texture's created state. Pixels
 * arrive at once through setPixels() or later from a maker held in pending_, which the first
 * pixels() call runs. Setting one source drops the other, so a stale maker cannot overwrite newer
 * pixels. RenderTexture only flips a flag and advances the revision.
 */
#include "engine/render/texture.h"

#include "engine/scene/log.h"

namespace engine {

namespace {

// Brings an edge into range: 0 becomes 1, 10000 becomes 8192.
int clampEdge(int v, const char* what) {
  if (v >= 1 && v <= Texture::kMaxSize) return v;
  int clamped = clamp(v, 1, Texture::kMaxSize);
  log::warn("Texture {} {} is out of range; using {}", what, v, clamped);
  return clamped;
}

}  // namespace

Texture::Texture(int width, int height) : width_(clampEdge(width, "width")), height_(clampEdge(height, "height")) {}

void Texture::setSize(int width, int height) {
  width = clampEdge(width, "width");
  height = clampEdge(height, "height");
  // Compared after clamping, so asking 9000x9000 of an 8192x8192 texture keeps its pixels.
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  pixels_.clear();
  pending_ = nullptr;
  ++revision_;
}

bool Texture::setPixels(int width, int height, std::vector<std::uint8_t> rgba) {
  // Refused rather than clamped, since the bytes fit only the stated size: 2x2 needs exactly 16.
  if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    log::warn("Texture \"{}\": pixels refused, {} bytes do not make a {}x{} RGBA picture", name(), rgba.size(), width, height);
    return false;
  }
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  pending_ = nullptr;
  ++revision_;
  return true;
}

void Texture::clearPixels() {
  if (pixels_.empty() && !pending_) return;
  pixels_.clear();
  pending_ = nullptr;
  ++revision_;
}

void Texture::setPixelsOnDemand(int width, int height, PixelMaker make) {
  width_ = clampEdge(width, "width");
  height_ = clampEdge(height, "height");
  pixels_.clear();
  pending_ = std::move(make);
  // The revision advances now, not when the maker runs, so the backend knows to ask for the
  // pixels.
  ++revision_;
}

void Texture::makePendingPixels() const {
  // Taken out of pending_ before it runs, so a failing maker is not retried and a pixels() call
  // from inside it does not recurse.
  PixelMaker make = std::move(pending_);
  pending_ = nullptr;
  std::vector<std::uint8_t> rgba;
  std::string error;
  if (!make(rgba, error)) {
    log::warn("Texture \"{}\": {}", name(), error);
    return;
  }
  if (rgba.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {
    log::warn("Texture \"{}\": pixels refused, {} bytes do not make a {}x{} RGBA picture", name(), rgba.size(), width_, height_);
    return;
  }
  pixels_ = std::move(rgba);
}

// ---------------------------------------------------------------- render textures

namespace {

int checkedDepth(int bits) {
  if (bits == 0 || bits == 16 || bits == 24 || bits == 32) return bits;
  log::warn("Render texture depth of {} bits is not supported; using 24", bits);
  return 24;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits) : Texture(width, height), depthBits_(checkedDepth(depthBits)) {}

std::shared_ptr<RenderTexture> RenderTexture::make(int width, int height, int depthBits) {
  return std::make_shared<RenderTexture>(width, height, depthBits);
}

void RenderTexture::setDepthBits(int bits) {
  // Checked before comparing: 20 becomes 24, which changes nothing on a 24-bit texture.
  bits = checkedDepth(bits);
  if (bits == depthBits_) return;
  release();
  depthBits_ = bits;
  bumpRevision();
}

void RenderTexture::setSize(int width, int height) {
  // An unchanged size returns before release(), keeping the picture.
  if (width == this->width() && height == this->height()) return;
  release();
  Texture::setSize(width, height);
}

void RenderTexture::create() {
  if (created_) return;
  created_ = true;
  bumpRevision();
}

void RenderTexture::release() {
  if (!created_) return;
  created_ = false;
  bumpRevision();
}

}  // namespace engine
