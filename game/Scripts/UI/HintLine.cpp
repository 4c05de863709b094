/*
 * Shows one line of guidance and hides its own object when the line is empty.
 */
#include "Scripts/UI/HintLine.h"

#include "engine/content/Codec.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void HintLine::Show(const std::string& line) {
  // The active state is compared too, so a first Show("") still hides an object that was authored
  // active.
  if (line == _line && gameObject().activeSelf() == !line.empty()) return;
  _line = line;
  _text->SetText(line);
  gameObject().SetActive(!line.empty());
}

void HintLine::Validate() const {
  if (!_text) throw engine::ContentError(gameObject().path() + ": _text: no text is set");
}

void HintLine::Bind(engine::Binder<HintLine>& b) {
  b.Field("_text", &HintLine::_text);
  b.Property("_line", &HintLine::line);
}
