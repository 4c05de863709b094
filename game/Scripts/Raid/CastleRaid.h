#pragma once
#include "Scripts/Raid/HitFlash.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Castle;
class RaidUIManager;

/// The castle a raid defends: starts with the hit points of the player's castle level, loses
/// them to enemies exploding against it, and loses the level at zero.
class CastleRaid : public engine::Component {
 public:
  /// The castle of the same object, which knows the hit points of the castle level.
  engine::Ref<Castle> _castle;

  int hp() const { return _hp; }
  /// Lowers the hit points and the castle bar, flashes the walls and shakes the view a little;
  /// at zero or below the level is lost.
  void TakeDamage(int damage);

  void Validate() const override;

  static void Bind(engine::Binder<CastleRaid>& b);

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine Flashing();
  engine::Ref<RaidUIManager> _raidUiManager;
  HitFlash _flash;
  int _hp = 0;
};
