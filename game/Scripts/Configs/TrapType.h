#pragma once

/// How a trap spends its charge: one activation per strike, or a damage budget.
enum class TrapType { Activations = 0, Damage = 1 };
