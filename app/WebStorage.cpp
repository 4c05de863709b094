#include "WebStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include "engine/io/File.h"

void WebStorage::Install() {
  engine::File::SetReplaceListener([](const std::string&) { Flush(); });
}

void WebStorage::Flush() {
#ifdef __EMSCRIPTEN__
  // The page's script (web/storage.js) owns the write-back and its queue.
  EM_ASM({
    if (Module.hkFlushStorage) Module.hkFlushStorage();
  });
#endif
}
