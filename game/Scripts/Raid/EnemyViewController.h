#pragma once
#include <functional>
#include <vector>

#include "Scripts/Raid/HitFlash.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

/// An enemy's looks: its animator parameters, the weapon it carries, the swell before the
/// explosion at the castle and the splat when it dies.
class EnemyViewController : public engine::Component {
 public:
  /// Parameters "isRunning" (bool), "attack" and "explode" (triggers), "slowMultiplier" (real).
  engine::Ref<engine::Animator> _animator;
  /// The part that swells and where the effects appear.
  engine::Ref<engine::Transform> _spine;
  /// One of these is shown, drawn at start.
  std::vector<engine::Ref<engine::GameObject>> _weapons;
  engine::Ref<engine::Template> _explosionFx;
  engine::Ref<engine::Template> _splatFx;
  /// Ground decal left where the enemy died.
  engine::Ref<engine::Template> _splat;

  void Move();
  void Stop();
  /// Stops running and fires "attack".
  void Attack();
  /// Plays the walk at the given fraction of its speed.
  void Slow(float slowMultiplier);
  /// Shows a hit that did not kill: the figure flinches (trigger "hit") and flashes white.
  void Flinch();
  /// Shows a slowing hit (ice): the figure flashes icy blue.
  void Chill();
  bool flashing() const { return _flash.lit(); }
  /// Stops, fires "explode", swells the spine for 0.3 s, leaves the explosion effect and then
  /// calls `callback` (which dies with this object if the enemy is removed first).
  void Explode(std::function<void()> callback);
  /// Leaves the splat effect at the spine and the decal on the ground below the enemy.
  void DieSplat();

  void Validate() const override;

  static void Bind(engine::Binder<EnemyViewController>& b);

 protected:
  void Start() override;

 private:
  engine::Routine Exploding(std::function<void()> callback);
  engine::Routine Flashing(engine::Color tint, float strength, float seconds);
  HitFlash _flash;
  /// The spine, or this object when none is authored.
  engine::Transform& Spine() const;
};
