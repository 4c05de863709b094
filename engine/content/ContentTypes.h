#pragma once

namespace engine {

/// Registers with the content registry the classes of core and content themselves: GameObject, Transform,
/// Template.
void RegisterContentTypes();

}  // namespace engine
