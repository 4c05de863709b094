#pragma once

namespace engine {

/// Registers with the content registry the render data classes: Material, MeshRenderer, RoadRenderer,
/// SpriteRenderer, Camera.
void RegisterRenderTypes();

}  // namespace engine
