#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gl/Gl.h"
#include "engine/ui/TextLayout.h"

namespace render {

/// A TrueType font baked once into a single-channel atlas (stb_truetype, oversampled so that
/// it stays smooth when drawn at sizes other than the baked one).
class Font {
 public:
  /// One glyph at the baked size: its box relative to the pen on the baseline (y up) and its
  /// atlas coordinates.
  struct Glyph {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
    float advance;
  };

  Font() = default;
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// Reads and bakes the font file; false (and `error`) when it cannot.
  bool Load(const std::string& file, std::string& error);
  /// The glyph of a code point, or the replacement box when the font lacks it.
  const Glyph& Get(uint32_t codepoint) const;
  /// Height the glyphs were baked at, in pixels.
  float bakedSize() const { return kBakeSize; }
  /// Distance from the baseline to the top and bottom of the line, at the baked size.
  float ascent() const { return _ascent; }
  float descent() const { return _descent; }
  GLuint texture() const { return _texture; }
  /// The baked glyphs as one byte of coverage per pixel, rows top first, `bitmapSize()` square
  /// (glyph coordinates are fractions of it); for packing into a shared texture.
  const std::vector<unsigned char>& coverage() const { return _coverage; }
  static constexpr int bitmapSize() { return kAtlasSize; }

 private:
  static constexpr float kBakeSize = 48.0f;
  static constexpr int kAtlasSize = 1024;
  struct Range {
    uint32_t first;
    std::vector<Glyph> glyphs;
  };
  std::vector<Range> _ranges;
  Glyph _missing{};
  float _ascent = 0.0f, _descent = 0.0f;
  GLuint _texture = 0;
  std::vector<unsigned char> _coverage;
};

/// A baked font as the text layout measures it.
class FontMeasure : public engine::FontMetrics {
 public:
  explicit FontMeasure(const Font& f) : _font(f) {}
  float Advance(uint32_t codepoint, float size) const override {
    return _font.Get(codepoint).advance * size / _font.bakedSize();
  }
  float Ascent(float size) const override { return _font.ascent() * size / _font.bakedSize(); }
  float Descent(float size) const override { return _font.descent() * size / _font.bakedSize(); }

 private:
  const Font& _font;
};

}  // namespace render
