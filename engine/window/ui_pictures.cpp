/*
 * Finds sprites in picture files and turns SVG pictures into textures at the pixel sizes they are
 * shown at. The loader set by registerPictureSprites only needs an SVG's size, so
 * scalablePictureSize reads that from the file's head where it can and opens the SVG library
 * otherwise. Pixels come later: ScalableSprites::at rounds the wanted size, looks for a copy of
 * that size and calls rasteriseScalablePicture when there is none. Each use stamps the copy with
 * the frame number, and sweep drops copies by that stamp, so both must be given the same frame
 * count.
 */
#include "engine/window/ui_pictures.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string_view>

#include "engine/data/asset_files.h"
#include "engine/render/texture.h"
#include "engine/scene/log.h"
#include "engine/ui/ui_assets.h"
#include "engine/window/svg_library.h"

namespace engine {

namespace {

// An open SVG file; frees the handle and the error it may carry.
class SvgFile {
 public:
  // After construction either handle() is set, or it is null and error() is what callers pass on.
  // The library is loaded only once the file is known to exist.
  explicit SvgFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
      error_ = "no picture file " + file.string();
      return;
    }
    svg = SvgLibrary::load(error_);
    if (!svg) return;
    GError* e = nullptr;
    handle_ = svg->rsvg_handle_new_from_file(file.c_str(), &e);
    if (!handle_) {
      error_ = file.string() + " is not an SVG picture (" + (e ? e->message : "?") + ")";
      if (e) svg->g_error_free(e);
      return;
    }
    // At 96 dots per inch an SVG inch is 96 pixels, so physical units convert as CSS does. It is
    // set before any size is asked for or anything is drawn, as both depend on it.
    svg->rsvg_handle_set_dpi(handle_, 96);
  }
  ~SvgFile() {
    if (handle_) svg->g_object_unref(handle_);
  }
  SvgFile(const SvgFile&) = delete;
  SvgFile& operator=(const SvgFile&) = delete;

  RsvgHandle* handle() const { return handle_; }
  const std::string& error() const { return error_; }
  // The library's functions; set whenever handle() is.
  const SvgLibrary* svg = nullptr;

 private:
  RsvgHandle* handle_ = nullptr;
  std::string error_;
};

int clampEdge(int edge) { return std::clamp(edge, 1, Texture::kMaxSize); }

// The largest picture file a sprite is read from: far above any picture of the game's.
constexpr std::size_t kMaxPictureBytes = std::size_t{64} << 20;

}  // namespace

namespace {

// A plain size written on the root element (width="320" height="80", or in px) read straight from
// the file's head: the menu's pictures all give one, and a level start asks for dozens of sizes
// before it draws any picture. Anything else (units, percent, no size) is left to the SVG library.
bool plainSvgSize(const std::filesystem::path& file, Vec2& size) {
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return false;
  char head[2048];
  std::size_t n = std::fread(head, 1, sizeof(head), f);
  // Only the first 2048 bytes are looked at; a root tag that does not end within them gives false,
  // and the caller asks the library.
  std::fclose(f);
  std::string_view text(head, n);
  std::size_t start = text.find("<svg");
  if (start == std::string_view::npos) return false;
  std::size_t end = text.find('>', start);
  if (end == std::string_view::npos) return false;
  std::string_view tag = text.substr(start, end - start);
  // Accepts a name only after white space and directly before =", and goes on to the next hit
  // otherwise. In stroke-width="2" width="320px" the first hit follows a hyphen and is skipped,
  // the second gives 320.
  auto attribute = [&](std::string_view name, float& out) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
      if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;  // not "stroke-width"
      std::size_t q = at + name.size();
      if (tag.substr(q, 2) != "=\"") continue;
      std::size_t close = tag.find('"', q + 2);
      if (close == std::string_view::npos) return false;
      std::string value(tag.substr(q + 2, close - q - 2));
      if (value.size() > 2 && value.compare(value.size() - 2, 2, "px") == 0) value.resize(value.size() - 2);
      char* stop = nullptr;
      double v = std::strtod(value.c_str(), &stop);
      // The whole value must be a number: "50%" or "10mm" leaves text at stop and is refused. The
      // test is written !(v > 0) so that NaN fails too.
      if (value.empty() || *stop != '\0' || !(v > 0) || !std::isfinite(v)) return false;
      out = static_cast<float>(v);
      return true;
    }
    return false;
  };
  float w = 0, h = 0;
  if (!attribute("width", w) || !attribute("height", h)) return false;
  // Written only when both edges were read, so a false return leaves the caller's size untouched.
  size = {w, h};
  return true;
}

}  // namespace

bool scalablePictureSize(const std::filesystem::path& file, Vec2& size, std::string& error) {
  // A picture with a plain size succeeds here without being parsed as SVG, so a fault further down
  // the file shows only when it is drawn.
  if (plainSvgSize(file, size)) return true;
  SvgFile svg(file);
  if (!svg.handle()) {
    error = svg.error();
    return false;
  }
  const SvgLibrary* lib = svg.svg;
  double w = 0, h = 0;
  if (!lib->rsvg_handle_get_intrinsic_size_in_pixels(svg.handle(), &w, &h) || w <= 0 || h <= 0) {
    // Sizes in percent (or none): the view box gives the aspect.
    gboolean hasWidth = false, hasHeight = false, hasViewBox = false;
    RsvgLength lw{}, lh{};
    RsvgRectangle box{};
    lib->rsvg_handle_get_intrinsic_dimensions(svg.handle(), &hasWidth, &lw, &hasHeight, &lh, &hasViewBox, &box);
    // A view box of "0 0 200 100" gives 200 x 100.
    if (!hasViewBox || box.width <= 0 || box.height <= 0) {
      error = file.string() + " gives neither a size nor a view box";
      return false;
    }
    w = box.width;
    h = box.height;
  }
  size = {static_cast<float>(w), static_cast<float>(h)};
  return true;
}

bool rasteriseScalablePicture(const std::filesystem::path& file, int width, int height, Picture& out, std::string& error) {
  width = clampEdge(width);
  height = clampEdge(height);
  SvgFile svg(file);
  if (!svg.handle()) {
    error = svg.error();
    return false;
  }
  const SvgLibrary* lib = svg.svg;
  cairo_surface_t* surface = lib->cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // Cairo reports failure through the surface's status rather than a null pointer, and the failed
  // surface is still released.
  if (lib->cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    lib->cairo_surface_destroy(surface);
    error = "no memory for a " + std::to_string(width) + "x" + std::to_string(height) + " picture";
    return false;
  }
  cairo_t* cr = lib->cairo_create(surface);
  // Stretched to the box like every sprite (an Image keeps the aspect when it asks to): the
  // picture is drawn at its own size, scaled to the box.
  Vec2 own;
  std::string sizeError;
  // Without a size of its own the picture takes the box's, which makes both scales 1. A 320x80
  // picture in a 640x320 box is scaled by 2 across and 4 down.
  if (!scalablePictureSize(file, own, sizeError)) own = {static_cast<float>(width), static_cast<float>(height)};
  lib->cairo_scale(cr, width / static_cast<double>(own.x), height / static_cast<double>(own.y));
  RsvgRectangle viewport{0, 0, static_cast<double>(own.x), static_cast<double>(own.y)};
  GError* e = nullptr;
  bool drawn = lib->rsvg_handle_render_document(svg.handle(), cr, &viewport, &e);
  lib->cairo_destroy(cr);
  if (!drawn) {
    error = file.string() + " could not be drawn (" + (e ? e->message : "?") + ")";
    if (e) lib->g_error_free(e);
    lib->cairo_surface_destroy(surface);
    return false;
  }
  // Pending drawing must reach the memory before the pixels are read directly.
  lib->cairo_surface_flush(surface);
  // Cairo holds premultiplied ARGB words, rows top down; the game's pictures are straight RGBA
  // bytes, rows bottom up.
  const unsigned char* data = lib->cairo_image_surface_get_data(surface);
  // Cairo may pad its rows, so source rows are stepped by the stride and not by width * 4.
  int stride = lib->cairo_image_surface_get_stride(surface);
  out.width = width;
  out.height = height;
  out.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride));
    // Flips the rows: with height 3, source row 0 lands in row 2.
    std::uint8_t* dst = out.rgba.data() + static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) * 4;
    for (int x = 0; x < width; ++x) {
      std::uint32_t p = row[x];
      std::uint32_t a = p >> 24;
      std::uint8_t* d = dst + static_cast<std::size_t>(x) * 4;
      // The buffer was filled with zeros, so clear pixels are already right, and skipping them
      // avoids dividing by zero below.
      if (a == 0) continue;
      // Undoes the premultiplying, rounded to nearest: colour 64 at alpha 128 gives (16320 + 64) /
      // 128 = 128.
      auto straight = [a](std::uint32_t c) { return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a)); };
      d[0] = straight((p >> 16) & 0xff);
      d[1] = straight((p >> 8) & 0xff);
      d[2] = straight(p & 0xff);
      d[3] = static_cast<std::uint8_t>(a);
    }
  }
  lib->cairo_surface_destroy(surface);
  return true;
}

void registerPictureSprites(AssetRegistry& registry, const std::filesystem::path& contentDir) {
  // The loader keeps a reference to the registry but its own copy of the folder path.
  registry.setLoader(Sprite::kKind, [&registry, contentDir](std::string_view name, std::string& error) -> std::shared_ptr<Asset> {
    std::string pathError;
    auto svg = assetFilePath(contentDir, "ui", name, ".svg", pathError);
    auto png = assetFilePath(contentDir, "ui", name, ".png", pathError);
    std::error_code ec;
    if (svg && std::filesystem::is_regular_file(*svg, ec)) {
      Vec2 size;
      // An SVG that exists but cannot be measured is an error; the PNG of the same name is not
      // tried instead.
      if (!scalablePictureSize(*svg, size, error)) return nullptr;
      auto sprite = std::make_shared<Sprite>();
      sprite->setName(std::string(name));
      sprite->scalablePicture = *svg;
      sprite->rect = {0, 0, size.x, size.y};
      return sprite;
    }
    if (png && std::filesystem::is_regular_file(*png, ec)) {
      // Checked whole now, decoded when first drawn: a headless run decodes none.
      auto texture = std::make_shared<Texture>();
      texture->setName(std::string(name));
      std::vector<std::uint8_t> bytes;
      std::string why;
      if (!readAssetFile(*png, kMaxPictureBytes, bytes, why) || !setPictureOnDemand(std::move(bytes), *texture, why)) {
        log::warn("Texture \"{}\": {}", texture->name(), why);
        error = "the picture " + png->string() + " cannot be read";
        return nullptr;
      }
      auto sprite = std::make_shared<Sprite>();
      sprite->setName(std::string(name));
      sprite->texture = texture;
      // The rect needs the texture's size here, before its pixels are decoded.
      sprite->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
      return sprite;
    }
    return spriteFromTexture(registry, name, error);
  });
}

std::shared_ptr<Texture> ScalableSprites::at(const Sprite& sprite, float width, float height, long long frame) {
  // Rounds up to a multiple of 4: 100.2 becomes 101, then 104. The clamp is the one the rasteriser
  // applies, so the key holds the size really drawn.
  auto bucket = [](float edge) { return clampEdge((static_cast<int>(std::ceil(std::max(edge, 1.0f))) + 3) / 4 * 4); };
  auto key = std::make_tuple(sprite.scalablePicture.string(), bucket(width), bucket(height));
  auto it = copies_.find(key);
  if (it == copies_.end()) {
    Copy copy;
    Picture picture;
    std::string error;
    if (rasteriseScalablePicture(sprite.scalablePicture, std::get<1>(key), std::get<2>(key), picture, error)) {
      copy.texture = std::make_shared<Texture>();
      copy.texture->setName(sprite.name());
      copy.texture->setWrapMode(WrapMode::Clamp);
      copy.texture->setPixels(picture.width, picture.height, std::move(picture.rgba));
    } else {
      static std::set<std::string> told;
      if (told.insert(sprite.scalablePicture.string()).second) log::warn("Sprite \"{}\": {}", sprite.name(), error);
    }
    // A failed picture is stored as well, with a null texture, so it is not tried again on every
    // frame.
    it = copies_.emplace(key, std::move(copy)).first;
  }
  it->second.lastUsed = frame;
  return it->second.texture;
}

void ScalableSprites::sweep(long long frame, long long keepFrames) {
  // A copy last used in frame 10 with keepFrames 300 stays through frame 310 and goes at 311. A
  // texture someone still holds outlives its entry.
  for (auto it = copies_.begin(); it != copies_.end();)
    it = frame - it->second.lastUsed > keepFrames ? copies_.erase(it) : std::next(it);
}

}  // namespace engine
