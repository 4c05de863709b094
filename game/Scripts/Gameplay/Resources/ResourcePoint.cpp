#include "Scripts/Gameplay/Resources/ResourcePoint.h"

#include "engine/content/Codec.h"

void ResourcePoint::Init(float ratio) { _ratio = ratio; }

void ResourcePoint::Bind(engine::Binder<ResourcePoint>& b) {
  b.Field("_resourceType", &ResourcePoint::_resourceType);
  b.Property("initRatio", &ResourcePoint::initRatio);
}
