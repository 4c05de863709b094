#include "Scripts/Buildings/BuildingTypes.h"

#include "Scripts/Buildings/Archer.h"
#include "Scripts/Buildings/ArrowAoe.h"
#include "Scripts/Buildings/ArrowProjectile.h"
#include "Scripts/Buildings/Flamethrower.h"
#include "Scripts/Buildings/Hammer.h"
#include "Scripts/Buildings/IcePath.h"
#include "Scripts/Buildings/IceProjectile.h"
#include "Scripts/Buildings/Spikes.h"
#include "Scripts/Buildings/Tower.h"
#include "Scripts/Buildings/TowerArcher.h"
#include "Scripts/Buildings/TowerIce.h"
#include "Scripts/Buildings/Trap.h"
#include "Scripts/Buildings/Unit.h"
#include "Scripts/Buildings/UnitAnimationsController.h"
#include "Scripts/Buildings/UnitsFightController.h"
#include "Scripts/Buildings/UnitsTent.h"
#include "Scripts/Raid/BuildingZone.h"
#include "Scripts/UI/EnduranceView.h"
#include "engine/content/Codec.h"

void RegisterBuildingTypes() {
  auto& r = engine::Registry::Get();
  r.Register<EnduranceView>("EnduranceView");
  r.Register<Tower>("Tower");
  r.Register<TowerArcher>("TowerArcher");
  r.Register<Archer>("Archer");
  r.Register<ArrowProjectile>("ArrowProjectile");
  r.Register<ArrowAoe>("ArrowAoe");
  r.Register<TowerIce>("TowerIce");
  r.Register<IceProjectile>("IceProjectile");
  r.Register<IcePath>("IcePath");
  r.Register<Trap>("Trap");
  r.Register<Spikes>("Spikes");
  r.Register<Hammer>("Hammer");
  r.Register<Flamethrower>("Flamethrower");
  r.Register<UnitsTent>("UnitsTent");
  r.Register<UnitsFightController>("UnitsFightController");
  r.Register<Unit>("Unit");
  r.Register<UnitAnimationsController>("UnitAnimationsController");
  r.Register<BuildingZone>("BuildingZone");
}
