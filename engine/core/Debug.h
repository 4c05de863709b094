#pragma once
#include <functional>
#include <string>

namespace engine {

/// The engine's log. Lines keep their <color=...> markup in the log file; a terminal console
/// shows the colors instead. Errors are counted for the runner's summary.
class Debug {
 public:
  enum class Level { Info, Warning, Error };
  static void Log(const std::string& message);
  static void LogWarning(const std::string& message);
  static void LogError(const std::string& message);

  /// Opens (appending) the log file; lines go to it from now on. Empty path closes it. A file
  /// that reaches the limit is renamed "<path>.prev" (replacing the one before) and a new one
  /// started, at the open and whenever a line would pass the limit.
  static void SetLogFile(const std::string& path);
  /// The size at which the log file rolls over (kLogFileLimit unless a test sets another).
  static void SetLogFileLimit(long bytes);
  static constexpr long kLogFileLimit = 1L << 20;
  /// Whether lines are echoed to stderr (on by default).
  static void SetConsole(bool enabled);
  /// Extra sink, for tests that look at what was logged.
  using Sink = std::function<void(Level, const std::string&)>;
  static void SetSink(Sink sink);
  static int errorCount();
  static void ResetCounts();
};

}  // namespace engine
