// Draws the game's interface art into PNG files at build time: the sprite sheet "SpritesSheet2"
// used by inline <sprite> tags, one icon per resource and the interface's own pictures (the
// stick, the panel backgrounds), plus the content records that describe them, and the few
// surface textures of world meshes (the crusher's belt). Every picture is a few vector shapes
// written here as signed distance functions, so no third-party art is needed and the output is
// the same on every machine.
//
// usage: sprite_gen OUT_DIR   (writes OUT_DIR/art/*.png and OUT_DIR/sprites/*.json)
//        sprite_gen --app-icons OUT_DIR   (the web page's icons: OUT_DIR/icon-N.png)

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/glm.hpp>
#include <iostream>
#include <string>
#include <vector>

#include "PngWriter.h"

namespace fs = std::filesystem;
using glm::vec2;

namespace {

struct Rgba {
  float r, g, b, a;
};

Rgba Hex(unsigned rgb, float a = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
          static_cast<float>(rgb & 255) / 255.0f, a};
}

Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Straight-alpha RGBA image, composited with "over".
class Image {
 public:
  Image(int w, int h)
      : _w(w), _h(h), _px(static_cast<size_t>(w) * static_cast<size_t>(h), Rgba{0, 0, 0, 0}) {}
  int width() const { return _w; }
  int height() const { return _h; }
  void Blend(int x, int y, Rgba c, float coverage) {
    float a = c.a * coverage;
    if (a <= 0.0f || x < 0 || y < 0 || x >= _w || y >= _h) return;
    Rgba& d = _px[static_cast<size_t>(y) * static_cast<size_t>(_w) + static_cast<size_t>(x)];
    float out = a + d.a * (1.0f - a);
    auto ch = [&](float s, float dc) { return out > 0.0f ? (s * a + dc * d.a * (1.0f - a)) / out : 0.0f; };
    d = {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), out};
  }
  /// The pixels as 8-bit RGBA, top row first.
  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> bytes;
    bytes.reserve(_px.size() * 4);
    auto q = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (auto& p : _px) {
      bytes.push_back(q(p.r));
      bytes.push_back(q(p.g));
      bytes.push_back(q(p.b));
      bytes.push_back(q(p.a));
    }
    return bytes;
  }
  bool Save(const fs::path& file) const { return PngWriter::Save(file.string(), Bytes().data(), _w, _h); }

 private:
  int _w, _h;
  std::vector<Rgba> _px;
};

// Shapes are signed distances in cell units (0..1 across the cell, y down): negative inside.
using Sdf = std::function<float(vec2)>;
using Paint = std::function<Rgba(vec2)>;

Sdf Circle(vec2 c, float r) {
  return [=](vec2 p) { return glm::length(p - c) - r; };
}
Sdf Ellipse(vec2 c, vec2 r, float angle = 0.0f) {
  float cs = std::cos(angle), sn = std::sin(angle);
  return [=](vec2 p) {
    vec2 d = p - c;
    vec2 l{d.x * cs + d.y * sn, -d.x * sn + d.y * cs};
    return (glm::length(l / r) - 1.0f) * std::min(r.x, r.y);
  };
}
// A stroke of radius r around the segment a-b.
Sdf Capsule(vec2 a, vec2 b, float r) {
  return [=](vec2 p) {
    vec2 ab = b - a;
    float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) - r;
  };
}
Sdf Box(vec2 lo, vec2 hi, float round = 0.0f) {
  return [=](vec2 p) {
    vec2 c = (lo + hi) * 0.5f, h = (hi - lo) * 0.5f - vec2(round);
    vec2 q = glm::abs(p - c) - h;
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - round;
  };
}
Sdf Polygon(std::vector<vec2> pts) {
  return [pts](vec2 p) {
    float d = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      vec2 a = pts[j], b = pts[i], e = b - a;
      float t = std::clamp(glm::dot(p - a, e) / glm::dot(e, e), 0.0f, 1.0f);
      d = std::min(d, glm::length(p - (a + e * t)));
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -d : d;
  };
}
Sdf Union(Sdf a, Sdf b) {
  return [=](vec2 p) { return std::min(a(p), b(p)); };
}
Sdf Subtract(Sdf a, Sdf b) {
  return [=](vec2 p) { return std::max(a(p), -b(p)); };
}

Paint Solid(Rgba c) {
  return [=](vec2) { return c; };
}
// Lighter at the top, darker at the bottom, between y0 and y1.
Paint Vertical(Rgba top, Rgba bottom, float y0, float y1) {
  return [=](vec2 p) { return Mix(top, bottom, std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

const Rgba kOutline = Hex(0x2a1c12);

// One square cell of an image that icons draw into.
struct Cell {
  Image& img;
  int x0, y0, size;

  // Fills the shape, with an outline of `outline` cell units drawn under it first.
  void Fill(const Sdf& s, const Paint& paint, float outline = 0.0f, Rgba outlineColor = kOutline) const {
    float px = 1.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        vec2 p{(static_cast<float>(x) + 0.5f) * px, (static_cast<float>(y) + 0.5f) * px};
        float d = s(p);
        if (outline > 0.0f)
          img.Blend(x0 + x, y0 + y, outlineColor, std::clamp(0.5f - (d - outline) / px, 0.0f, 1.0f));
        img.Blend(x0 + x, y0 + y, paint(p), std::clamp(0.5f - d / px, 0.0f, 1.0f));
      }
  }
};

constexpr float kLine = 0.035f;

void DrawWood(const Cell& c) {
  // Two logs lying crosswise with their cut ends towards the viewer.
  for (float dy : {0.16f, -0.12f}) {
    vec2 a{0.2f, 0.62f + dy}, b{0.7f, 0.42f + dy};
    c.Fill(Capsule(a, b, 0.13f), Vertical(Hex(0xb07a45), Hex(0x6e4423), 0.3f + dy, 0.8f + dy), kLine);
    c.Fill(Circle(b, 0.12f), Solid(Hex(0xe8c48a)), kLine * 0.7f);
    c.Fill(Subtract(Circle(b, 0.075f), Circle(b, 0.055f)), Solid(Hex(0xb5874f)));
    c.Fill(Circle(b, 0.02f), Solid(Hex(0xb5874f)));
  }
}

void DrawStone(const Cell& c) {
  Sdf rock = Polygon({{0.12f, 0.72f},
                      {0.2f, 0.38f},
                      {0.42f, 0.2f},
                      {0.7f, 0.24f},
                      {0.88f, 0.5f},
                      {0.84f, 0.78f},
                      {0.5f, 0.86f}});
  c.Fill(rock, Vertical(Hex(0xb9bec4), Hex(0x6b7078), 0.2f, 0.86f), kLine);
  c.Fill(Polygon({{0.42f, 0.2f}, {0.7f, 0.24f}, {0.62f, 0.44f}, {0.38f, 0.42f}}), Solid(Hex(0xd9dde1)));
  c.Fill(Polygon({{0.62f, 0.44f}, {0.88f, 0.5f}, {0.84f, 0.78f}, {0.6f, 0.7f}}), Solid(Hex(0x8a9098)));
}

void DrawWheat(const Cell& c) {
  const float angles[] = {-0.35f, 0.0f, 0.35f};
  for (float a : angles) {
    vec2 base{0.5f, 0.9f};
    vec2 dir{std::sin(a), -std::cos(a)};
    vec2 top = base + dir * 0.72f;
    c.Fill(Capsule(base, base + dir * 0.5f, 0.022f), Solid(Hex(0x9c7a2a)), kLine * 0.6f);
    for (int k = 0; k < 4; ++k) {
      vec2 at = top - dir * (0.06f + 0.075f * static_cast<float>(k));
      vec2 side{-dir.y, dir.x};
      for (float s : {-1.0f, 1.0f}) {
        vec2 g = at + side * (0.045f * s);
        float ang = std::atan2(dir.y, dir.x) + 1.5708f + s * 0.45f;
        c.Fill(Ellipse(g, {0.03f, 0.055f}, ang),
               Vertical(Hex(0xf6d36b), Hex(0xc8962e), g.y - 0.05f, g.y + 0.05f), kLine * 0.5f);
      }
    }
    c.Fill(Ellipse(top, {0.028f, 0.05f}, std::atan2(dir.y, dir.x) + 1.5708f), Solid(Hex(0xf6d36b)),
           kLine * 0.5f);
  }
}

void DrawGold(const Cell& c) {
  vec2 m{0.5f, 0.5f};
  c.Fill(Circle(m, 0.38f), Vertical(Hex(0xffe27a), Hex(0xc98a12), 0.12f, 0.88f), kLine);
  c.Fill(Subtract(Circle(m, 0.29f), Circle(m, 0.25f)), Solid(Hex(0xb47a0e)));
  // A raised crown-like mark in the middle.
  c.Fill(Polygon({{0.36f, 0.6f},
                  {0.36f, 0.42f},
                  {0.43f, 0.5f},
                  {0.5f, 0.38f},
                  {0.57f, 0.5f},
                  {0.64f, 0.42f},
                  {0.64f, 0.6f}}),
         Solid(Hex(0xb47a0e)));
  c.Fill(Ellipse({0.38f, 0.3f}, {0.08f, 0.04f}, -0.6f), Solid(Hex(0xffffff, 0.7f)));
}

void DrawCrystal(const Cell& c) {
  auto shard = [&](vec2 base, float h, float w, float tilt) {
    vec2 up{std::sin(tilt), -std::cos(tilt)}, side{-up.y, up.x};
    vec2 b0 = base - side * w, b1 = base + side * w;
    vec2 s0 = b0 + up * h * 0.7f, s1 = b1 + up * h * 0.7f, tip = base + up * h;
    c.Fill(Polygon({b0, s0, tip, s1, b1}), Vertical(Hex(0xf0a8ff), Hex(0x8a2bbd), tip.y, base.y), kLine);
    c.Fill(Polygon({base, base + up * h * 0.7f, tip, s1, b1}), Solid(Hex(0xb85ae0, 0.85f)));
  };
  shard({0.34f, 0.84f}, 0.44f, 0.09f, -0.45f);
  shard({0.68f, 0.84f}, 0.42f, 0.09f, 0.45f);
  shard({0.5f, 0.86f}, 0.72f, 0.12f, 0.0f);
}

void DrawDiamond(const Cell& c) {
  std::vector<vec2> outline = {{0.3f, 0.24f}, {0.7f, 0.24f}, {0.88f, 0.42f}, {0.5f, 0.88f}, {0.12f, 0.42f}};
  c.Fill(Polygon(outline), Vertical(Hex(0xc8f6ff), Hex(0x2aa6d8), 0.24f, 0.88f), kLine);
  c.Fill(Polygon({{0.12f, 0.42f}, {0.88f, 0.42f}, {0.5f, 0.88f}}), Solid(Hex(0x3dbbe8, 0.8f)));
  c.Fill(Polygon({{0.36f, 0.42f}, {0.64f, 0.42f}, {0.5f, 0.88f}}), Solid(Hex(0x8fe3ff, 0.85f)));
  c.Fill(Polygon({{0.3f, 0.24f}, {0.5f, 0.24f}, {0.36f, 0.42f}, {0.12f, 0.42f}}), Solid(Hex(0xeafcff, 0.9f)));
  c.Fill(Capsule({0.12f, 0.42f}, {0.88f, 0.42f}, 0.008f), Solid(Hex(0x1b7fa8)));
}

void DrawCastle(const Cell& c) {
  Rgba wallTop = Hex(0xc9c3b6), wallBottom = Hex(0x8c8475);
  Paint wall = Vertical(wallTop, wallBottom, 0.3f, 0.9f);
  // Crenellated wall between two towers.
  Sdf body = Box({0.26f, 0.48f}, {0.74f, 0.88f});
  for (int k = 0; k < 3; ++k) {
    float x = 0.3f + 0.15f * static_cast<float>(k);
    body = Union(body, Box({x, 0.42f}, {x + 0.09f, 0.5f}));
  }
  Sdf towers = Union(Box({0.1f, 0.3f}, {0.3f, 0.88f}), Box({0.7f, 0.3f}, {0.9f, 0.88f}));
  for (float x : {0.1f, 0.7f})
    for (int k = 0; k < 2; ++k)
      towers = Union(towers, Box({x + 0.12f * static_cast<float>(k), 0.24f},
                                 {x + 0.08f + 0.12f * static_cast<float>(k), 0.32f}));
  c.Fill(Union(body, towers), wall, kLine);
  // Gate and windows.
  c.Fill(Union(Box({0.42f, 0.66f}, {0.58f, 0.88f}), Circle({0.5f, 0.66f}, 0.08f)), Solid(Hex(0x5a3a22)));
  c.Fill(Box({0.17f, 0.45f}, {0.23f, 0.56f}, 0.02f), Solid(Hex(0x3b2b20)));
  c.Fill(Box({0.77f, 0.45f}, {0.83f, 0.56f}, 0.02f), Solid(Hex(0x3b2b20)));
  // Flag on the left tower.
  c.Fill(Capsule({0.2f, 0.24f}, {0.2f, 0.06f}, 0.012f), Solid(Hex(0x3b2b20)));
  c.Fill(Polygon({{0.21f, 0.06f}, {0.38f, 0.11f}, {0.21f, 0.16f}}), Solid(Hex(0xd8352a)), kLine * 0.5f);
}

void DrawStar(const Cell& c) {
  std::vector<vec2> pts;
  for (int i = 0; i < 10; ++i) {
    float a = -1.5708f + static_cast<float>(i) * 3.14159265f / 5.0f;
    float r = i % 2 == 0 ? 0.4f : 0.17f;
    pts.push_back({0.5f + r * std::cos(a), 0.53f + r * std::sin(a)});
  }
  c.Fill(Polygon(pts), Vertical(Hex(0xfff08a), Hex(0xf0a21a), 0.13f, 0.9f), kLine);
}

// A stone tower under a pointed roof; the roof color tells the archer tower from the ice tower.
void DrawTower(const Cell& c, Rgba roofTop, Rgba roofBottom) {
  Sdf body = Box({0.3f, 0.42f}, {0.7f, 0.9f});
  for (int k = 0; k < 3; ++k) {
    float x = 0.27f + 0.17f * static_cast<float>(k);
    body = Union(body, Box({x, 0.36f}, {x + 0.12f, 0.44f}));
  }
  c.Fill(body, Vertical(Hex(0xc9c3b6), Hex(0x8c8475), 0.36f, 0.9f), kLine);
  c.Fill(Polygon({{0.5f, 0.06f}, {0.76f, 0.36f}, {0.24f, 0.36f}}),
         Vertical(roofTop, roofBottom, 0.06f, 0.36f), kLine);
  c.Fill(Box({0.46f, 0.52f}, {0.54f, 0.68f}, 0.03f), Solid(Hex(0x3b2b20)));
  c.Fill(Union(Box({0.42f, 0.76f}, {0.58f, 0.9f}), Circle({0.5f, 0.76f}, 0.08f)), Solid(Hex(0x5a3a22)));
}

void DrawArcherTower(const Cell& c) {
  DrawTower(c, Hex(0x5f8fe8), Hex(0x2f55a8));
  // A bow and its arrow across the tower.
  c.Fill(Subtract(Circle({0.5f, 0.6f}, 0.3f), Circle({0.58f, 0.6f}, 0.3f)), Solid(Hex(0x8e5a2b)),
         kLine * 0.5f);
  c.Fill(Capsule({0.2f, 0.6f}, {0.86f, 0.6f}, 0.016f), Solid(Hex(0x3b2b20)));
  c.Fill(Polygon({{0.92f, 0.6f}, {0.84f, 0.55f}, {0.84f, 0.65f}}), Solid(Hex(0xb8c0c8)), kLine * 0.4f);
}

void DrawIceTower(const Cell& c) {
  DrawTower(c, Hex(0xd8f4ff), Hex(0x6cc4ec));
  std::vector<vec2> pts;
  for (int i = 0; i < 12; ++i) {
    float a = static_cast<float>(i) * 3.14159265f / 6.0f;
    float r = i % 2 == 0 ? 0.16f : 0.06f;
    pts.push_back({0.5f + r * std::cos(a), 0.6f + r * std::sin(a)});
  }
  c.Fill(Polygon(pts), Solid(Hex(0xeaf9ff)), kLine * 0.6f, Hex(0x2f6f9a));
}

void DrawSpikes(const Cell& c) {
  c.Fill(Box({0.1f, 0.72f}, {0.9f, 0.86f}, 0.03f), Vertical(Hex(0x9b7b55), Hex(0x6e4e2e), 0.72f, 0.86f),
         kLine);
  for (int k = 0; k < 4; ++k) {
    float x = 0.14f + 0.19f * static_cast<float>(k);
    float top = k % 2 == 0 ? 0.22f : 0.3f;
    c.Fill(Polygon({{x, 0.74f}, {x + 0.16f, 0.74f}, {x + 0.08f, top}}),
           Vertical(Hex(0xe6eaee), Hex(0x8a9299), top, 0.74f), kLine);
  }
}

void DrawHammer(const Cell& c) {
  c.Fill(Capsule({0.3f, 0.86f}, {0.62f, 0.36f}, 0.055f), Vertical(Hex(0xb07a45), Hex(0x6e4423), 0.36f, 0.86f),
         kLine);
  Sdf head = [](vec2 p) {
    // The head stands across the handle's top end.
    const vec2 centre{0.64f, 0.3f}, along = glm::normalize(vec2{0.84f, 0.54f});
    vec2 d = p - centre;
    vec2 q{std::abs(glm::dot(d, along)) - 0.24f, std::abs(d.x * -along.y + d.y * along.x) - 0.11f};
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f);
  };
  c.Fill(head, Vertical(Hex(0xc9ced3), Hex(0x6d747b), 0.1f, 0.5f), kLine);
}

void DrawFlamethrower(const Cell& c) {
  c.Fill(Polygon({{0.5f, 0.06f}, {0.76f, 0.42f}, {0.7f, 0.62f}, {0.3f, 0.62f}, {0.24f, 0.42f}}),
         Vertical(Hex(0xffe45a), Hex(0xe8461c), 0.1f, 0.62f), kLine);
  c.Fill(Polygon({{0.5f, 0.28f}, {0.62f, 0.48f}, {0.58f, 0.6f}, {0.42f, 0.6f}, {0.38f, 0.48f}}),
         Solid(Hex(0xfff6c2)));
  c.Fill(Box({0.36f, 0.62f}, {0.64f, 0.9f}, 0.04f), Vertical(Hex(0x8a9299), Hex(0x4d5359), 0.62f, 0.9f),
         kLine);
}

void DrawUnitsTent(const Cell& c) {
  c.Fill(Polygon({{0.5f, 0.14f}, {0.92f, 0.86f}, {0.08f, 0.86f}}),
         Vertical(Hex(0xf0574a), Hex(0xa8281e), 0.14f, 0.86f), kLine);
  c.Fill(Polygon({{0.5f, 0.14f}, {0.62f, 0.86f}, {0.38f, 0.86f}}), Solid(Hex(0xf4ead8)));
  c.Fill(Polygon({{0.5f, 0.52f}, {0.58f, 0.86f}, {0.42f, 0.86f}}), Solid(Hex(0x3b2b20)));
  c.Fill(Capsule({0.5f, 0.14f}, {0.5f, 0.04f}, 0.012f), Solid(Hex(0x3b2b20)));
  c.Fill(Polygon({{0.51f, 0.04f}, {0.66f, 0.08f}, {0.51f, 0.12f}}), Solid(Hex(0xffd23a)), kLine * 0.5f);
}

// A band of width w0 at a0 narrowing to w1 at a1 along the circle (c, r): blades and pick heads.
Sdf Arc(vec2 c, float r, float a0, float a1, float w0, float w1) {
  std::vector<vec2> outer, inner;
  constexpr int kSteps = 24;
  for (int k = 0; k <= kSteps; ++k) {
    float t = static_cast<float>(k) / kSteps;
    float a = a0 + (a1 - a0) * t, w = w0 + (w1 - w0) * t;
    vec2 dir{std::cos(a), std::sin(a)};
    outer.push_back(c + dir * (r + w * 0.5f));
    inner.push_back(c + dir * (r - w * 0.5f));
  }
  std::vector<vec2> pts(outer.begin(), outer.end());
  pts.insert(pts.end(), inner.rbegin(), inner.rend());
  return Polygon(pts);
}

const Rgba kHandleTop = Hex(0xc08a50), kHandleBottom = Hex(0x7a4a24);
const Rgba kSteelTop = Hex(0xeef2f5), kSteelBottom = Hex(0x8d98a3);

void DrawAxe(const Cell& c) {
  vec2 grip{0.28f, 0.9f}, top{0.66f, 0.14f};
  c.Fill(Capsule(grip, top, 0.05f), Vertical(kHandleTop, kHandleBottom, 0.14f, 0.9f), kLine);
  // The head wraps the top of the handle and flares into the blade on the left.
  Sdf head = Polygon({{0.7f, 0.16f},
                      {0.7f, 0.34f},
                      {0.5f, 0.33f},
                      {0.3f, 0.46f},
                      {0.2f, 0.36f},
                      {0.16f, 0.22f},
                      {0.2f, 0.08f},
                      {0.3f, 0.03f},
                      {0.5f, 0.17f}});
  c.Fill(head, Vertical(kSteelTop, kSteelBottom, 0.03f, 0.46f), kLine);
  c.Fill(Arc({0.44f, 0.24f}, 0.24f, 2.35f, 3.95f, 0.045f, 0.045f), Solid(Hex(0xffffff, 0.85f)));
  c.Fill(Box({0.6f, 0.14f}, {0.74f, 0.36f}, 0.02f), Solid(Hex(0x5d6670)), kLine * 0.6f);
}

void DrawPickaxe(const Cell& c) {
  vec2 grip{0.3f, 0.92f}, top{0.5f, 0.26f};
  c.Fill(Capsule(grip, top, 0.05f), Vertical(kHandleTop, kHandleBottom, 0.24f, 0.92f), kLine);
  // A curved head across the top of the handle, pointed at both ends.
  c.Fill(Arc({0.5f, 0.76f}, 0.52f, -2.7f, -0.44f, 0.03f, 0.03f), Solid(kSteelBottom), kLine);
  c.Fill(Arc({0.5f, 0.76f}, 0.52f, -2.45f, -0.69f, 0.1f, 0.1f),
         Vertical(kSteelTop, kSteelBottom, 0.18f, 0.5f), kLine);
  c.Fill(Box({0.42f, 0.17f}, {0.58f, 0.33f}, 0.03f), Solid(Hex(0x5d6670)), kLine * 0.6f);
}

void DrawSickle(const Cell& c) {
  // The handle and the blade meet at the collar; the blade curls up and over to its point.
  vec2 grip{0.24f, 0.9f}, collar{0.38f, 0.67f};
  c.Fill(Arc({0.56f, 0.42f}, 0.3f, 2.25f, 6.1f, 0.11f, 0.012f), Vertical(kSteelTop, kSteelBottom, 0.1f, 0.7f),
         kLine);
  c.Fill(Arc({0.56f, 0.42f}, 0.33f, 2.6f, 5.4f, 0.025f, 0.012f), Solid(Hex(0xffffff, 0.8f)));
  c.Fill(Capsule(grip, collar, 0.06f), Vertical(kHandleTop, kHandleBottom, 0.7f, 0.92f), kLine);
  c.Fill(Capsule(collar - vec2(0.03f, -0.04f), collar + vec2(0.03f, -0.04f), 0.045f), Solid(Hex(0x5d6670)),
         kLine * 0.6f);
}

// The interface's own controls: pause, and the doubled arrow of the speed-up.
void DrawPause(const Cell& c) {
  for (float x : {0.3f, 0.58f}) c.Fill(Box({x, 0.2f}, {x + 0.14f, 0.8f}, 0.03f), Solid(Hex(0xffffff)), kLine);
}

void DrawFast(const Cell& c) {
  for (float x : {0.14f, 0.46f})
    c.Fill(Polygon({{x, 0.22f}, {x + 0.4f, 0.5f}, {x, 0.78f}}), Solid(Hex(0xffffff)), kLine);
}

// The enemy kinds of the next-wave preview, each told apart by its outline at a glance: the
// footman's helmet, the runner's winged boot, the shieldbearer's shield, the brute's club and
// the boss's crown.
void DrawFootman(const Cell& c) {
  c.Fill(Box({0.24f, 0.4f}, {0.76f, 0.86f}, 0.08f), Vertical(Hex(0xd9dde1), Hex(0x7d858d), 0.4f, 0.86f),
         kLine);
  c.Fill(Ellipse({0.5f, 0.42f}, {0.3f, 0.26f}), Vertical(Hex(0xeef2f5), Hex(0x8d98a3), 0.16f, 0.6f), kLine);
  c.Fill(Box({0.3f, 0.5f}, {0.7f, 0.6f}, 0.02f), Solid(Hex(0x2a2f35)));
  c.Fill(Box({0.46f, 0.5f}, {0.54f, 0.78f}, 0.02f), Solid(Hex(0x2a2f35)));
  c.Fill(Capsule({0.5f, 0.16f}, {0.5f, 0.06f}, 0.04f), Solid(Hex(0xd8413a)), kLine * 0.6f);
}

void DrawRunner(const Cell& c) {
  c.Fill(
      Polygon({{0.3f, 0.14f}, {0.56f, 0.14f}, {0.56f, 0.6f}, {0.86f, 0.7f}, {0.86f, 0.86f}, {0.26f, 0.86f}}),
      Vertical(Hex(0xc98a4a), Hex(0x7a4a24), 0.14f, 0.86f), kLine);
  c.Fill(Box({0.24f, 0.8f}, {0.88f, 0.9f}, 0.03f), Solid(Hex(0x3b2b20)), kLine * 0.6f);
  for (int k = 0; k < 3; ++k) {
    float y = 0.22f + 0.1f * static_cast<float>(k);
    c.Fill(Ellipse({0.2f, y}, {0.14f, 0.04f}, -0.3f), Solid(Hex(0xffffff)), kLine * 0.6f);
  }
}

void DrawShieldbearer(const Cell& c) {
  Sdf shield = Polygon({{0.16f, 0.14f}, {0.84f, 0.14f}, {0.84f, 0.5f}, {0.5f, 0.9f}, {0.16f, 0.5f}});
  c.Fill(shield, Vertical(Hex(0x4f86d6), Hex(0x24508e), 0.14f, 0.9f), kLine);
  c.Fill(Polygon({{0.44f, 0.2f}, {0.56f, 0.2f}, {0.56f, 0.78f}, {0.5f, 0.84f}, {0.44f, 0.78f}}),
         Solid(Hex(0xffd23a)));
  c.Fill(Box({0.22f, 0.36f}, {0.78f, 0.46f}), Solid(Hex(0xffd23a)));
}

void DrawBrute(const Cell& c) {
  c.Fill(Capsule({0.24f, 0.88f}, {0.5f, 0.5f}, 0.06f), Vertical(kHandleTop, kHandleBottom, 0.5f, 0.9f),
         kLine);
  c.Fill(Ellipse({0.62f, 0.32f}, {0.24f, 0.18f}, -0.95f), Vertical(Hex(0xa8733f), Hex(0x5e3a1c), 0.1f, 0.5f),
         kLine);
  for (vec2 k : {vec2{0.52f, 0.2f}, vec2{0.72f, 0.24f}, vec2{0.62f, 0.42f}, vec2{0.8f, 0.4f}})
    c.Fill(Circle(k, 0.035f), Solid(Hex(0xe6eaee)), kLine * 0.5f);
}

void DrawBoss(const Cell& c) {
  c.Fill(Polygon({{0.12f, 0.78f},
                  {0.12f, 0.28f},
                  {0.32f, 0.5f},
                  {0.5f, 0.16f},
                  {0.68f, 0.5f},
                  {0.88f, 0.28f},
                  {0.88f, 0.78f}}),
         Vertical(Hex(0xffe066), Hex(0xd08a12), 0.16f, 0.78f), kLine);
  c.Fill(Box({0.12f, 0.7f}, {0.88f, 0.86f}, 0.02f), Vertical(Hex(0xe8b53a), Hex(0x9a6408), 0.7f, 0.86f),
         kLine);
  for (vec2 g : {vec2{0.3f, 0.78f}, vec2{0.5f, 0.78f}, vec2{0.7f, 0.78f}})
    c.Fill(Circle(g, 0.045f), Solid(Hex(0xd8413a)), kLine * 0.5f);
}

struct Icon {
  const char* name;
  void (*draw)(const Cell&);
};

// Sheet order: inline tags name sprites by index, so this order is part of the content.
const Icon kSheet[] = {{"castle", DrawCastle},
                       {"wood", DrawWood},
                       {"stone", DrawStone},
                       {"wheat", DrawWheat},
                       {"gold", DrawGold},
                       {"crystal", DrawCrystal},
                       {"diamond", DrawDiamond},
                       {"star", DrawStar},
                       {"archer_tower", DrawArcherTower},
                       {"ice_tower", DrawIceTower},
                       {"spikes", DrawSpikes},
                       {"hammer", DrawHammer},
                       {"flamethrower", DrawFlamethrower},
                       {"units_tent", DrawUnitsTent},
                       {"axe", DrawAxe},
                       {"pickaxe", DrawPickaxe},
                       {"sickle", DrawSickle},
                       {"pause", DrawPause},
                       {"fast", DrawFast},
                       {"enemy_footman", DrawFootman},
                       {"enemy_runner", DrawRunner},
                       {"enemy_shield", DrawShieldbearer},
                       {"enemy_brute", DrawBrute},
                       {"boss", DrawBoss}};
constexpr int kColumns = 4;
constexpr int kCell = 128;
// Each cell of the sheet sits inside a clear border of this many pixels, on a grid of the same
// step. The renderer samples its pictures smoothly and at reduced sizes down to 1/16, so that is
// how far a cell's neighbours would reach into it; clear, an icon's edge fades out as if nothing
// lay beyond it (a tool whose handle touches the bottom edge shows no trace of it at the top).
constexpr int kBorder = 16;
constexpr int kPitch = kCell + 2 * kBorder;

// Copies `icon` into `sheet` with its top-left at (x0, y0).
void PlaceCell(std::vector<uint8_t>& sheet, int sheetWidth, const std::vector<uint8_t>& icon, int x0,
               int y0) {
  for (int y = 0; y < kCell; ++y)
    std::copy_n(
        &icon[static_cast<size_t>(y) * kCell * 4], kCell * 4,
        &sheet[(static_cast<size_t>(y0 + y) * static_cast<size_t>(sheetWidth) + static_cast<size_t>(x0)) *
               4]);
}

// The content rect of cell `i`: "[x, y, w, h]".
std::string CellRect(int i) {
  const int x = kBorder + (i % kColumns) * kPitch, y = kBorder + (i / kColumns) * kPitch;
  return "[" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(kCell) + ", " +
         std::to_string(kCell) + "]";
}

// Interface pictures that are not icons: drawn at the pixel size they are shown at on the
// 1080-wide reference canvas, so they stretch by the canvas scale only and keep their corners.
struct Picture {
  const char* name;
  int width, height;
  void (*draw)(Image&);
};

// Fills a shape given in pixels (y down), antialiased over one pixel.
void FillPixels(Image& img, const Sdf& s, const Paint& paint) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      img.Blend(x, y, paint(p), std::clamp(0.5f - s(p), 0.0f, 1.0f));
    }
}

// A rounded board with a dark rim, a light upper edge and grooves across: the panels' looks.
void DrawBoard(Image& img, Rgba rim, Rgba top, Rgba bottom, Rgba edge, int grooves) {
  const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
  const float round = h * 0.3f, border = h * 0.05f;
  FillPixels(img, Box({0.0f, 0.0f}, {w, h}, round), Solid(rim));
  Sdf inner = Box({border, border}, {w - border, h - border}, round - border);
  FillPixels(img, inner, Vertical(top, bottom, border, h - border));
  for (int k = 1; k <= grooves; ++k) {
    float y = border + (h - 2.0f * border) * static_cast<float>(k) / static_cast<float>(grooves + 1);
    FillPixels(
        img, [=](vec2 p) { return std::max(inner(p) + border, std::abs(p.y - y) - h * 0.012f); },
        Solid(Rgba{rim.r, rim.g, rim.b, 0.45f}));
  }
  FillPixels(
      img,
      [=](vec2 p) { return std::max(inner(p) + border * 0.6f, std::abs(p.y - border * 2.2f) - h * 0.02f); },
      Solid(edge));
}

void DrawPanelLobby(Image& img) {
  DrawBoard(img, Hex(0x3a2414, 0.95f), Hex(0x8a5a33, 0.92f), Hex(0x5e3a1f, 0.92f), Hex(0xc08a55, 0.8f), 2);
}

void DrawPanelRaid(Image& img) {
  DrawBoard(img, Hex(0x141b2a, 0.95f), Hex(0x4a5d80, 0.9f), Hex(0x29354d, 0.9f), Hex(0x7d93bd, 0.8f), 0);
}

// The stick's ring: a faint disc with a bright rim and four arrow marks.
void DrawJoystickBase(Image& img) {
  const float s = static_cast<float>(img.width());
  const vec2 m{s * 0.5f, s * 0.5f};
  FillPixels(img, Circle(m, s * 0.48f), Solid(Hex(0x1d2a33, 0.28f)));
  FillPixels(img, Subtract(Circle(m, s * 0.48f), Circle(m, s * 0.44f)), Solid(Hex(0xffffff, 0.8f)));
  for (int k = 0; k < 4; ++k) {
    float a = static_cast<float>(k) * 1.5708f;
    vec2 d{std::cos(a), std::sin(a)}, side{-d.y, d.x};
    vec2 tip = m + d * (s * 0.39f), back = m + d * (s * 0.32f);
    FillPixels(img, Polygon({tip, back + side * (s * 0.06f), back - side * (s * 0.06f)}),
               Solid(Hex(0xffffff, 0.7f)));
  }
}

// The knob: a lit button with a dark rim.
void DrawJoystickKnob(Image& img) {
  const float s = static_cast<float>(img.width());
  const vec2 m{s * 0.5f, s * 0.5f};
  FillPixels(img, Circle(m, s * 0.48f), Solid(Hex(0x2a1c12, 0.55f)));
  FillPixels(img, Circle(m, s * 0.43f),
             Vertical(Hex(0xffffff, 0.95f), Hex(0xc9d3da, 0.95f), s * 0.1f, s * 0.9f));
  FillPixels(img, Ellipse(m - vec2(s * 0.12f, s * 0.16f), {s * 0.14f, s * 0.07f}, -0.5f),
             Solid(Hex(0xffffff, 0.9f)));
}

// The floor ring of an unlocking zone: white, so the zone's material tints it and cuts its arc.
void DrawZoneRing(Image& img) {
  const float s = static_cast<float>(img.width());
  const vec2 m{s * 0.5f, s * 0.5f};
  FillPixels(img, Subtract(Circle(m, s * 0.48f), Circle(m, s * 0.4f)), Solid(Hex(0xffffff)));
}

// A tower's reach on the ground: a thin bright edge a range wide, and a faint floor inside, so
// the edge reads on grass and road alike while what lies inside stays visible.
void DrawRangeRing(Image& img) {
  const float s = static_cast<float>(img.width());
  const vec2 m{s * 0.5f, s * 0.5f};
  FillPixels(img, Circle(m, s * 0.5f - 2.0f), Solid(Hex(0xffffff, 0.2f)));
  FillPixels(img, Subtract(Circle(m, s * 0.5f - 2.0f), Circle(m, s * 0.5f - 20.0f)), Solid(Hex(0xffffff)));
}

const Picture kPictures[] = {
    {"panel_lobby", 540, 150, DrawPanelLobby},     {"panel_raid", 980, 150, DrawPanelRaid},
    {"joystick_base", 320, 320, DrawJoystickBase}, {"joystick_knob", 150, 150, DrawJoystickKnob},
    {"zone_ring", 256, 256, DrawZoneRing},         {"range_ring", 512, 512, DrawRangeRing}};

// Surface textures for meshes in the world, tiled by the renderer.
struct Texture {
  const char* name;
  int width, height;
  void (*draw)(Image&);
};

// A rubber conveyor belt seen from above: image rows run along the belt, so the slats lie across
// it and scroll with the texture offset. Four slats a tile, dark edges on both sides.
void DrawBelt(Image& img) {
  const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
  FillPixels(img, Box({0.0f, 0.0f}, {w, h}), Solid(Hex(0x2f2f33)));
  const float period = h / 4.0f;
  for (int k = 0; k < 4; ++k) {
    const float y = static_cast<float>(k) * period;
    FillPixels(img, Box({0.0f, y + period * 0.3f}, {w, y + period * 0.62f}), Solid(Hex(0x5a5a62)));
    FillPixels(img, Box({0.0f, y + period * 0.3f}, {w, y + period * 0.36f}), Solid(Hex(0x84848e)));
  }
  const float edge = w * 0.07f;
  FillPixels(img, Box({0.0f, 0.0f}, {edge, h}), Solid(Hex(0x1c1c1f)));
  FillPixels(img, Box({w - edge, 0.0f}, {w, h}), Solid(Hex(0x1c1c1f)));
}

const Texture kTextures[] = {{"belt", 64, 128, DrawBelt}};

bool WriteText(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

// The installed game's icon: the castle on a field of grass filling the whole square, so a
// launcher that cuts the icon into a circle or a rounded square (a "maskable" icon) cuts only
// grass; the castle stays inside the middle four fifths.
void DrawAppIcon(Image& img) {
  const float n = static_cast<float>(img.width());
  FillPixels(img, Box({0.0f, 0.0f}, {n, n}), Vertical(Hex(0x8fd46a), Hex(0x3f8f3a), 0.0f, n));
  FillPixels(img, Ellipse({0.5f * n, 0.8f * n}, {0.36f * n, 0.07f * n}), Solid(Hex(0x2f6e2c, 0.55f)));
  const int inset = static_cast<int>(std::lround(0.17f * n));
  DrawCastle(Cell{img, inset, inset - static_cast<int>(0.03f * n), img.width() - 2 * inset});
}

int WriteAppIcons(const fs::path& out) {
  std::error_code ec;
  fs::create_directories(out, ec);
  bool ok = !ec;
  for (int size : {32, 48, 192, 512}) {
    Image img(size, size);
    DrawAppIcon(img);
    ok = ok && img.Save(out / ("icon-" + std::to_string(size) + ".png"));
  }
  if (!ok) std::cerr << "sprite_gen: cannot write the icons into " << out << "\n";
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--app-icons") return WriteAppIcons(argv[2]);
  if (argc != 2) {
    std::cerr << "usage: sprite_gen OUT_DIR | sprite_gen --app-icons OUT_DIR\n";
    return 2;
  }
  fs::path out = argv[1];
  std::error_code ec;
  // Icons once had pictures of their own; a build folder from then must not pack them still.
  fs::remove_all(out / "art" / "icons", ec);
  fs::create_directories(out / "sprites" / "icons", ec);
  fs::create_directories(out / "art" / "ui", ec);
  fs::create_directories(out / "sprites" / "ui", ec);
  fs::create_directories(out / "art" / "textures", ec);
  if (ec) {
    std::cerr << "sprite_gen: cannot create " << out << ": " << ec.message() << "\n";
    return 1;
  }

  // The icons in one sheet: inline tags name them by cell, Image and SpriteRenderer by their
  // own sprite records, which cut the same cells (one picture in the packed data, not two).
  constexpr int count = static_cast<int>(std::size(kSheet));
  constexpr int rows = (count + kColumns - 1) / kColumns;
  const int sheetWidth = kColumns * kPitch, sheetHeight = rows * kPitch;
  std::vector<uint8_t> sheet(static_cast<size_t>(sheetWidth) * static_cast<size_t>(sheetHeight) * 4, 0);
  std::string cells;
  bool ok = true;
  for (int i = 0; i < count; ++i) {
    Image img(kCell, kCell);
    kSheet[i].draw(Cell{img, 0, 0, kCell});
    PlaceCell(sheet, sheetWidth, img.Bytes(), kBorder + (i % kColumns) * kPitch,
              kBorder + (i / kColumns) * kPitch);
    cells += (i ? ", " : "") + CellRect(i);
    const std::string name = kSheet[i].name;
    ok = ok && WriteText(out / "sprites" / "icons" / (name + ".json"),
                         "{\"type\": \"Sprite\", \"texture\": \"art/SpritesSheet2.png\", \"rect\": " +
                             CellRect(i) + "}\n");
  }
  ok = ok &&
       PngWriter::Save((out / "art" / "SpritesSheet2.png").string(), sheet.data(), sheetWidth, sheetHeight);
  ok = ok && WriteText(out / "sprites" / "SpritesSheet2.json",
                       "{\"type\": \"SpriteSheet\", \"texture\": \"art/SpritesSheet2.png\", \"sprites\": [" +
                           cells + "]}\n");

  for (const Picture& picture : kPictures) {
    Image img(picture.width, picture.height);
    picture.draw(img);
    std::string name = picture.name;
    ok = ok && img.Save(out / "art" / "ui" / (name + ".png"));
    ok =
        ok && WriteText(out / "sprites" / "ui" / (name + ".json"),
                        "{\"type\": \"Sprite\", \"texture\": \"art/ui/" + name + ".png\", \"rect\": [0, 0, " +
                            std::to_string(picture.width) + ", " + std::to_string(picture.height) + "]}\n");
  }
  for (const Texture& texture : kTextures) {
    Image img(texture.width, texture.height);
    texture.draw(img);
    ok = ok && img.Save(out / "art" / "textures" / (std::string(texture.name) + ".png"));
  }
  if (!ok) {
    std::cerr << "sprite_gen: cannot write into " << out << "\n";
    return 1;
  }
  return 0;
}
