#pragma once

/// When the next wave's countdown starts: once the previous wave has spawned its last
/// enemy, or once all its enemies are gone.
enum class WavesInitType { LastOne = 0, KillingAll = 1 };
