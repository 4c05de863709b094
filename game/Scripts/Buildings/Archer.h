#pragma once
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
class SkinnedMeshRenderer;
}  // namespace engine
class Enemy;
class Tower;

/// The figure on an archer tower: draws ("prepare"), looses ("attack") one homing arrow per
/// target from the arrows shown on its bow, and draws again.
class Archer : public engine::Component {
 public:
  /// The tower served, an archer tower; may be left empty (the archer then behaves as at
  /// level 1). Only its level is read.
  engine::Ref<Tower> _towerArcher;
  engine::Ref<engine::Animator> _animator;
  /// The bow; blend shape 0 is the drawn string (100 drawn, 0 released).
  engine::Ref<engine::SkinnedMeshRenderer> _bowRenderer;
  /// Shown while the archer reaches for an arrow.
  engine::Ref<engine::GameObject> _arrowBack;
  /// Arrows on the bow; entry k is where the arrow for the k-th target starts.
  std::vector<engine::Ref<engine::GameObject>> _arrowsBowView;
  /// A homing arrow carrying an ArrowProjectile.
  engine::Ref<engine::Template> _arrowProjectilePrefab;
  /// Arrow speed, units per second.
  float _arrowSpeed = 150.0f;

  /// Looses one arrow at each enemy, in order, each dealing `damage`.
  void Attack(std::vector<engine::Ref<Enemy>> enemies, int damage);

  static void Bind(engine::Binder<Archer>& b);

 protected:
  void Start() override;

 private:
  engine::Routine PrepareForShoot();
  engine::Routine ShootCoroutine(std::vector<engine::Ref<Enemy>> enemies, int damage);
  void ShootToEnemies(const std::vector<engine::Ref<Enemy>>& enemies, int damage);
  void ActivateArrows(bool show);
  void SetDrawn(float weight);
};
