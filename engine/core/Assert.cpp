#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Debug.h"

namespace engine {

namespace {
struct Policy {
#ifdef NDEBUG
  bool fatalAsserts = false;
#else
  bool fatalAsserts = true;
#endif
  bool guardRethrows = false;
};
Policy& ThePolicy() {
  static Policy policy;
  return policy;
}

// "engine/core/Transform.cpp" out of whatever absolute path the build passed as __FILE__.
std::string_view FromSourceRoot(std::string_view file) {
  for (std::string_view top : {"/engine/", "/game/", "/app/"}) {
    const size_t at = file.rfind(top);
    if (at != std::string_view::npos) return file.substr(at + 1);
  }
  return file;
}
}  // namespace

bool Faults::fatalAsserts() {
  return ThePolicy().fatalAsserts;
}
void Faults::SetFatalAsserts(bool fatal) {
  ThePolicy().fatalAsserts = fatal;
}
bool Faults::guardRethrows() {
  return ThePolicy().guardRethrows;
}
void Faults::SetGuardRethrows(bool rethrow) {
  ThePolicy().guardRethrows = rethrow;
}

void Faults::AssertFailed(const char* condition, std::string_view message, const char* file, int line) {
  std::string text(FromSourceRoot(file));
  text += ":" + std::to_string(line) + ": assertion failed (" + condition + "): ";
  text += message;
  if (ThePolicy().fatalAsserts) {
    // Straight to stderr: the log may be the very thing that is broken.
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    std::abort();
  }
  Debug::LogError(text);
}

}  // namespace engine
