#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class UnlockingZone;

/// Arms an unlocking zone that no building owns with authored values at creation: the
/// lobby's gates to new areas, whose unlockEvent simply shows the area. Zones behind
/// buildings are armed by the building itself and need none of this.
class UnlockingZoneOwner : public engine::Component {
 public:
  engine::Ref<UnlockingZone> _unlockingZone;
  /// Castle level for a Level zone; 0 for a Resource zone.
  int _unlockLevel = 0;
  /// Price of a Resource zone (999 keeps a Level zone closed until entered).
  int _resourcesToUnlock = 10;

  static void Bind(engine::Binder<UnlockingZoneOwner>& b);

 protected:
  void Awake() override;
};
