/*
 * Describes a label's fields for content loading and caches its parsed runs. The public fields can
 * be changed directly, so runs() compares them with the values last parsed instead of relying on a
 * setter.
 */
#include "engine/ui/Text.h"

#include "engine/content/Codec.h"

namespace engine {

Vector2 AnchorFraction(TextAnchor a) {
  int i = static_cast<int>(a);
  // Relies on the enumerators running row by row from the top, three per row: MiddleRight is 5, so
  // 5 % 3 = 2 gives x = 1 and 5 / 3 = 1 gives y = 0.5.
  return {0.5f * static_cast<float>(i % 3), 1.0f - 0.5f * static_cast<float>(i / 3)};
}

void Text::Bind(Binder<Text>& b) {
  b.Base<Graphic>();
  b.Field("text", &Text::text);
  b.Field("fontSize", &Text::fontSize);
  b.Field("alignment", &Text::alignment);
  b.Field("outlineColor", &Text::outlineColor);
  b.Field("outlineWidth", &Text::outlineWidth);
  b.Field("richText", &Text::richText);
  b.Field("wordWrap", &Text::wordWrap);
  b.Field("lineSpacing", &Text::lineSpacing);
}

const std::vector<TextRun>& Text::runs() const {
  if (!_parsed || _parsedText != text || _parsedSize != fontSize || _parsedRich != richText) {
    _runs = richText ? RichText::Parse(text, fontSize) : RichText::Plain(text, fontSize);
    _parsedText = text;
    _parsedSize = fontSize;
    _parsedRich = richText;
    _parsed = true;
  }
  return _runs;
}

}  // namespace engine
