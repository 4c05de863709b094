#include "engine/core/Debug.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "engine/state/RunState.h"

namespace engine {

namespace {
// C streams rather than iostreams: the game writes nothing else through iostreams, and leaving
// them out keeps their locale machinery out of the web build.
struct CloseFile {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
struct LogState {
  std::unique_ptr<std::FILE, CloseFile> file;
  std::string path;
  long size = 0;  // bytes in the file, as far as this process knows
  long limit = Debug::kLogFileLimit;
  bool console = true;
  Debug::Sink sink;
  int errors = 0;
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
  // The basic terminal colours have no orange, so it shares yellow's code.
  if (color == "orange") return "\033[33m";
  // Any other name, including hex forms such as #ff0000, is shown in white.
  return "\033[37m";
}

bool ColorNameChar(char c) {
  return c == '#' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// "<color=NAME>" (NAME of letters, digits and '#') becomes the terminal's colour code.
std::string ForTerminal(const std::string& line) {
  static constexpr std::string_view kOpen = "<color=";
  std::string out;
  // Input before this index is already handled. For a tag at 0 naming red, the name spans 7 to 9,
  // the closing bracket is at 10 and done becomes 11.
  size_t done = 0;
  for (size_t at = line.find(kOpen); at != std::string::npos; at = line.find(kOpen, at + 1)) {
    size_t end = at + kOpen.size();
    while (end < line.size() && ColorNameChar(line[end])) ++end;
    // An empty or unterminated name is no tag: done stays put, so the text is copied later as
    // written.
    if (end == at + kOpen.size() || end == line.size() || line[end] != '>') continue;
    out.append(line, done, at - done);
    out += Ansi(line.substr(at + kOpen.size(), end - at - kOpen.size()));
    done = end + 1;
    at = end;
  }
  out.append(line, done, std::string::npos);
  size_t p;
  while ((p = out.find("</color>")) != std::string::npos) out.replace(p, 8, "\033[0m");
  return out;
}

// The file in use becomes the previous one ("<path>.prev", replacing the one before) and a new
// file starts, so the log never holds more than twice the limit across runs.
void Roll(LogState& s) {
  s.file.reset();
  std::rename(s.path.c_str(), (s.path + ".prev").c_str());
  s.file.reset(std::fopen(s.path.c_str(), "a"));
  s.size = 0;
}

void Write(Debug::Level level, const std::string& message) {
  auto& s = State();
  if (level == Debug::Level::Error) ++s.errors;
  const char* prefix = level == Debug::Level::Error     ? "[error] "
                       : level == Debug::Level::Warning ? "[warning] "
                                                        : "";
  std::string line = std::string(prefix) + message;
  if (s.file) {
    if (s.size > 0 && s.size + static_cast<long>(line.size()) + 1 > s.limit) Roll(s);
  }
  if (s.file) {
    std::fwrite(line.data(), 1, line.size(), s.file.get());
    std::fputc('\n', s.file.get());
    std::fflush(s.file.get());
    s.size += static_cast<long>(line.size()) + 1;
  }
  if (s.console) {
    static const bool tty = isatty(STDERR_FILENO) != 0;
    const std::string shown = tty ? ForTerminal(line) : line;
    std::fwrite(shown.data(), 1, shown.size(), stderr);
    std::fputc('\n', stderr);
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
  s.path = path;
  s.size = 0;
  if (path.empty()) return;
  s.file.reset(std::fopen(path.c_str(), "a"));
  if (s.file && std::fseek(s.file.get(), 0, SEEK_END) == 0) s.size = std::ftell(s.file.get());
  if (s.file && s.size >= s.limit) Roll(s);
  if (!s.file) {
    Write(Level::Warning, "cannot open the log file " + path);
  }
}
void Debug::SetLogFileLimit(long bytes) {
  State().limit = bytes;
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
void Debug::ResetCounts() {
  State().errors = 0;
}

}  // namespace engine
