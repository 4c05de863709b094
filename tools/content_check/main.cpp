// Lists every problem of the content at once (see ContentCheck), so a designer sees them all.
#include <iostream>
#include <string>

#include "ContentCheck.h"
#include "Scripts/GameTypes.h"
#include "engine/AllModules.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"

// Gathers the content roots from the arguments, runs the check over them and prints one line per
// problem plus a summary. Exits with 0 when there are no problems, 1 when there are some and 2 on
// bad usage.
int main(int argc, char** argv) {
  std::string base = HK_CONTENT_DIR;
  std::vector<std::string> extra;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // A flag given last, with no value after it, fails this test and ends in the usage message.
    // Repeated --content values add up, while a repeated --base keeps the last.
    if (a == "--content" && i + 1 < argc)
      extra.push_back(argv[++i]);
    else if (a == "--base" && i + 1 < argc)
      base = argv[++i];
    else {
      std::cerr << "usage: content_check [--base DIR] [--content DIR]...\n";
      return 2;
    }
  }
  engine::Debug::SetConsole(false);
  engine::RegisterEngineTypes();
  RegisterGameTypes();
  engine::AssetDatabase db;
  db.AddRoot(base);
#ifdef HK_GENERATED_CONTENT_DIR
  db.AddRoot(HK_GENERATED_CONTENT_DIR);
#endif
  for (auto& e : extra) db.AddRoot(e);
  // Run requires its database to be the current one, so this must come before the call.
  engine::AssetDatabase::SetCurrent(&db);
  engine::Engine engine;

  ContentCheck::Result r = ContentCheck::Run(db);
  for (auto& p : r.problems) std::cout << p << "\n";
  const size_t problems = r.problems.size();
  std::cout << "content_check: " << r.checked << " files checked, " << problems << " problem"
            << (problems == 1 ? "" : "s") << "\n";
  return problems == 0 ? 0 : 1;
}
