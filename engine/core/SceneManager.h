#pragma once
#include <string>

#include "engine/core/Scene.h"

namespace engine {

/// Scene loading by name through the current engine.
struct SceneManager {
  /// Replaces the active scene at the end of the current frame.
  static void LoadScene(const std::string& name);
  /// The active scene.
  static Scene& GetActiveScene();
};

}  // namespace engine
