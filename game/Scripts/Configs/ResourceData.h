#pragma once
#include <string>

#include "Scripts/Configs/ResourceType.h"
#include "engine/content/Binder.h"
#include "engine/core/Ref.h"
#include "engine/sprite/Sprite.h"

/// One resource kind of the resources table: its icon and where its count is stored.
struct ResourceData {
  ResourceType resourceType = ResourceType::Wood;
  /// The icon shown in panels, buttons and zones.
  engine::Ref<engine::Sprite> resourceSprite;
  /// Index of the stored count in the record's resourcesCount.
  int resourceNumberInGameData = 0;

  static void Bind(engine::Binder<ResourceData>& b);
};
