#pragma once
#include "engine/core/Component.h"

/// Marks where a raid's enemies are cloned; it has no behaviour of its own.
class EnemiesSpawner : public engine::Component {
 public:
  static void Bind(engine::Binder<EnemiesSpawner>& b);
};
