#pragma once
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/render/Renderer.h"

namespace engine {

/// The built-in shapes a MeshRenderer can draw, centred on the origin with the sizes level
/// designers expect: Cube, Sphere and Cone fit the unit cube; Capsule and Cylinder are 1 wide
/// and 2 tall like a standing figure; Plane is a 10 x 10 floor in XZ facing +Y; Quad is 1 x 1
/// in XY facing -Z, towards a camera that looks along +Z.
HK_ENUM(PrimitiveType, Cube, Sphere, Cylinder, Cone, Capsule, Plane, Quad)

/// Draws a built-in shape (or, later, a mesh asset) with a material.
class MeshRenderer : public Renderer {
 public:
  PrimitiveType primitive = PrimitiveType::Cube;
  /// Content path of a mesh asset; "" draws `primitive`. Reserved for imported models.
  std::string mesh;

  /// Names the authored fields for content, clones and the state dump.
  static void Bind(Binder<MeshRenderer>& b);
};

}  // namespace engine
