#pragma once

/// The character's three tools; the numbers are stored in content.
enum class CharacterToolType { Axe = 0, Pickaxe = 1, Sickle = 2 };
