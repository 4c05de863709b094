#pragma once

namespace engine {

/// Registers with the content registry the tween classes: AnimationCurve and its keyframes.
void RegisterTweenTypes();

}  // namespace engine
