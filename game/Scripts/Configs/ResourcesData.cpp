/*
 * Finds a resource kind by walking the table from the front and returns a copy, so changing the
 * result leaves the table untouched.
 */
#include "Scripts/Configs/ResourcesData.h"

#include "engine/content/Codec.h"

std::optional<ResourceData> ResourcesData::GetResourceDataByType(ResourceType resourceType) const {
  for (const auto& data : resourcesData)
    if (data.resourceType == resourceType) return data;
  return std::nullopt;
}

void ResourcesData::Bind(engine::Binder<ResourcesData>& b) {
  b.Field("resourcesData", &ResourcesData::resourcesData);
}
