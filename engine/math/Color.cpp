/*
 * Converts colours between float channels and "#RRGGBB" or "#RRGGBBAA" text, two hex digits per
 * channel in 255ths.
 */
#include "engine/math/Color.h"

#include <cmath>
#include <cstdio>

namespace engine {

namespace {
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool Color::TryParseHtml(const std::string& text, Color& out) {
  if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
  // Alpha stays 1 for six digits; out is written only after every digit has passed.
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    int hi = Hex(text[1 + i * 2]), lo = Hex(text[2 + i * 2]);
    if (hi < 0 || lo < 0) return false;
    c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

std::string Color::ToHtml() const {
  auto to8 = [](float v) {
    // Rounding gives back the byte that was parsed; 1.2 becomes 306 and is held to 255.
    int i = static_cast<int>(std::lround(v * 255.0f));
    return i < 0 ? 0 : (i > 255 ? 255 : i);
  };
  char buf[16];
  // Compared after rounding, so alpha 0.999 (254.7, hence 255) is left out.
  if (to8(a) == 255)
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", to8(r), to8(g), to8(b));
  else
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", to8(r), to8(g), to8(b), to8(a));
  return buf;
}

}  // namespace engine
