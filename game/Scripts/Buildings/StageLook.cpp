/*
 * Picks one look from a building's recorded level when it wakes and switches the others off. The
 * choice is made once, in Awake.
 */
#include "Scripts/Buildings/StageLook.h"

#include <algorithm>

#include "Scripts/Buildings/BuildingLevel.h"
#include "Scripts/Configs/BattleBuildingConfig.h"
#include "engine/content/Codec.h"
#include "engine/core/Errors.h"

int StageLook::stage() const {
  return BuildingLevel::StagesReached(_progressionConfig->evolutionLevels,
                                      BuildingLevel::Of(_progressionConfig->numberInGameData));
}

void StageLook::Awake() {
  // An empty list must leave here, or size() - 1 below would wrap round to a huge unsigned value.
  if (_looks.empty()) return;
  // Stages beyond the list keep the last look: stage 3 with two looks shows index 1.
  const size_t shown = std::min(static_cast<size_t>(stage()), _looks.size() - 1);
  for (size_t i = 0; i < _looks.size(); ++i)
    if (_looks[i]) _looks[i]->SetActive(i == shown);
}

void StageLook::Validate() const {
  if (!_progressionConfig)
    throw engine::ContentError(gameObject().path() +
                               ": _progressionConfig: no building configuration is set");
}

void StageLook::Bind(engine::Binder<StageLook>& b) {
  b.Field("_progressionConfig", &StageLook::_progressionConfig);
  b.Field("_looks", &StageLook::_looks);
  b.Property("stage", &StageLook::stage);
}
