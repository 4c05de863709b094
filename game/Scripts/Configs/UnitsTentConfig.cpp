/*
 * Binds the tent's two prices, its batch size and its units' strength and speed. Everything starts
 * at 0 except numberInGameData, so a record left at its defaults describes units without hit
 * points or movement.
 */
#include "Scripts/Configs/UnitsTentConfig.h"

#include "engine/content/Codec.h"

void UnitsTentConfig::Bind(engine::Binder<UnitsTentConfig>& b) {
  b.Field("buildingCost", &UnitsTentConfig::buildingCost);
  b.Field("additionalUnitsCost", &UnitsTentConfig::additionalUnitsCost);
  b.Field("unitsCount", &UnitsTentConfig::unitsCount);
  b.Field("unitsHp", &UnitsTentConfig::unitsHp);
  b.Field("hpStepPerLevel", &UnitsTentConfig::hpStepPerLevel);
  b.Field("unitsDamage", &UnitsTentConfig::unitsDamage);
  b.Field("unitsDamagePerLevel", &UnitsTentConfig::unitsDamagePerLevel);
  b.Field("numberInGameData", &UnitsTentConfig::numberInGameData);
  b.Field("unitsMovementSpeed", &UnitsTentConfig::unitsMovementSpeed);
}
