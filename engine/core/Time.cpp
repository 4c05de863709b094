/*
 * Forwards the static time and scene calls to the current Engine and keeps no state; time()
 * narrows the engine's double to float, so long runs lose precision.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

namespace engine {

float Time::deltaTime() {
  return Engine::Instance().deltaTime();
}
float Time::time() {
  return static_cast<float>(Engine::Instance().preciseTime());
}
uint64_t Time::frameCount() {
  return Engine::Instance().frameCount();
}

void SceneManager::LoadScene(const std::string& name) {
  Engine::Instance().RequestSceneLoad(name);
}
Scene& SceneManager::GetActiveScene() {
  return Engine::Instance().activeScene();
}

}  // namespace engine
