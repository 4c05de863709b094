/*
 * Hands the game's configuration types to the engine's single content registry, one Register call
 * for each type. The two plain value records come first, then the records that derive from engine
 * objects or assets. Each registered type has its own static Bind, which ties content keys to
 * members, so this function only names types and knows nothing of their fields.
 */
#include "Scripts/Configs/ConfigTypes.h"

#include "Scripts/Configs/BattleBuildingConfig.h"
#include "Scripts/Configs/CastleConfig.h"
#include "Scripts/Configs/CharacterConfig.h"
#include "Scripts/Configs/CharacterToolConfig.h"
#include "Scripts/Configs/CharacterToolType.h"
#include "Scripts/Configs/CrystalsToDiamondsChangerConfig.h"
#include "Scripts/Configs/EnemyConfig.h"
#include "Scripts/Configs/GlobalProgressionConfig.h"
#include "Scripts/Configs/IntPair.h"
#include "Scripts/Configs/LevelsConfig.h"
#include "Scripts/Configs/ResourceConfig.h"
#include "Scripts/Configs/ResourceData.h"
#include "Scripts/Configs/ResourceType.h"
#include "Scripts/Configs/ResourcesData.h"
#include "Scripts/Configs/TowerArcherConfig.h"
#include "Scripts/Configs/TowerConfig.h"
#include "Scripts/Configs/TowerIceConfig.h"
#include "Scripts/Configs/TrapConfig.h"
#include "Scripts/Configs/TrapType.h"
#include "Scripts/Configs/UnitsTentConfig.h"
#include "Scripts/Configs/UnlockType.h"
#include "Scripts/Configs/WavesConfig.h"
#include "Scripts/Configs/WavesInitType.h"
#include "engine/content/Codec.h"

// The list is kept by hand: a new record type needs its include above and its own line here.
// TowerConfig stands ahead of the archer and ice records, whose Bind functions both build on it.
void RegisterConfigTypes() {
  auto& r = engine::Registry::Get();
  r.Register<IntPair>();
  r.Register<ResourceData>();

  r.Register<CastleConfig>();
  r.Register<CrystalsToDiamondsChangerConfig>();
  r.Register<TowerConfig>();
  r.Register<TowerArcherConfig>();
  r.Register<TowerIceConfig>();
  r.Register<BattleBuildingConfig>();
  r.Register<EnemyConfig>();
  r.Register<GlobalProgressionConfig>();
  r.Register<LevelsConfig>();
  r.Register<ResourceConfig>();
  r.Register<CharacterToolConfig>();
  r.Register<TrapConfig>();
  r.Register<UnitsTentConfig>();
  r.Register<WavesConfig>();
  r.Register<CharacterConfig>();
  r.Register<ResourcesData>();
}
