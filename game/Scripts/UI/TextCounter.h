#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Text;
}

/// A number on a label that briefly grows when it changes.
class TextCounter : public engine::Component {
 public:
  engine::Ref<engine::Text> _text;
  /// Peak font size as a multiple of the resting one.
  float _sizeMultiplier = 1.2f;

  /// Shows count; with bounce, and only while the counter is active and enabled, restarts
  /// the grow-and-settle bounce from the resting size.
  void ChangeCount(int count, bool bounce);

  /// The resting font size, taken from the label before the first frame.
  float startFontSize() const { return _startFontSize; }

  void Validate() const override;

  static void Bind(engine::Binder<TextCounter>& b);

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  engine::Routine BounceFontSize();
  void TakeStartFontSize();
  void KillBounceTween();

  float _startFontSize = 0.0f;
  bool _startFontSizeTaken = false;
  engine::Tween _bounceTween;
};
