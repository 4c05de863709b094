#pragma once
// The aggregate of the engine modules (the hk_engine target): what needs every module at once.

namespace engine {

/// Registers every engine class that content can name, module by module (each module declares
/// its own Register*Types beside its classes). Registering again is a no-op.
void RegisterEngineTypes();

}  // namespace engine
