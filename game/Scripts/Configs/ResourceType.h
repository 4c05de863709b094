#pragma once

/// The kinds of resource; the numbers are stored in content.
enum class ResourceType { Wood = 0, Stone = 1, Wheat = 2, Gold = 3, Crystal = 4, Diamond = 5 };
