#pragma once
#include <vector>

#include "Scripts/Raid/Wave.h"
#include "engine/content/Binder.h"
#include "engine/core/Object.h"

/// The boss waves, by boss number (the record's bossesNumbers hold 0 to 5), written once for
/// every raid level that may end on a boss.
class BossWavesConfig : public engine::Object {
 public:
  std::vector<Wave> waves;

  static void Bind(engine::Binder<BossWavesConfig>& b);
};
