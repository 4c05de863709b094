#include "Scripts/Raid/BuildingZone.h"

#include <algorithm>

#include "Scripts/Managers/GameFlow.h"
#include "engine/content/Codec.h"

void BuildingZone::Awake() {
  GameFlow* gm = GameFlow::Instance();
  if (!gm) return;
  // A level may also list its zones with the scene's registrator; one entry is enough.
  auto known = gm->GetReferences<BuildingZone>();
  if (std::find(known.begin(), known.end(), this) == known.end()) gm->AddReference(this);
}

void BuildingZone::Bind(engine::Binder<BuildingZone>&) {}
