#pragma once

namespace engine {

/// Registers with the content registry the path classes: PathCurve, PathFollower.
void RegisterPathTypes();

}  // namespace engine
