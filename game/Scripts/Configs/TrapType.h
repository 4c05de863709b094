#pragma once
#include "engine/core/EnumNames.h"

/// How a trap spends its charge: one activation per strike, or a damage budget.
HK_ENUM(TrapType, Activations, Damage)
