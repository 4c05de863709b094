#pragma once

namespace engine {

/// Registers with the content registry the animation classes (clips, controllers, Animator, blend shapes) and
/// the particle and light data.
void RegisterAnimationTypes();

}  // namespace engine
