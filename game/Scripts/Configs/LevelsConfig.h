#pragma once
#include <string>
#include <vector>

#include "engine/content/Binder.h"
#include "engine/core/Object.h"

/// The scene list: the lobby, the tutorial levels in playing order, the regular levels.
class LevelsConfig : public engine::Object {
 public:
  std::string lobby;
  std::vector<std::string> tutorLevels;
  std::vector<std::string> levels;

  static void Bind(engine::Binder<LevelsConfig>& b);
};
