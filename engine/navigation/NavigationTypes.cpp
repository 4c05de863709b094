/*
 * Ties the navigation classes to their content names: the Bind functions pair each name with a
 * member, and RegisterNavigationTypes hands the classes to the registry. The strings are part of
 * the content format, so renaming one cuts off data that uses the old name.
 */
#include "engine/navigation/NavigationTypes.h"

#include "engine/content/Codec.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshStaticObstacle.h"
#include "engine/navigation/NavPolygon.h"

namespace engine {

void NavMeshStaticObstacle::Bind(Binder<NavMeshStaticObstacle>& b) {
  b.Field("shape", &NavMeshStaticObstacle::shape);
  b.Field("center", &NavMeshStaticObstacle::center);
  b.Field("size", &NavMeshStaticObstacle::size);
  b.Field("radius", &NavMeshStaticObstacle::radius);
  b.Field("height", &NavMeshStaticObstacle::height);
  b.Field("rotation", &NavMeshStaticObstacle::rotation);
}

void NavMesh::Bind(Binder<NavMesh>& b) {
  b.Field("height", &NavMesh::height);
  // NavPolygon has no Bind; its content form comes from the Codec<NavPolygon> specialisation,
  // which is why it is not registered below either.
  b.Field("polygons", &NavMesh::polygons);
  b.Field("obstacles", &NavMesh::obstacles);
  b.Method("Rebuild", &NavMesh::Rebuild);
}

void NavMeshAgent::Bind(Binder<NavMeshAgent>& b) {
  b.Field("radius", &NavMeshAgent::radius);
  b.Field("height", &NavMeshAgent::height);
  b.Field("baseOffset", &NavMeshAgent::baseOffset);
  b.Property("isOnNavMesh", &NavMeshAgent::isOnNavMesh);
}

void NavMeshObstacle::Bind(Binder<NavMeshObstacle>& b) {
  // Footprint compares these five fields on each call, so a value set through the binding needs no
  // change notice.
  b.Field("shape", &NavMeshObstacle::shape);
  b.Field("center", &NavMeshObstacle::center);
  b.Field("size", &NavMeshObstacle::size);
  b.Field("radius", &NavMeshObstacle::radius);
  b.Field("height", &NavMeshObstacle::height);
}

void RegisterNavigationTypes() {
  auto& r = Registry::Get();
  r.Register<NavMeshStaticObstacle>();
  r.Register<NavMesh>();
  r.Register<NavMeshAgent>();
  r.Register<NavMeshObstacle>();
}

}  // namespace engine
