/*
 * Hands the component types of the battle buildings, with their shots, units and helper views, to
 * the one shared registry, each under its own class.
 */
#include "Scripts/Buildings/BuildingTypes.h"

#include "Scripts/Buildings/Archer.h"
#include "Scripts/Buildings/ArrowAoe.h"
#include "Scripts/Buildings/ArrowProjectile.h"
#include "Scripts/Buildings/FightArea.h"
#include "Scripts/Buildings/Flamethrower.h"
#include "Scripts/Buildings/Hammer.h"
#include "Scripts/Buildings/IcePath.h"
#include "Scripts/Buildings/IceProjectile.h"
#include "Scripts/Buildings/RangeRings.h"
#include "Scripts/Buildings/Spikes.h"
#include "Scripts/Buildings/StageLook.h"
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
  r.Register<EnduranceView>();
  r.Register<Tower>();
  r.Register<TowerArcher>();
  r.Register<Archer>();
  // HomingProjectile, the base of both homing shots, has no entry in this list: it is abstract,
  // and each kind binds the shared fields through Base in its own Bind.
  r.Register<ArrowProjectile>();
  r.Register<ArrowAoe>();
  r.Register<TowerIce>();
  r.Register<IceProjectile>();
  r.Register<IcePath>();
  r.Register<Trap>();
  r.Register<Spikes>();
  r.Register<Hammer>();
  r.Register<Flamethrower>();
  r.Register<StageLook>();
  r.Register<RangeRings>();
  // Also abstract, because Init is pure virtual, yet listed so that a reference field can have
  // this type; its empty Bind adds no fields.
  r.Register<FightArea>();
  r.Register<UnitsTent>();
  r.Register<UnitsFightController>();
  r.Register<Unit>();
  r.Register<UnitAnimationsController>();
  r.Register<BuildingZone>();
}
