#pragma once
#include <string>
#include <vector>

#include "engine/content/Contexts.h"
#include "engine/core/Scene.h"
#include "engine/io/Json.h"

namespace engine {

class AssetDatabase;

/// Builds objects described in content into a scene. Object nodes:
/// {"id","name","tag","active","transform":{"position","rotation","scale"},
///  "components":[{"type","enabled",...fields}],"children":[...]} or
/// {"template":"@templates/x", "name", "active", "transform", "components"} for a placed template
/// copy, whose "components" are added to the copy's root after the template's own. A number
/// for "scale" scales evenly; a number for "rotation" turns about the up axis (degrees).
class ContentLoader {
 public:
  /// Builds every node of `nodes` under `parent` (or at the root). Problems go to ctx.
  static void BuildObjects(const Json& nodes, Scene& scene, Transform* parent, ReadContext& ctx,
                           std::vector<GameObject*>* built = nullptr);
  /// Runs the reference fix-ups of ctx (they may add more while loading assets).
  static void RunDeferred(ReadContext& ctx);
  /// Throws one ContentError holding every problem, first line first, when there were any.
  static void ThrowIfErrors(const std::vector<std::string>& errors);
  /// Fills an asset (configuration record) from {"type": ..., fields...}.
  static void ReadAssetFields(Object& asset, const Json& j, ReadContext& ctx);
};

}  // namespace engine
