#include "engine/window/ui_layer.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/radar/radar.h"
#include "engine/render/camera.h"
#include "engine/scene/log.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tree.h"
#include "engine/window/font_atlas.h"
#include "engine/window/gl_resources.h"

namespace engine {

namespace {

using Vertex = GlRenderer::QuadVertex;

// Turns an element's local units into screen pixels and collects its triangles.
class Painter {
 public:
  Painter(const Transform& t, const Canvas* root, Color color, std::vector<Vertex>& out)
      : m_(t.localToWorld()), root_(root), overlay_(!root || root->renderMode() == CanvasMode::ScreenSpaceOverlay), color_(color), out_(out) {}

  bool ok() const { return ok_; }

  Vec2 screen(Vec2 local) {
    Vec3 w = m_.multiplyPoint3x4({local.x, local.y, 0});
    if (overlay_) return {w.x, w.y};
    Vec2 s;
    if (!root_->worldToScreen(w, s)) ok_ = false;
    return s;
  }

  // An axis-aligned box in local units with its texture coordinates at the two corners.
  void quad(Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi) {
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    Vertex a{screen(lo), uvLo, color_}, b{screen({lo.x, hi.y}), {uvLo.x, uvHi.y}, color_};
    Vertex c{screen(hi), uvHi, color_}, d{screen({hi.x, lo.y}), {uvHi.x, uvLo.y}, color_};
    out_.insert(out_.end(), {a, b, c, a, c, d});
  }

  // A fan of triangles from `centre` through `ring`; texture coordinates follow the box lo..hi.
  void fan(Vec2 centre, const std::vector<Vec2>& ring, Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi) {
    auto uv = [&](Vec2 p) {
      float fx = hi.x > lo.x ? (p.x - lo.x) / (hi.x - lo.x) : 0, fy = hi.y > lo.y ? (p.y - lo.y) / (hi.y - lo.y) : 0;
      return Vec2{uvLo.x + (uvHi.x - uvLo.x) * fx, uvLo.y + (uvHi.y - uvLo.y) * fy};
    };
    Vertex c{screen(centre), uv(centre), color_};
    for (std::size_t i = 0; i + 1 < ring.size(); ++i)
      out_.insert(out_.end(), {c, Vertex{screen(ring[i]), uv(ring[i]), color_}, Vertex{screen(ring[i + 1]), uv(ring[i + 1]), color_}});
  }

 private:
  const Mat4& m_;
  const Canvas* root_;
  bool overlay_;
  Color color_;
  std::vector<Vertex>& out_;
  bool ok_ = true;
};

struct SpriteSheet {
  Vec2 uvLo{0, 0}, uvHi{1, 1};
  Vec2 pixels{};     // the sprite's size in its texture's pixels; zero when unknown
  Vec2 texture{1, 1};  // the texture's size in pixels
  Vec4 border{};
  float unitsPerPixel = 1;  // canvas units per sprite pixel
  bool scalable = false;    // rasterised for the box it is drawn in: never sliced or tiled
};

SpriteSheet sheetOf(const Sprite* sprite) {
  SpriteSheet s;
  if (!sprite) return s;
  s.border = sprite->border;
  s.unitsPerPixel = sprite->pixelsPerUnit > 0 ? 100.0f / sprite->pixelsPerUnit : 1.0f;
  if (sprite->isScalable()) {
    // Rasterised for the box it is drawn in: the whole picture fills it.
    s.pixels = sprite->size();
    s.border = {};
    s.scalable = true;
    return s;
  }
  if (!sprite->texture) {
    s.pixels = sprite->size();
    return s;
  }
  s.texture = {static_cast<float>(sprite->texture->width()), static_cast<float>(sprite->texture->height())};
  Vec4 r = sprite->rect;
  if (r.z <= 0 || r.w <= 0) r = {0, 0, s.texture.x, s.texture.y};
  s.pixels = {r.z, r.w};
  s.uvLo = {r.x / s.texture.x, r.y / s.texture.y};
  s.uvHi = {(r.x + r.z) / s.texture.x, (r.y + r.w) / s.texture.y};
  return s;
}

Vec2 lerp2(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

// Where a ray from `c` (inside or on the box) at `degrees` leaves the box lo..hi.
Vec2 boxExit(Vec2 c, float degrees, Vec2 lo, Vec2 hi) {
  Vec2 d{std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)};
  float t = 1e30f;
  auto consider = [&](float face, float from, float dir) {
    if (std::fabs(dir) < 1e-6f) return;
    float s = (face - from) / dir;
    if (s > 1e-6f) t = std::min(t, s);
  };
  consider(lo.x, c.x, d.x);
  consider(hi.x, c.x, d.x);
  consider(lo.y, c.y, d.y);
  consider(hi.y, c.y, d.y);
  if (t > 1e29f) t = 0;
  return {c.x + d.x * t, c.y + d.y * t};
}

// The radial fill's centre, starting angle (degrees, counter-clockwise from +x) and full sweep
// for a fill method and origin; the fill runs clockwise.
void radialSetup(FillMethod method, int origin, Vec2 lo, Vec2 hi, Vec2& centre, float& start, float& sweep) {
  Vec2 mid{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
  origin = ((origin % 4) + 4) % 4;
  if (method == FillMethod::Radial360) {
    centre = mid;
    sweep = 360;
    const float starts[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    start = starts[origin];
  } else if (method == FillMethod::Radial180) {
    sweep = 180;
    const Vec2 centres[4] = {{mid.x, lo.y}, {lo.x, mid.y}, {mid.x, hi.y}, {hi.x, mid.y}};  // bottom, left, top, right
    const float starts[4] = {180, 90, 0, -90};
    centre = centres[origin];
    start = starts[origin];
  } else {
    sweep = 90;
    const Vec2 centres[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};  // bottom-left, top-left, top-right, bottom-right
    const float starts[4] = {90, 0, -90, 180};
    centre = centres[origin];
    start = starts[origin];
  }
}

void drawRadial(Painter& p, const Image& image, Vec2 lo, Vec2 hi, const SpriteSheet& s) {
  Vec2 centre;
  float start = 0, sweep = 0;
  radialSetup(image.fillMethod(), image.fillOrigin(), lo, hi, centre, start, sweep);
  float amount = image.fillAmount();
  float end = start - sweep * amount;
  // The ring: where the start and end rays leave the box, and every corner swept in between.
  struct Point {
    float along;
    Vec2 at;
  };
  std::vector<Point> points{{0, boxExit(centre, start, lo, hi)}, {sweep * amount, boxExit(centre, end, lo, hi)}};
  for (Vec2 corner : {lo, Vec2{lo.x, hi.y}, hi, Vec2{hi.x, lo.y}}) {
    if (distance(corner, centre) < 1e-4f) continue;
    float a = std::atan2(corner.y - centre.y, corner.x - centre.x) * kRadToDeg;
    float along = std::fmod(start - a + 720.0f, 360.0f);
    if (along > 1e-3f && along < sweep * amount - 1e-3f) points.push_back({along, corner});
  }
  std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.along < b.along; });
  std::vector<Vec2> ring;
  for (const Point& pt : points) ring.push_back(pt.at);
  p.fan(centre, ring, lo, hi, s.uvLo, s.uvHi);
}

// `drawnLo`..`drawnHi` is the box the sprite covers (the rect, or its part that keeps the aspect).
void drawImage(Painter& p, const Image& image, UiRect rect, const SpriteSheet& s, Vec2& drawnLo, Vec2& drawnHi) {
  Vec2 lo = rect.min(), hi = rect.max();
  bool knownSize = s.pixels.x > 0 && s.pixels.y > 0;
  ImageType type = image.type();
  if (type == ImageType::Sliced && (!knownSize || (s.border.x <= 0 && s.border.y <= 0 && s.border.z <= 0 && s.border.w <= 0))) type = ImageType::Simple;
  if (type == ImageType::Tiled && (!knownSize || s.scalable)) type = ImageType::Simple;
  if (image.preserveAspect() && knownSize && (type == ImageType::Simple || type == ImageType::Filled)) {
    float want = s.pixels.x / s.pixels.y, have = rect.width / std::max(rect.height, 1e-6f);
    Vec2 c = rect.center();
    if (have > want) {
      float w = rect.height * want;
      lo.x = c.x - w * 0.5f;
      hi.x = c.x + w * 0.5f;
    } else {
      float h = rect.width / want;
      lo.y = c.y - h * 0.5f;
      hi.y = c.y + h * 0.5f;
    }
  }
  drawnLo = lo;
  drawnHi = hi;
  switch (type) {
    case ImageType::Simple: p.quad(lo, hi, s.uvLo, s.uvHi); break;
    case ImageType::Sliced: {
      // Borders in canvas units, shrunk together when the rect is smaller than they are.
      float l = s.border.x * s.unitsPerPixel, b = s.border.y * s.unitsPerPixel, r = s.border.z * s.unitsPerPixel, t = s.border.w * s.unitsPerPixel;
      float w = hi.x - lo.x, h = hi.y - lo.y;
      if (l + r > w && l + r > 0) {
        float k = w / (l + r);
        l *= k;
        r *= k;
      }
      if (b + t > h && b + t > 0) {
        float k = h / (b + t);
        b *= k;
        t *= k;
      }
      float xs[4] = {lo.x, lo.x + l, hi.x - r, hi.x}, ys[4] = {lo.y, lo.y + b, hi.y - t, hi.y};
      Vec2 du{(s.uvHi.x - s.uvLo.x) / s.pixels.x, (s.uvHi.y - s.uvLo.y) / s.pixels.y};
      float us[4] = {s.uvLo.x, s.uvLo.x + s.border.x * du.x, s.uvHi.x - s.border.z * du.x, s.uvHi.x};
      float vs[4] = {s.uvLo.y, s.uvLo.y + s.border.y * du.y, s.uvHi.y - s.border.w * du.y, s.uvHi.y};
      for (int yi = 0; yi < 3; ++yi)
        for (int xi = 0; xi < 3; ++xi) p.quad({xs[xi], ys[yi]}, {xs[xi + 1], ys[yi + 1]}, {us[xi], vs[yi]}, {us[xi + 1], vs[yi + 1]});
      break;
    }
    case ImageType::Tiled: {
      Vec2 tile{s.pixels.x * s.unitsPerPixel, s.pixels.y * s.unitsPerPixel};
      float w = hi.x - lo.x, h = hi.y - lo.y;
      // A tiny sprite on a huge rect would be millions of quads; past a budget it stretches.
      if (tile.x <= 0 || tile.y <= 0 || (w / tile.x) * (h / tile.y) > 4096) {
        p.quad(lo, hi, s.uvLo, s.uvHi);
        break;
      }
      for (float y = lo.y; y < hi.y - 1e-4f; y += tile.y)
        for (float x = lo.x; x < hi.x - 1e-4f; x += tile.x) {
          Vec2 a{x, y}, b{std::min(x + tile.x, hi.x), std::min(y + tile.y, hi.y)};
          Vec2 share{(b.x - a.x) / tile.x, (b.y - a.y) / tile.y};
          p.quad(a, b, s.uvLo, lerp2(s.uvLo, s.uvHi, share));
        }
      break;
    }
    case ImageType::Filled: {
      float amount = image.fillAmount();
      if (amount <= 0) break;
      if (image.fillMethod() == FillMethod::Horizontal || image.fillMethod() == FillMethod::Vertical) {
        bool horizontal = image.fillMethod() == FillMethod::Horizontal;
        bool fromEnd = image.fillOrigin() == 1;
        Vec2 a = lo, b = hi, ua = s.uvLo, ub = s.uvHi;
        if (horizontal) {
          float cut = lo.x + (hi.x - lo.x) * (fromEnd ? 1 - amount : amount);
          float ucut = s.uvLo.x + (s.uvHi.x - s.uvLo.x) * (fromEnd ? 1 - amount : amount);
          (fromEnd ? a.x : b.x) = cut;
          (fromEnd ? ua.x : ub.x) = ucut;
        } else {
          float cut = lo.y + (hi.y - lo.y) * (fromEnd ? 1 - amount : amount);
          float vcut = s.uvLo.y + (s.uvHi.y - s.uvLo.y) * (fromEnd ? 1 - amount : amount);
          (fromEnd ? a.y : b.y) = cut;
          (fromEnd ? ua.y : ub.y) = vcut;
        }
        p.quad(a, b, ua, ub);
      } else if (amount >= 1) {
        p.quad(lo, hi, s.uvLo, s.uvHi);
      } else {
        drawRadial(p, image, lo, hi, s);
      }
      break;
    }
  }
}

// Horizontal and vertical share of a block that lies left of / below the anchor point.
Vec2 anchorShares(TextAnchor a) {
  int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

// The width of a line set in the face, in baked pixels.
float naturalWidth(const std::u32string& codes, const gl::FontAtlas& font) {
  float width = 0;
  for (char32_t c : codes) width += font.glyph(c).advance;
  return width;
}

// Lines are laid out by the font's metrics (engine/ui) and drawn with the face's own letter
// widths, placed by the text's alignment inside its rect; a line the face sets wider than the
// layout allows is narrowed to fit, so a label never runs out of its box.
void drawText(Painter& p, const Text& text, const gl::FontAtlas& font) {
  const Font& metrics = text.metrics();
  float size = static_cast<float>(text.fontSize());
  float lineBox = metrics.lineHeight * size;
  float baseScale = size / gl::FontAtlas::kBakeEm;
  UiRect r = text.rectTransform().rect();
  float share = anchorShares(text.alignment()).x;
  for (const TextLine& line : text.layout()) {
    std::u32string codes = gl::decodeUtf8(line.text);
    float natural = naturalWidth(codes, font) * baseScale;
    float room = std::max(r.width, line.width);
    float scale = natural > room && natural > 0 ? baseScale * room / natural : baseScale;
    float width = natural * scale / baseScale;
    float ascent = font.ascent() * scale, descent = font.descent() * scale;
    float baseline = line.topLeft.y - (lineBox - (ascent + descent)) * 0.5f - ascent;
    float pen = r.x + (r.width - width) * share;
    for (char32_t c : codes) {
      const gl::Glyph& g = font.glyph(c);
      if (g.x1 > g.x0 && g.y1 > g.y0) {
        Vec2 lo{pen + g.x0 * scale, baseline - g.y1 * scale}, hi{pen + g.x1 * scale, baseline - g.y0 * scale};
        p.quad(lo, hi, {g.u0, g.v1}, {g.u1, g.v0});
      }
      pen += g.advance * scale;
    }
  }
}

void drawWorldText(const WorldText& text, const gl::FontAtlas& font, std::vector<GlRenderer::WorldVertex>& out) {
  const Font& metrics = text.metrics();
  float size = text.characterSize();
  std::vector<std::string> lines = breakLines(text.text(), metrics, size, 0);
  if (lines.empty()) return;
  Vec2 block = text.size();
  float lineStep = block.y / static_cast<float>(lines.size());
  Vec2 share = anchorShares(text.anchor());
  float left = -share.x * block.x, top = (1.0f - share.y) * block.y;  // the block's corner from the anchor
  float scale = size / gl::FontAtlas::kBakeEm;
  float ascent = font.ascent() * scale, descent = font.descent() * scale;
  float lineBox = metrics.lineHeight * size;
  const Mat4& m = text.transform().localToWorld();
  auto world = [&m](float x, float y) { return m.multiplyPoint3x4({x, y, 0}); };
  for (std::size_t l = 0; l < lines.size(); ++l) {
    std::u32string codes = gl::decodeUtf8(lines[l]);
    float width = naturalWidth(codes, font) * scale;
    float pen = left + (block.x - width) * share.x;
    float lineTop = top - lineStep * static_cast<float>(l);
    float baseline = lineTop - (lineBox - (ascent + descent)) * 0.5f - ascent;
    for (char32_t code : codes) {
      const gl::Glyph& g = font.glyph(code);
      float advance = g.advance * scale;
      if (g.x1 <= g.x0 || g.y1 <= g.y0) {
        pen += advance;
        continue;
      }
      float ax = pen + g.x0 * scale, bx = pen + g.x1 * scale, ay = baseline - g.y1 * scale, by = baseline - g.y0 * scale;
      GlRenderer::WorldVertex a{world(ax, ay), {g.u0, g.v1}}, b{world(ax, by), {g.u0, g.v0}};
      GlRenderer::WorldVertex c{world(bx, by), {g.u1, g.v0}}, d{world(bx, ay), {g.u1, g.v1}};
      out.insert(out.end(), {a, b, c, a, c, d});
      pen += advance;
    }
  }
}

// A filled circle of `radius` local units around `centre`, in the painter's colour.
void disc(Painter& p, Vec2 centre, float radius) {
  constexpr int kSegments = 20;
  std::vector<Vec2> ring;
  for (int i = 0; i <= kSegments; ++i) {
    float a = static_cast<float>(i) / kSegments * 2 * kPi;
    ring.push_back({centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius});
  }
  p.fan(centre, ring, centre, centre, {0, 0}, {0, 0});
}

// The radar's blips over its dial: each shown contact a dot in its blip's colour, placed by its
// distance and bearing from the centre (the dial's edge is the display's range, heading up), dimmed
// when it is more than a floor above or below.
void drawBlips(const RadarDisplay& radar, const Graphic& dial, UiRect rect, const Canvas* root, std::vector<Vertex>& out) {
  float radius = std::min(rect.width, rect.height) * 0.5f;
  if (radius <= 0 || radar.range <= 0) return;
  Vec2 centre = rect.center();
  float dot = std::max(radius * 0.07f, 2.0f);
  Color dialColor = dial.drawColor();
  for (const RadarContact& c : radar.contacts()) {
    Color color = c.blip->color;
    color.a *= dialColor.a * (std::fabs(c.height) > 2.5f ? 0.45f : 1.0f);
    Painter painter(dial.transform(), root, color, out);
    Vec2 at = c.offset * ((radius - dot) / radar.range);
    disc(painter, centre + at, dot);
  }
}

// The mark a locked mouse taps through: a small cross at the screen's centre, pale on a dark
// outline so it reads on any wall.
void drawCrosshair(std::vector<Vertex>& out, int width, int height) {
  Vec2 c{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
  float arm = std::max(6.0f, static_cast<float>(height) * 0.012f), thick = std::max(1.5f, arm * 0.22f);
  auto bar = [&](Vec2 lo, Vec2 hi, Color color) {
    Vertex a{lo, {0, 0}, color}, b{{lo.x, hi.y}, {0, 0}, color}, d{hi, {0, 0}, color}, e{{hi.x, lo.y}, {0, 0}, color};
    out.insert(out.end(), {a, b, d, a, d, e});
  };
  for (auto [grow, color] : {std::pair{thick, Color{0, 0, 0, 0.6f}}, std::pair{0.0f, Color{0.95f, 0.92f, 0.86f, 0.9f}}}) {
    bar({c.x - arm - grow, c.y - thick * 0.5f - grow}, {c.x + arm + grow, c.y + thick * 0.5f + grow}, color);
    bar({c.x - thick * 0.5f - grow, c.y - arm - grow}, {c.x + thick * 0.5f + grow, c.y + arm + grow}, color);
  }
}

}  // namespace

UiLayer::UiLayer(GlRenderer& renderer, std::string textFont, std::string titleFont)
    : renderer_(renderer), fontFiles_{textFont, titleFont.empty() ? textFont : std::move(titleFont)} {}

UiLayer::~UiLayer() = default;

void UiLayer::screenChanged(Runtime& runtime) { refreshUiLayout(runtime); }

gl::FontAtlas* UiLayer::font(FontFace face) {
  auto i = static_cast<std::size_t>(face);
  if (!fontTried_[i]) {
    fontTried_[i] = true;
    fonts_[i] = std::make_unique<gl::FontAtlas>();
    std::string error;
    if (!fonts_[i]->load(fontFiles_[i], error)) {
      log::error("UI: texts are not drawn: {}", error);
      fonts_[i].reset();
    }
  }
  return fonts_[i].get();
}

void UiLayer::drawInCamera(Runtime& runtime, Camera& camera) {
  long long frame = runtime.time().frameCount();
  if (frame != worldTextsFrame_) {
    worldTextsFrame_ = frame;
    worldTexts_ = runtime.findObjectsOfType<WorldText>();
  }
  if (worldTexts_.empty()) return;
  std::vector<GlRenderer::WorldVertex> vertices;
  for (WorldText* t : worldTexts_) {
    if (!t->isActiveAndEnabled() || t->text().empty() || t->color().a <= 0) continue;
    if (!(camera.cullingMask() & (1u << static_cast<unsigned>(t->object().layer())))) continue;
    gl::FontAtlas* face = font(t->metrics().face);
    if (!face) continue;
    vertices.clear();
    drawWorldText(*t, *face, vertices);
    renderer_.drawWorldTriangles(vertices, face->texture(), t->color());
  }
}

void UiLayer::draw(Runtime& runtime, int width, int height, FrameStats&) {
  refreshUiLayout(runtime);
  long long frame = runtime.time().frameCount();
  scalable_.sweep(frame);
  std::vector<UiElement> elements = collectUi(runtime);
  std::vector<Vertex> vertices;
  for (const UiElement& e : elements) {
    Graphic& g = *e.graphic;
    Color color = g.drawColor();
    if (color.a <= 0) continue;
    vertices.clear();
    Painter painter(g.transform(), e.rootCanvas, color, vertices);
    unsigned texture = 0;
    if (auto* image = dynamic_cast<Image*>(&g)) {
      const Sprite* sprite = image->sprite().get();
      Vec2 lo, hi;
      drawImage(painter, *image, e.rect, sheetOf(sprite), lo, hi);
      if (sprite && sprite->isScalable()) {
        // Drawn at the pixel size the image takes on the screen.
        Vec2 a = painter.screen(lo), b = painter.screen(hi);
        auto copy = scalable_.at(*sprite, std::fabs(b.x - a.x), std::fabs(b.y - a.y), frame);
        texture = renderer_.resources().texture(copy);
      } else {
        texture = renderer_.resources().texture(sprite ? sprite->texture : nullptr);
      }
    } else if (auto* text = dynamic_cast<Text*>(&g)) {
      gl::FontAtlas* face = text->text().empty() ? nullptr : font(text->metrics().face);
      if (!face) continue;
      drawText(painter, *text, *face);
      texture = face->texture();
    }
    if (!painter.ok()) continue;  // a world-space element behind its camera
    GlRenderer::PixelRect clip;
    if (e.clipped) {
      // Whole pixels inside the mask's rect: a card half past the panel's edge shows its inner half.
      int x0 = static_cast<int>(std::ceil(e.clip.x - 0.5f)), y0 = static_cast<int>(std::ceil(e.clip.y - 0.5f));
      int x1 = static_cast<int>(std::floor(e.clip.x + e.clip.width + 0.5f)), y1 = static_cast<int>(std::floor(e.clip.y + e.clip.height + 0.5f));
      clip = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    if (auto* radar = g.object().getComponent<RadarDisplay>(); radar && radar->isActiveAndEnabled() && dynamic_cast<Image*>(&g)) {
      renderer_.drawTriangles(vertices, texture, false, width, height, e.clipped ? &clip : nullptr);
      vertices.clear();
      drawBlips(*radar, g, e.rect, e.rootCanvas, vertices);
      texture = renderer_.resources().white();
    }
    renderer_.drawTriangles(vertices, texture, false, width, height, e.clipped ? &clip : nullptr);
  }
  if (const Input* input = Input::find(runtime); input && input->cursorLocked()) {
    vertices.clear();
    drawCrosshair(vertices, width, height);
    renderer_.drawTriangles(vertices, renderer_.resources().white(), false, width, height);
  }
}

}  // namespace engine
