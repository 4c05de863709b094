#pragma once
#include "Scripts/Buildings/Tower.h"
#include "engine/content/Template.h"

class Archer;
class TowerArcherConfig;

/// The damage-dealing tower: its archer looses one homing arrow per target; at the last
/// stage a volley of falling arrows rains on its attack area instead.
class TowerArcher : public Tower {
 public:
  engine::Ref<TowerArcherConfig> _configArcher;
  engine::Ref<Archer> _archer;
  /// The bundle of arrows that flies up as a volley starts.
  engine::Ref<engine::GameObject> _arrowsAoe;
  /// A falling arrow carrying an ArrowAoe.
  engine::Ref<engine::Template> _aoeArrowPrefab;

  /// Arrow damage at the tower's level.
  int damage() const;

  void Validate() const override;

  static void Bind(engine::Binder<TowerArcher>& b);

 protected:
  void Attack(std::vector<engine::Ref<Enemy>> enemiesToAttack) override;
  void SpecialAttack() override;

 private:
  engine::Routine AttackAoeCoroutine();
};
