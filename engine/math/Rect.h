#pragma once
#include <algorithm>

#include "engine/math/Vector.h"

namespace engine {

/// Axis-aligned rectangle of the UI: (x, y) is the lower-left corner, y grows upwards.
/// Sprite rects in a texture are the exception and say so where they are declared.
struct Rect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  /// The rectangle spanned by two corners given in any order.
  static Rect MinMax(Vector2 a, Vector2 b) {
    Vector2 lo = glm::min(a, b), hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }

  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  /// True when p lies inside; the lower and left edges count, the upper and right ones do not,
  /// so two rects that share an edge never both claim a point on it.
  bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  /// The rect with every coordinate multiplied by s (canvas units to pixels and back).
  Rect Scaled(float s) const { return {x * s, y * s, width * s, height * s}; }

  bool operator==(const Rect&) const = default;
};

}  // namespace engine
