#include "Scripts/UI/TextCounter.h"

#include <string>

#include "engine/content/Codec.h"
#include "engine/ui/Text.h"

namespace {
constexpr float kGrowTime = 0.1f;
constexpr float kHoldTime = 0.2f;
}  // namespace

void TextCounter::Start() {
  TakeStartFontSize();
}

void TextCounter::TakeStartFontSize() {
  if (_startFontSizeTaken) return;
  _startFontSize = _text->fontSize;
  _startFontSizeTaken = true;
}

void TextCounter::ChangeCount(int count, bool bounce) {
  _text->SetText(std::to_string(count));
  if (!bounce || !isActiveAndEnabled()) return;
  // A counter made and changed in the same frame bounces before its Start.
  TakeStartFontSize();
  StopRoutine("BounceFontSize");
  // The previous bounce's grow tween would otherwise keep writing over the restart.
  KillBounceTween();
  _text->fontSize = _startFontSize;
  StartRoutine("BounceFontSize", BounceFontSize());
}

engine::Routine TextCounter::BounceFontSize() {
  engine::Ref<engine::Text> text = _text;
  const float peak = text->fontSize * _sizeMultiplier;
  _bounceTween = engine::Tween::To([text] { return text->fontSize; }, [text](float v) { text->fontSize = v; },
                                   peak, kGrowTime)
                     .SetLink(*text);
  co_await engine::WaitSeconds{kHoldTime};
  _text->fontSize = _startFontSize;
}

void TextCounter::KillBounceTween() {
  _bounceTween.Kill();
  _bounceTween = {};
}

void TextCounter::OnDisable() {
  // Hiding stops the routine mid-bounce; without this the number would stay enlarged.
  KillBounceTween();
  if (_startFontSizeTaken && _text) _text->fontSize = _startFontSize;
}

void TextCounter::Validate() const {
  auto fail = [this](const std::string& field, const char* problem) {
    throw engine::ContentError(gameObject().path() + ": " + field + ": " + problem);
  };
  if (!_text) fail("_text", "no label is set");
}

void TextCounter::Bind(engine::Binder<TextCounter>& b) {
  b.Field("_text", &TextCounter::_text);
  b.Field("_sizeMultiplier", &TextCounter::_sizeMultiplier);
  b.Property("_startFontSize", &TextCounter::startFontSize);
}
