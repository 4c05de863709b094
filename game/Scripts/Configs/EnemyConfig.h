#pragma once
#include "engine/content/Binder.h"
#include "engine/core/Object.h"

/// One kind of enemy. Enemy levels count from 0 and grow with the game level.
class EnemyConfig : public engine::Object {
 public:
  /// Walking speed along the road.
  float movementSpeed = 10.0f;
  /// Hit points at enemy level 0.
  int startHp = 10;
  int hpStepPerLevel = 5;
  /// Damage per hit at enemy level 0.
  int startDamage = 10;
  int damageStepPerLevel = 5;
  /// Game levels per enemy level.
  int levelsForLevelUp = 5;
  int maxLevel = 10;

  static void Bind(engine::Binder<EnemyConfig>& b);
};
