/*
 * Binds one table entry, a plain struct that supplies its own type name through kTypeName.
 */
#include "Scripts/Configs/ResourceData.h"

#include "engine/content/Codec.h"

void ResourceData::Bind(engine::Binder<ResourceData>& b) {
  b.Field("resourceType", &ResourceData::resourceType);
  b.Field("resourceSprite", &ResourceData::resourceSprite);
  b.Field("resourceNumberInGameData", &ResourceData::resourceNumberInGameData);
}
