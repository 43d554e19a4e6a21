#pragma once
// Textures: pictures that materials sample, lightmaps hold and cameras render into.
//
// A Texture is state only: its size in pixels, how it is filtered and wrapped, and optionally its
// pixels (RGBA, 8 bits per channel, rows from the bottom up). The window backend uploads what it
// needs and compares revision() to see when the pixels changed. A RenderTexture is a texture that
// cameras draw into; its picture lives in the backend, so it has no pixels here.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/asset.h"
#include "engine/data/fields.h"
#include "engine/scene/math.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Repeat, Clamp };
inline const EnumNames<FilterMode> kFilterModeNames{
    {"Point", FilterMode::Point}, {"Bilinear", FilterMode::Bilinear}, {"Trilinear", FilterMode::Trilinear}};
inline const EnumNames<WrapMode> kWrapModeNames{{"Repeat", WrapMode::Repeat}, {"Clamp", WrapMode::Clamp}};

class Texture : public Asset {
 public:
  static constexpr const char* kKind = "texture";
  // Largest edge the engine accepts, in pixels; larger sizes are clamped (logged).
  static constexpr int kMaxSize = 8192;

  Texture() = default;
  Texture(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  // Both edges clamped to [1, kMaxSize] (logged when they were out of range). Drops the pixels
  // when they no longer fit.
  virtual void setSize(int width, int height);
  // (1 / width, 1 / height): the size of one pixel in texture coordinates.
  Vec2 texelSize() const { return {1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_)}; }

  FilterMode filterMode() const { return filter_; }
  void setFilterMode(FilterMode mode) { filter_ = mode; ++revision_; }
  WrapMode wrapMode() const { return wrap_; }
  void setWrapMode(WrapMode mode) { wrap_ = mode; ++revision_; }

  // RGBA8 pixels, width * height * 4 bytes, or empty when the texture has none in memory.
  // Pixels given on demand are made here, at the first call.
  const std::vector<std::uint8_t>& pixels() const {
    if (pending_) makePendingPixels();
    return pixels_;
  }
  // Replaces size and pixels; refused (logged, nothing changes) when the byte count is not
  // width * height * 4.
  bool setPixels(int width, int height, std::vector<std::uint8_t> rgba);
  void clearPixels();

  // Fills `rgba` with width * height * 4 bytes, or returns false with `error` set.
  using PixelMaker = std::function<bool(std::vector<std::uint8_t>& rgba, std::string& error)>;
  // Sets the size now and the pixels on demand: `make` runs at the first pixels() call (the
  // backend's upload, or whoever reads them), so a picture nothing draws is never decoded. When
  // it fails or gives the wrong byte count the texture has no pixels (logged once). A later
  // setPixels, clearPixels or change of size drops the maker.
  void setPixelsOnDemand(int width, int height, PixelMaker make);

  // Increases on every change the backend must mirror (size, filter, wrap, pixels).
  std::uint64_t revision() const { return revision_; }

  // Called by the backend just before it draws with the texture, so a texture whose pixels are
  // made on demand (a video's picture) makes them only when they are seen. Nothing by default.
  virtual void prepareForDraw() {}

 protected:
  void bumpRevision() { ++revision_; }

 private:
  int width_ = 1;
  int height_ = 1;
  FilterMode filter_ = FilterMode::Bilinear;
  WrapMode wrap_ = WrapMode::Repeat;
  void makePendingPixels() const;
  // Made on demand from a const reader, hence mutable: they are the pixels the texture was
  // given, only made later.
  mutable std::vector<std::uint8_t> pixels_;
  mutable PixelMaker pending_;
  std::uint64_t revision_ = 1;
};

// A texture that cameras render into (Camera::setTargetTexture). Created on first use by the
// backend or explicitly with create(); release() frees its picture, and the next use creates it
// again. Its kind is still "texture", so scene fields of type RenderTexture take texture names.
class RenderTexture : public Texture {
 public:
  // Depth buffer bits accepted: 0 (none), 16, 24, 32. Other values become 24 (logged).
  RenderTexture(int width, int height, int depthBits = 24);
  static std::shared_ptr<RenderTexture> make(int width, int height, int depthBits = 24);

  int depthBits() const { return depthBits_; }
  void setDepthBits(int bits);
  // Changing the size of a created texture releases it first; the next use creates it anew.
  void setSize(int width, int height) override;

  bool isCreated() const { return created_; }
  void create();
  // Frees the picture; harmless when not created. The texture object stays usable.
  void release();

 private:
  int depthBits_ = 24;
  bool created_ = false;
};

}  // namespace engine
