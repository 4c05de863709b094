#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine {

/// Decodes the UTF-8 code point at byte `i` and moves `i` past it; bad bytes give U+FFFD.
uint32_t NextCodepoint(const std::string& s, size_t& i);

/// What laying out text needs to know of a font, at a given size (the font's pixel height).
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  /// Horizontal advance of a code point.
  virtual float Advance(uint32_t codepoint, float size) const = 0;
  /// Height of the line box above the baseline.
  virtual float Ascent(float size) const = 0;
  /// Depth of the line box below the baseline (positive).
  virtual float Descent(float size) const = 0;
};

/// One stretch of a laid-out label: part of a text run on one line, or an inline sprite.
struct TextPiece {
  /// The run it comes from (Text or Sprite); points into the runs given to TextLayout.
  const TextRun* run = nullptr;
  /// The characters of this piece (Text runs).
  std::string text;
  /// Left end of the piece on its baseline.
  Vector2 origin{0.0f};
  /// Font size (a sprite's height), in layout units.
  float size = 0.0f;
  float width = 0.0f;
  /// Line number, from 0 at the top.
  int line = 0;
};

/// The layout of a label's runs inside its rect, shared by drawing and tests. Units are the
/// rect's (screen pixels or a world canvas's units); run sizes are multiplied by `scale` to get
/// there. Lines break at LineBreak runs and, with wordWrap, at the last space that keeps the
/// line inside the rect (a word longer than the rect gets a line of its own). Every line is
/// as tall as its largest run's line box times lineSpacing; each line is placed across by the
/// alignment, the block of lines up and down by it. Inline sprites are their run's size tall,
/// as wide as their aspect makes them, standing on the line box's bottom.
class TextLayout {
 public:
  struct Options {
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wordWrap = true;
    float lineSpacing = 1.0f;
    float scale = 1.0f;
    /// Width over height of the picture of a Sprite run; square when unset.
    std::function<float(const TextRun&)> spriteAspect;
  };

  /// Lays out `runs` in `rect`; the runs must outlive the result.
  static TextLayout Build(const std::vector<TextRun>& runs, const Rect& rect, const Options& options,
                          const FontMetrics& font);

  /// The pieces in reading order, line by line.
  const std::vector<TextPiece>& pieces() const { return _pieces; }
  /// Width of the widest line and height of all lines.
  Vector2 blockSize() const { return _blockSize; }
  /// Number of lines, empty ones included.
  int lineCount() const { return _lines; }

 private:
  std::vector<TextPiece> _pieces;
  Vector2 _blockSize{0.0f};
  int _lines = 0;
};

}  // namespace engine
