#pragma once
#include <string>

namespace engine {

/// Linear RGBA color with components in [0, 1].
struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

  bool operator==(const Color&) const = default;

  static Color White() { return {1, 1, 1, 1}; }
  static Color Black() { return {0, 0, 0, 1}; }
  static Color Clear() { return {0, 0, 0, 0}; }
  /// Parses "#RRGGBB" or "#RRGGBBAA"; false when the text is not such a color.
  static bool TryParseHtml(const std::string& text, Color& out);
  /// "#RRGGBB" (alpha dropped when opaque, else "#RRGGBBAA").
  std::string ToHtml() const;
};

}  // namespace engine
