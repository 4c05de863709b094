#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class ParticleSystem;
}
class HpBar;
class ResourcesReceiver;
class TextCounter;
class TrapConfig;
class UnlockingZone;

/// Base of the traps: hidden behind its purchase zone until bought, then hurting every enemy
/// that enters its trigger volume for a limited number of activations, spent per cycle of its
/// activation routine or per enemy entry. Run out, it goes back on sale; resources paid into
/// its receiver buy more activations.
class Trap : public engine::Component {
 public:
  engine::Ref<TrapConfig> _config;
  /// The visible trap.
  engine::Ref<engine::GameObject> _view;
  engine::Ref<engine::ParticleSystem> _destroyFx;
  engine::Ref<UnlockingZone> _unlockingZone;
  /// Shows the activations left, one step per activation.
  engine::Ref<HpBar> _hpBar;
  engine::Ref<ResourcesReceiver> _resourcesReceiver;
  /// Optional: the number of activations left, beside the bar.
  engine::Ref<TextCounter> _counter;

  /// Arms the bought trap with a full charge.
  void Activate();
  /// Called when the trap is activated and before its first frame; the base does nothing.
  virtual void Activating();
  /// One resource paid in: enough of them buy one more activation.
  void UpdateActivationsCount();
  /// The receiver's interval after a resource: the bar grows one step.
  void UpdateActivationsView();

  /// The record's level of this trap (from 1).
  int level() const;
  /// Damage at the trap's level.
  int damage() const;
  /// Resources that buy one activation (integer division; 0 means every resource buys one).
  int resourcesToAddActivation() const;
  int activationsCount() const { return _activationsCount; }
  int receivedResources() const { return _receivedResources; }

  void Validate() const override;

  static void Bind(engine::Binder<Trap>& b);

 protected:
  void Awake() override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  /// One cycle of the activation routine; the base waits one frame.
  virtual engine::Routine ActivationCoroutine();
  /// Offers the trap for sale again; its own object stays active.
  void Reset();

 private:
  engine::Routine ActivationsCoroutine();
  /// Puts the activations left on the counter, if there is one.
  void ShowCount(bool bounce);

  int _activationsCount = 0;
  int _receivedResources = 0;
};
