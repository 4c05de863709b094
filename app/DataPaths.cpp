#include "DataPaths.h"

#include <stdexcept>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// Under node the program is the generated script, and emscripten keeps the folder it was
// loaded from (with a trailing slash); in the browser that is the page's address instead, but
// the page never asks, since its data is packed at fixed paths.
EM_JS(int, hk_script_directory, (char* out, int size), {
  if (typeof scriptDirectory != 'string' || !scriptDirectory.startsWith('/')) return 0;
  stringToUTF8(scriptDirectory, out, size);
  return 1;
});
#endif

namespace fs = std::filesystem;

namespace {
std::optional<DataPaths> FromFolder(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_regular_file(folder / "content" / "build.json", ec)) return std::nullopt;
  return DataPaths{(folder / "content").string(), (folder / "generated").string(),
                   (folder / "tools" / "balance_report.py").string()};
}
}  // namespace

std::optional<DataPaths> DataPaths::Find(const fs::path& programDir) {
  if (programDir.empty()) return std::nullopt;
  if (auto installed = FromFolder((programDir.parent_path() / kSubdir).lexically_normal())) return installed;
  return FromFolder((programDir / kSubdir).lexically_normal());
}

fs::path DataPaths::ProgramDir() {
#ifdef __EMSCRIPTEN__
  char dir[4096];
  if (!hk_script_directory(dir, sizeof dir)) return {};
  return fs::path(dir).parent_path();
#else
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self.parent_path();
#endif
}

DataPaths DataPaths::BesideProgram() {
  const fs::path dir = ProgramDir();
  if (auto found = Find(dir)) return *found;
  if (dir.empty())
    throw std::runtime_error("cannot tell where the program lives, so cannot find its content");
  throw std::runtime_error("no content/build.json in " +
                           (dir.parent_path() / kSubdir).lexically_normal().string() + " or " +
                           (dir / kSubdir).lexically_normal().string() + " beside the program");
}
