#pragma once
#include <optional>
#include <vector>

#include "Scripts/Configs/ResourceData.h"
#include "engine/content/Binder.h"
#include "engine/core/Object.h"

/// The table of resource kinds.
class ResourcesData : public engine::Object {
 public:
  std::vector<ResourceData> resourcesData;

  /// The first entry, in list order, of that type; none when the table lacks it.
  std::optional<ResourceData> GetResourceDataByType(ResourceType resourceType) const;

  static void Bind(engine::Binder<ResourcesData>& b);
};
