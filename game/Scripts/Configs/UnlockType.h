#pragma once
#include "engine/core/EnumNames.h"

/// What opens an unlocking zone: reaching a castle level, or paying resources in.
HK_ENUM(UnlockType, Level, Resource)
