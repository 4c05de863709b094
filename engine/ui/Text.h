#pragma once
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/math/Vector.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

/// Where text (or a layout group's children) sits inside a rect.
HK_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
        LowerCenter, LowerRight)

/// Horizontal (0 left, 0.5 centre, 1 right) and vertical (0 bottom, 0.5 middle, 1 top) fraction
/// of an anchor, for placing a block of size s in a rect r: min = r.min + f * (r.size - s).
Vector2 AnchorFraction(TextAnchor a);

/// A label. Its runs come from one parser (RichText) for measuring and drawing alike; the
/// renderer lays them out in the RectTransform's rect with the font: runs in order, a
/// LineBreak starts a new line, lines wrap at spaces when wordWrap is set, the block is placed
/// by alignment, and each run is drawn at run.size x the canvas scale factor in
/// run.color (or the Text's color) x tint x CanvasGroup alpha.
class Text : public Graphic {
 public:
  std::string text;
  /// Font size in canvas units.
  float fontSize = 36.0f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  /// Outline drawn around the glyphs when outlineWidth > 0 (canvas units).
  Color outlineColor = Color::Black();
  float outlineWidth = 0.0f;
  /// Markup is parsed when set; otherwise the text shows as written.
  bool richText = true;
  bool wordWrap = true;
  /// Line advance as a multiple of the font's own line height.
  float lineSpacing = 1.0f;

  /// Replaces the text.
  void SetText(std::string value) { text = std::move(value); }
  /// The text cut into runs; parsed again only after text, fontSize or richText changed.
  const std::vector<TextRun>& runs() const;
  /// The characters a reader sees, markup removed.
  std::string visibleText() const { return RichText::VisibleText(runs()); }

  static void Bind(Binder<Text>& b);

 private:
  mutable std::vector<TextRun> _runs;
  mutable std::string _parsedText;
  mutable float _parsedSize = -1.0f;
  mutable bool _parsedRich = false;
  mutable bool _parsed = false;
};

}  // namespace engine
