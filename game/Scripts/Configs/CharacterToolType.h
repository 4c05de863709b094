#pragma once
#include "engine/core/EnumNames.h"

/// The character's three tools; the numbers are stored in content.
HK_ENUM(CharacterToolType, Axe, Pickaxe, Sickle)
