#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

/// The only component that talks to the character's animation state machine. While an attack
/// plays it also shows the matching tool model in the character's hand; running or going idle
/// puts the tools away.
class CharacterAnimatorController : public engine::Component {
 public:
  engine::Ref<engine::Animator> _animator;
  /// Tool models held in the hand, normally inactive.
  engine::Ref<engine::GameObject> _axe;
  engine::Ref<engine::GameObject> _pickAxe;
  engine::Ref<engine::GameObject> _sickle;

  void SetRunning(bool isRunning);
  void SetAttackAxe();
  void SetAttackPickaxe();
  void SetAttackSickle();
  void SetIdle();

  /// A tool model may be showing.
  bool isAttack() const { return _isAttack; }

  void Validate() const override;

  static void Bind(engine::Binder<CharacterAnimatorController>& b);

 private:
  void StopAttacking();
  void Attack(const char* trigger, engine::GameObject& tool);

  bool _isAttack = false;
};
