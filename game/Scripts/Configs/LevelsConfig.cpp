/*
 * Binds one scene name for the lobby and two ordered lists of scene names.
 */
#include "Scripts/Configs/LevelsConfig.h"

#include "engine/content/Codec.h"

void LevelsConfig::Bind(engine::Binder<LevelsConfig>& b) {
  b.Field("lobby", &LevelsConfig::lobby);
  b.Field("tutorLevels", &LevelsConfig::tutorLevels);
  b.Field("levels", &LevelsConfig::levels);
}
