/*
 * Converts a Rect to and from JSON, and changes the target only once the whole value has been
 * accepted.
 */
#pragma once
// Content form of a Rect: [x, y, width, height] or {"x":..,"y":..,"width":..,"height":..}.
#include "engine/content/Codec.h"
#include "engine/math/Rect.h"

namespace engine {

template <>
struct Codec<Rect> {
  static void Read(Rect& v, const Json& j, ReadContext& c) {
    static const char* const k[] = {"x", "y", "width", "height"};
    // Works on a copy, so a failed read or a negative size leaves v as it was.
    float f[4] = {v.x, v.y, v.width, v.height};
    if (!detail::ReadFloats<4>(f, k, j, c, "a rect [x, y, width, height]")) return;
    // Zero is allowed because an empty rect has a meaning: Sprite takes it as the whole texture.
    if (f[2] < 0.0f || f[3] < 0.0f) return c.Expected("a rect with a width and height of at least 0", j);
    v = {f[0], f[1], f[2], f[3]};
  }
  static Json Write(const Rect& v, WriteContext&) {
    return Json::array({JsonText::FromFloat(v.x), JsonText::FromFloat(v.y), JsonText::FromFloat(v.width),
                        JsonText::FromFloat(v.height)});
  }
  static void Copy(const Rect& s, Rect& d, CopyContext&) { d = s; }
};

}  // namespace engine
