#pragma once
#include "engine/content/Binder.h"
#include "engine/content/Template.h"
#include "engine/core/Ref.h"

/// A run of enemies of one kind inside a wave, spawned one after another.
struct EnemiesGroup {
  /// Template of one enemy (its root carries an Enemy).
  engine::Ref<engine::Template> enemy;
  int count = 0;

  EnemiesGroup() = default;
  EnemiesGroup(engine::Ref<engine::Template> enemy_, int count_) : enemy(std::move(enemy_)), count(count_) {}

  static void Bind(engine::Binder<EnemiesGroup>& b);
};
