#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class BattleBuildingConfig;

/// Shows one look of a building by its evolution, the way the battle academy pictures it:
/// the basic look below the first evolution level, then one more per evolution level reached.
/// For buildings whose own logic has no stages (the traps).
class StageLook : public engine::Component {
 public:
  engine::Ref<BattleBuildingConfig> _progressionConfig;
  /// One look per evolution; index = evolutions reached.
  std::vector<engine::Ref<engine::GameObject>> _looks;

  /// Evolution levels reached at the building's recorded level.
  int stage() const;

  void Validate() const override;

  static void Bind(engine::Binder<StageLook>& b);

 protected:
  void Awake() override;
};
