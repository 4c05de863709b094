#pragma once

namespace engine {

/// Registers with the content registry the UI classes, and makes taps of input scripts reach their buttons.
void RegisterUiTypes();

}  // namespace engine
