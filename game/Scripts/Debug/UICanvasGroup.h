#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

/// The switch that fades the whole interface at once (screenshots and video capture).
class UICanvasGroup : public engine::Component {
 public:
  /// Sets the interface's transparency (0 hidden, 1 opaque).
  void SetAlpha(float alpha);

  void Validate() const override;
  static void Bind(engine::Binder<UICanvasGroup>& b);

 private:
  engine::Ref<engine::CanvasGroup> _canvasGroup;
};
