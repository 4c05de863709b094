#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class GlobalProgressionConfig;
class UnlockingZone;

/// The tools upgrade place in the lobby. It waits, hidden, behind a zone that opens at a castle level (the
/// zone's unlock event shows it again); the character walking in is put on its spot and the
/// tools upgrade screen opens.
class ToolsUpgradePlace : public engine::Component {
 public:
  engine::Ref<GlobalProgressionConfig> _globalProgressionConfig;
  /// Must not sit inside this object, which is hidden until the zone opens.
  engine::Ref<UnlockingZone> _unlockingZone;
  /// Where the character stands while the screen is open (its own height is kept).
  engine::Ref<engine::Transform> _posForPlayer;

  void OnTriggerEnter(engine::Collider& other) override;
  void Validate() const override;

  static void Bind(engine::Binder<ToolsUpgradePlace>& b);

 protected:
  void Awake() override;
};
