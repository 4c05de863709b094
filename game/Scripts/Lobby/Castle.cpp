/*
 * Derives the castle's numbers from two sources, the level in the save record and the base and
 * step values in the configuration. The getters compute at each call and so follow the record at
 * once. Hit points and the visible model are a snapshot instead, so SetLevel must be called again
 * after the level changes.
 */
#include "Scripts/Lobby/Castle.h"

#include <string>

#include "Scripts/Configs/CastleConfig.h"
#include "Scripts/Managers/SaveLoadManager.h"
#include "engine/content/Codec.h"
#include "engine/core/Errors.h"

int Castle::level() const {
  return SaveLoadManager::Record().castleLevel;
}
int Castle::upgradesCount() const {
  return SaveLoadManager::Record().castleUpgradesCount;
}
int Castle::upgradesToLevelUp() const {
  // Level 1 needs the base count and each further level adds one step: with a base of 3 and a step
  // of 2, level 4 needs 3 + 2 * 3 = 9. Price and hit points grow by the same rule.
  return _config->purchasesForUpgrade + _config->purchasesStepPerLevel * (level() - 1);
}
int Castle::upgradeCost() const {
  return _config->startCost + _config->costStepPerLevel * (level() - 1);
}
int Castle::maxLevel() const {
  return _config->maxLevel;
}
int Castle::maxHp() const {
  return _config->startHp + _config->hpStepPerLevel * (level() - 1);
}

void Castle::Awake() {
  SetLevel();
}

void Castle::SetLevel() {
  _hp = maxHp();
  for (auto& part : _parts) part->SetActive(false);
  // Leaves before the choice below, since back() on an empty list is undefined.
  if (_parts.empty()) return;
  // Levels start at 1 and the list at 0. With three models, level 2 takes index 1, while level 5
  // gives index 4 and falls back to the last model.
  const size_t index = static_cast<size_t>(level() - 1);
  (index < _parts.size() ? _parts[index] : _parts.back())->SetActive(true);
}

void Castle::Validate() const {
  // Prefixes each error with the object's path, so the message names the object to correct.
  const std::string at = gameObject().path() + ": ";
  if (!_config) throw engine::ContentError(at + "_config: no castle configuration is set");
  if (_parts.empty()) throw engine::ContentError(at + "_parts: needs at least one castle model");
  for (auto& part : _parts)
    if (!part) throw engine::ContentError(at + "_parts: every entry must name a castle model");
}

void Castle::Bind(engine::Binder<Castle>& b) {
  b.Field("_config", &Castle::_config);
  b.Field("_parts", &Castle::_parts);
  b.Property("hp", &Castle::hp);
  b.Property("level", &Castle::level);
  b.Property("upgradesCount", &Castle::upgradesCount);
  b.Property("upgradesToLevelUp", &Castle::upgradesToLevelUp);
  b.Property("upgradeCost", &Castle::upgradeCost);
  b.Property("maxLevel", &Castle::maxLevel);
  b.Property("maxHp", &Castle::maxHp);
  b.Method("SetLevel", &Castle::SetLevel);
}
