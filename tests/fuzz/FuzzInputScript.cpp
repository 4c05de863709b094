// Fuzz target: the input-script reader. Any text either reads as steps in time order or is
// refused with a message naming the file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "InputScript.h"
#include "engine/core/Errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    InputScript s = InputScript::Parse(text, "input.json");
    double last = 0.0;
    for (auto& step : s.TakeDue(1e300)) {
      if (!(step.at >= last) || !std::isfinite(step.at)) __builtin_trap();
      if (!(std::hypot(step.axis.x, step.axis.y) <= 1.0001f)) __builtin_trap();
      last = step.at;
    }
  } catch (const engine::ContentError& e) {
    if (std::string(e.what()).rfind("input.json", 0) != 0) __builtin_trap();
  }
  return 0;
}
