#pragma once

/// What opens an unlocking zone: reaching a castle level, or paying resources in.
enum class UnlockType { Level = 0, Resource = 1 };
