#pragma once
#include "engine/content/Binder.h"
#include "engine/core/Object.h"

/// The lobby's crystals changer.
class CrystalsToDiamondsChangerConfig : public engine::Object {
 public:
  /// Crystals paid in for one diamond.
  int crystalsForDiamond = 2;

  static void Bind(engine::Binder<CrystalsToDiamondsChangerConfig>& b);
};
