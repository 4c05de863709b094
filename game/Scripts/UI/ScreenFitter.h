#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

/// Keeps a screen whole on any window: scales its content down (never up) so that the content's
/// authored size plus a margin on every side fits inside its parent's rect. A portrait screen
/// then shows whole in a landscape window, close button included, and on narrow 9:21 phones.
class ScreenFitter : public engine::Component {
 public:
  /// Canvas units kept free on each side (x: left and right, y: top and bottom).
  engine::Vector2 _margin{30.0f, 30.0f};

  /// Sets the scale for the current window size.
  void Fit();
  /// The scale the last Fit chose.
  float fitScale() const { return _fitScale; }

  static void Bind(engine::Binder<ScreenFitter>& b);

 protected:
  void OnEnable() override { Fit(); }
  // The window can change shape while a screen is open (rotation, resizing).
  void LateUpdate() override { Fit(); }

 private:
  float _fitScale = 1.0f;
};
