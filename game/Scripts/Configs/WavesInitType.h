#pragma once
#include "engine/core/EnumNames.h"

/// When the next wave's countdown starts: once the previous wave has spawned its last
/// enemy, or once all its enemies are gone.
HK_ENUM(WavesInitType, LastOne, KillingAll)
