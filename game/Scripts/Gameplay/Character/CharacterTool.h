#pragma once
#include "Scripts/Configs/CharacterToolConfig.h"
#include "Scripts/Configs/CharacterToolType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

/// One of the character's three tools. Its level lives in the save record, so the level and
/// the damage are read afresh on every use and an upgrade shows at the next strike.
class CharacterTool : public engine::Component {
 public:
  CharacterToolType toolType = CharacterToolType::Axe;
  engine::Ref<CharacterToolConfig> config;
  /// Index of this tool's upgrade count in the record's toolsUpgradesCount.
  int numberInGameData = 0;

  /// Bought upgrades + 1.
  int level() const;
  /// Damage per strike at the current level.
  int damage() const;
  /// Adds one bought upgrade to the record; the caller checks the limit and saves.
  void Upgrade();

  void Validate() const override;

  static void Bind(engine::Binder<CharacterTool>& b);
};
