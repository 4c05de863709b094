#pragma once
#include <string_view>

/// HK_ASSERT(condition, message): states an invariant that a caller of the engine must keep, so
/// that breaking it is a programmer error, never bad content or input (those get their own
/// messages where they come in). On failure, in a release game, the message is logged as an
/// error with the file and line and the program goes on; in a debug build and in the test
/// programs it is fatal: "file:line: ..." goes to stderr and the process aborts. The expression
/// is the condition's value, so a site can refuse the misuse after logging it:
///   if (!HK_ASSERT(duration >= 0, "negative duration")) duration = 0;
/// `message` (a string literal or a std::string) is only evaluated on failure.
#define HK_ASSERT(condition, message) \
  ((condition) ? true : (::engine::Faults::AssertFailed(#condition, (message), __FILE__, __LINE__), false))

namespace engine {

/// What the program does with programmer errors: a failed HK_ASSERT, and an exception caught by
/// Engine::Guard. One setting for the whole program, chosen by its main before any engine runs
/// (the game keeps playing; a test program wants each fault to fail the test that caused it),
/// so it is not run state: RunState::Reset leaves it alone.
class Faults {
 public:
  /// Whether a failed HK_ASSERT aborts; by default yes in a debug build, no with NDEBUG.
  static bool fatalAsserts();
  /// Makes failed asserts abort (true) or log and go on (false).
  static void SetFatalAsserts(bool fatal);
  /// Whether Engine::Guard rethrows what it catches instead of logging it (off by default).
  static bool guardRethrows();
  /// Makes Engine::Guard rethrow (true) or log and carry on (false).
  static void SetGuardRethrows(bool rethrow);

  /// Reports a failed HK_ASSERT: aborts or logs, as fatalAsserts() says.
  static void AssertFailed(const char* condition, std::string_view message, const char* file, int line);
};

}  // namespace engine
