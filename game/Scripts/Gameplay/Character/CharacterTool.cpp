/*
 * Derives a tool's level and damage from the upgrade count in the save record, which Upgrade
 * raises; the tool keeps no copy, so a changed record shows at the next read.
 */
#include "Scripts/Gameplay/Character/CharacterTool.h"

#include <stdexcept>

#include "Scripts/Managers/SaveLoadManager.h"
#include "engine/content/Codec.h"
#include "engine/core/GameObject.h"

namespace {
int& UpgradesCount(int index) {
  return SaveLoadManager::Record().toolsUpgradesCount.at(static_cast<size_t>(index));
}
}  // namespace

int CharacterTool::level() const {
  return UpgradesCount(numberInGameData) + 1;
}

int CharacterTool::damage() const {
  // Level 1 means no upgrades. With startDamage 2, damagePerUpgrade 3 and two stored upgrades, the
  // level is 3 and the damage 2 + 3 * 2 = 8.
  return config->startDamage + config->damagePerUpgrade * (level() - 1);
}

void CharacterTool::Upgrade() {
  // Held by reference so the assignment below lands in the record.
  int& count = UpgradesCount(numberInGameData);
  count = GameData::Bounds::toolsUpgradesCount.Add(count, 1);
}

void CharacterTool::Validate() const {
  if (!config) throw engine::ContentError(gameObject().path() + ": config: no tool configuration is set");
  // A negative index would turn into a huge size_t and make at() throw on the first read.
  if (numberInGameData < 0)
    throw engine::ContentError(gameObject().path() + ": numberInGameData: must not be negative");
}

void CharacterTool::Bind(engine::Binder<CharacterTool>& b) {
  b.Field("toolType", &CharacterTool::toolType);
  b.Field("config", &CharacterTool::config);
  b.Field("numberInGameData", &CharacterTool::numberInGameData);
  b.Property("level", &CharacterTool::level);
  b.Property("damage", &CharacterTool::damage);
  b.Method("Upgrade", &CharacterTool::Upgrade);
}
