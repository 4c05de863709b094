#pragma once

/// Registers the battle buildings, their shots and units, and the raid's building zones.
void RegisterBuildingTypes();
