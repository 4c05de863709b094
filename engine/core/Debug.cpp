#include "engine/core/Debug.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <regex>

#include "engine/state/RunState.h"

namespace engine {

namespace {
struct LogState {
  std::unique_ptr<std::ofstream> file;
  bool console = true;
  Debug::Sink sink;
  int errors = 0;
  int warnings = 0;
};
LogState& State() {
  return RunState::Get<LogState>();
}

const char* Ansi(const std::string& color) {
  if (color == "red") return "\033[31m";
  if (color == "green") return "\033[32m";
  if (color == "yellow") return "\033[33m";
  if (color == "blue") return "\033[34m";
  if (color == "magenta") return "\033[35m";
  if (color == "cyan") return "\033[36m";
  if (color == "orange") return "\033[33m";
  return "\033[37m";
}

std::string ForTerminal(const std::string& line) {
  static const std::regex open("<color=([#a-zA-Z0-9]+)>");
  std::string out;
  std::smatch m;
  std::string rest = line;
  while (std::regex_search(rest, m, open)) {
    out += m.prefix();
    out += Ansi(m[1]);
    rest = m.suffix();
  }
  out += rest;
  size_t p;
  while ((p = out.find("</color>")) != std::string::npos) out.replace(p, 8, "\033[0m");
  return out;
}

void Write(Debug::Level level, const std::string& message) {
  auto& s = State();
  if (level == Debug::Level::Error) ++s.errors;
  if (level == Debug::Level::Warning) ++s.warnings;
  const char* prefix = level == Debug::Level::Error     ? "[error] "
                       : level == Debug::Level::Warning ? "[warning] "
                                                        : "";
  std::string line = std::string(prefix) + message;
  if (s.file) {
    *s.file << line << '\n';
    s.file->flush();
  }
  if (s.console) {
    static const bool tty = isatty(STDERR_FILENO) != 0;
    std::cerr << (tty ? ForTerminal(line) : line) << '\n';
  }
  if (s.sink) s.sink(level, message);
}
}  // namespace

void Debug::Log(const std::string& message) {
  Write(Level::Info, message);
}
void Debug::LogWarning(const std::string& message) {
  Write(Level::Warning, message);
}
void Debug::LogError(const std::string& message) {
  Write(Level::Error, message);
}

void Debug::SetLogFile(const std::string& path) {
  auto& s = State();
  s.file.reset();
  if (path.empty()) return;
  s.file = std::make_unique<std::ofstream>(path, std::ios::app);
  if (!*s.file) {
    s.file.reset();
    Write(Level::Warning, "cannot open the log file " + path);
  }
}
void Debug::SetConsole(bool enabled) {
  State().console = enabled;
}
void Debug::SetSink(Sink sink) {
  State().sink = std::move(sink);
}
int Debug::errorCount() {
  return State().errors;
}
int Debug::warningCount() {
  return State().warnings;
}
void Debug::ResetCounts() {
  State().errors = 0;
  State().warnings = 0;
}

}  // namespace engine
