#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

class Enemy;

/// What the towers' homing shots share: one step a frame towards a point above their enemy,
/// vanishing without effect when the enemy is gone, and an impact effect left behind on a hit.
class HomingProjectile : public engine::Component {
 public:
  /// A child effect, detached and shown on impact.
  engine::Ref<engine::GameObject> _hitFx;
  /// Height above the enemy's origin that the shot flies at.
  float _aimHeight = 3.0f;
  /// Optional: the drawn shot, lifted along an arc while the shot itself flies straight, so
  /// the hit test stays on the straight line and the player sees a lob.
  engine::Ref<engine::GameObject> _view;
  /// Top of the arc as a share of the distance to the aim point at launch (0: straight).
  float _arcRise = 0.0f;

  /// Within this distance of the aim point the shot lands.
  static constexpr float kHitDistance = 0.5f;

  /// Fields shared by the shots (bound through Base by each kind).
  static void Bind(engine::Binder<HomingProjectile>& b);

 protected:
  /// Lifts and tilts `_view` for a shot that has covered `progress` (0 to 1) of a flight of
  /// `distance` units.
  void ShowArc(float progress, float distance);

  /// Flies at `enemy` at `speed`; the test for a hit uses the aim point of the step before,
  /// so the shot lands once it is within reach of where the enemy was one frame earlier.
  engine::Routine FollowCharacter(engine::Ref<Enemy> enemy, float speed);
  /// The shot's effect on the enemy it reached.
  virtual void Hit(Enemy& enemy) = 0;
};
