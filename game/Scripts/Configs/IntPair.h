#pragma once
#include "engine/content/Binder.h"

/// Two integers, authored as {"x": 2, "y": 5}; used for inclusive ranges (least, greatest).
struct IntPair {
  int x = 0;
  int y = 0;

  bool operator==(const IntPair&) const = default;

  static void Bind(engine::Binder<IntPair>& b);
};
