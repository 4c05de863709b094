#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

template <class T>
class Binder;

/// Surface description shared by renderers: a color, an optional texture, texture offsets and
/// named reals keyed by shader property name ("_MainTex", "_Arc2"), and a shading hint the
/// renderer picks its program by. Authored as an asset ("@materials/grass"); renderers that
/// change it at run time work on a copy of their own (Renderer::material()).
class Material : public Object {
 public:
  /// Base color, multiplied with the texture.
  Color color = Color::White();
  /// Content path of the texture image ("art/belt.png"), or "" for none.
  std::string texture;
  /// Shading hint: "lit" (default), "unlit", "ring" (an arc of a ring, angle "_Arc2"), ...
  std::string shader = "lit";

  /// Offset of the texture bound to `property`; zero when never set.
  Vector2 GetTextureOffset(const std::string& property) const;
  /// Sets the offset of the texture bound to `property` (the renderer scrolls by it).
  void SetTextureOffset(const std::string& property, Vector2 offset);
  /// The named real, or `fallback` when the material has none of that name.
  float GetFloat(const std::string& property, float fallback = 0.0f) const;
  /// Sets a named real ("_Arc2").
  void SetFloat(const std::string& property, float value);
  /// True when the material carries a real of that name.
  bool HasFloat(const std::string& property) const;

  /// Every texture offset by property name.
  const std::map<std::string, Vector2>& textureOffsets() const { return _textureOffsets; }
  /// Every named real by property name.
  const std::map<std::string, float>& floats() const { return _floats; }

  /// A new material with the same values; its name gets " (Instance)" like a run-time copy.
  std::unique_ptr<Material> Clone() const;

  /// Names the authored fields for content, clones and the state dump.
  static void Bind(Binder<Material>& b);

 private:
  std::map<std::string, Vector2> _textureOffsets;
  std::map<std::string, float> _floats;
};

}  // namespace engine
