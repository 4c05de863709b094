#pragma once
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"

/// Loads every scene of the build list and every asset under configs/ and templates/, and
/// checks that every scene name the content refers to (the start-up scene, the scenes of each
/// levels configuration, the scenes the start-up opens) is a scene of the build list.
class ContentCheck {
 public:
  struct Result {
    int checked = 0;
    std::vector<std::string> problems;  // one line each, as the loader gives them
  };
  /// Checks the content of `db` (which must be the current database with its loaders).
  static Result Run(engine::AssetDatabase& db);
};
