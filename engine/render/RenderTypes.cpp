/*
 * Adds the concrete material, camera and renderer classes to the registry; the Renderer base is
 * not among them, its fields reaching RoadRenderer through Bind.
 */
#include "engine/render/RenderTypes.h"

#include "engine/content/Codec.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RoadRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void RegisterRenderTypes() {
  auto& r = Registry::Get();
  r.Register<Material>();
  r.Register<MeshRenderer>();
  r.Register<RoadRenderer>();
  r.Register<SpriteRenderer>();
  r.Register<Camera>();
}

}  // namespace engine
