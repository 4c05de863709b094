#pragma once

/// Registers every configuration record, its value records and enumerations with the
/// content registry, each under its class name. Idempotent.
void RegisterConfigTypes();
