#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

/// A stretch of text drawn in one style, an inline sprite, or a line break.
struct TextRun {
  enum class Kind { Text, Sprite, LineBreak };
  Kind kind = Kind::Text;
  /// UTF-8 characters of a Text run (never contains '\n').
  std::string text;
  /// Font size in canvas units: the Text's fontSize times every enclosing <size=N%>
  /// (or an absolute <size=N>). A sprite is drawn this tall, as wide as its aspect makes it.
  float size = 0.0f;
  /// Color from the innermost <color=...>; empty means the Text's own color.
  std::optional<Color> color;
  /// Sprite runs: the sheet name ("" when the tag names none) and the cell index.
  std::string sheet;
  int index = -1;

  bool operator==(const TextRun&) const = default;
};

/// The rich-text markup of labels, parsed in one place for both layout and drawing:
///   <size=N%> ... </size>      size relative to the enclosing size (N may have decimals);
///   <size=N> ... </size>       absolute size in canvas units;
///   <color=#RRGGBB> ... </color>  also #RRGGBBAA, a quoted value, or a name
///                              (black, blue, green, grey, orange, purple, red, white, yellow);
///   <sprite="Sheet" index=N>   an inline sprite; the sheet may be unquoted or 'single-quoted',
///                              or left out (<sprite index=N>, <sprite=N>).
/// Tags nest; each kind closes its own innermost tag, so <size><color></size></color> is fine.
/// Tag names ignore case. Anything that is not a well-formed known tag, including a closing tag
/// with nothing open, stays in the text as the characters it is. Unclosed tags run to the end.
class RichText {
 public:
  /// Cuts marked-up text into runs; adjacent characters of equal style share a run.
  static std::vector<TextRun> Parse(const std::string& text, float baseSize);
  /// The same cut without markup: text and line breaks only.
  static std::vector<TextRun> Plain(const std::string& text, float baseSize);
  /// The characters a reader sees (sprites left out, line breaks as '\n').
  static std::string VisibleText(const std::vector<TextRun>& runs);
};

}  // namespace engine
