#pragma once
#include "Scripts/Configs/TowerConfig.h"

/// The archer tower: arrow damage per building level and the area volley.
class TowerArcherConfig : public TowerConfig {
 public:
  /// Arrow damage at building level 1.
  int damage = 10;
  int damageStepPerLevel = 10;
  /// Arrows of the area volley.
  int arrowsForAreaAttack = 10;
  /// Speed of the volley's falling arrows.
  float arrowsAoeSpeed = 10.0f;

  static void Bind(engine::Binder<TowerArcherConfig>& b);
};
