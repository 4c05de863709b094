#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

/// The game's one bar widget: a foreground fill and an optional white ghost fill behind it
/// that follows after a delay, so a hit shows as a white strip that then drains. Fills are
/// fractions of startHp; the bar keeps no hit-point count of its own.
class HpBar : public engine::Component {
 public:
  engine::Ref<engine::Image> _fg;
  /// May be left empty: the bar then has no ghost.
  engine::Ref<engine::Image> _bgWhite;
  float _bgWhiteMoveDelay = 0.2f;
  /// The ghost moves first and the foreground follows (needs the ghost image).
  bool _bgWhiteMoveFirst = false;
  /// The value a full bar stands for; must be positive before the first hit.
  float startHp = 1.0f;

  /// Animates both fills down by damage / startHp; ignored while the bar is not active and
  /// enabled.
  void TakeDamage(float damage);
  /// Animates both fills to `fraction` of a full bar, whatever they show now; ignored while
  /// the bar is not active and enabled.
  void MoveTo(float fraction);
  /// Sets both fills at once to -damage / startHp (callers pass minus the amount to show).
  void SetHp(float damage);
  /// Both fills full at once.
  void ResetView();
  /// Stops any slide under way, so a value set now stays.
  void StopMoving();
  /// The routine behind TakeDamage: moves the first fill, then after the delay the other.
  engine::Routine MoveHpSliders(float hp);

  void Validate() const override;

  static void Bind(engine::Binder<HpBar>& b);
};
