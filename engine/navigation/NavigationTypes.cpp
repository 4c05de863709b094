#include "engine/content/Codec.h"
#include "engine/content/EngineTypes.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"

namespace engine {

void NavMeshAgent::Bind(Binder<NavMeshAgent>& b) { b.Field("radius", &NavMeshAgent::radius); }

// TEMPORARY stand-in registration until the navigation module lands.
void RegisterNavigationTypes() {
  Registry::Get().Register<NavMeshAgent>("NavMeshAgent");
  Registry::Get().Register<NavMeshObstacle>("NavMeshObstacle");
}

}  // namespace engine
