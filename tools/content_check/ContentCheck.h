#pragma once
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"

/// Loads every scene of the build list and every asset under configs/ and templates/, and
/// checks that every scene name the content refers to (the start-up scene, the scenes of each
/// levels configuration, the scenes the start-up opens) is a scene of the build list. Every
/// scene then plays its first frames headless, each in an engine of its own with a fresh record: every
/// error it logs (an exception names the object and the callback) is a problem of its file.
class ContentCheck {
 public:
  /// Frames each scene plays (half a second at the engine's step).
  static constexpr int kFrames = 30;
  struct Result {
    int checked = 0;
    std::vector<std::string> problems;  // one line each, as the loader gives them
  };
  /// Checks the content of `db` (which must be the current database with its loaders).
  static Result Run(engine::AssetDatabase& db);
};
