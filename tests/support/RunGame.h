#pragma once
// Helpers for end-to-end tests that run the harvest-keep binary and read what it leaves behind.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/io/Json.h"

struct RunResult {
  int code;
  std::string out;
};

/// Runs a shell command, capturing stdout and stderr together.
inline RunResult RunCommand(const std::string& cmd) {
  RunResult r{0, ""};
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  r.code = WEXITSTATUS(pclose(p));
  return r;
}

/// Runs the game with the given options.
inline RunResult RunGame(const std::string& args) {
  return RunCommand(std::string(HK_RUNNER_PATH) + " " + args);
}

/// The whole file as text ("" when it is missing).
inline std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

/// The object of a state dump at "Root/Child", or nullptr.
inline const engine::Json* FindDumped(const engine::Json& state, const std::string& path) {
  for (const engine::Json& o : state["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}

/// The object of a state dump at "Root/Child"; throws when it is missing.
inline const engine::Json& DumpedObject(const engine::Json& state, const std::string& path) {
  if (const engine::Json* o = FindDumped(state, path)) return *o;
  throw std::runtime_error("no object " + path + " in the dump");
}

/// The fields of a dumped object's component of that type; throws when it has none.
inline const engine::Json& DumpedFields(const engine::Json& object, const std::string& type) {
  for (const engine::Json& c : object["components"])
    if (c["type"] == type) return c["fields"];
  throw std::runtime_error("no " + type + " on " + object["path"].get<std::string>());
}
