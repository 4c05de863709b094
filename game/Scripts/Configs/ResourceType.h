#pragma once
#include "engine/core/EnumNames.h"

/// The kinds of resource; the numbers are stored in content.
HK_ENUM(ResourceType, Wood, Stone, Wheat, Gold, Crystal, Diamond)
