#pragma once

namespace engine {

/// Registers with the content registry the navigation classes: NavMesh and its polygons, agents, obstacles.
void RegisterNavigationTypes();

}  // namespace engine
