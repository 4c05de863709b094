#pragma once
#include "engine/core/Component.h"

/// Something a boss can freeze for a few seconds: a battle building that stops attacking while
/// frozen. The towers implement it; the raid's bosses find them through it.
class Freezable : public engine::Component {
 public:
  /// Stops attacking for `seconds` (a later freeze restarts the count).
  virtual void Freeze(float seconds) = 0;
  virtual bool isFrozen() const = 0;
};
