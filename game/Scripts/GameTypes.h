#pragma once

/// Registers every game class that content can name (call once, after the engine's types).
void RegisterGameTypes();
