#pragma once
// The test program makes programmer errors fail the test (see TestMain.cpp). These put the
// game's behaviour back for one scope, for the tests that check it.
#include "engine/core/Assert.h"

/// While it lives, Engine::Guard logs what it catches and play goes on, as in the game.
class GuardLogs {
 public:
  GuardLogs() : _was(engine::Faults::guardRethrows()) { engine::Faults::SetGuardRethrows(false); }
  ~GuardLogs() { engine::Faults::SetGuardRethrows(_was); }
  GuardLogs(const GuardLogs&) = delete;
  GuardLogs& operator=(const GuardLogs&) = delete;

 private:
  bool _was;
};

/// While it lives, a failed HK_ASSERT logs an error and the program goes on, as in a release game.
class AssertsLog {
 public:
  AssertsLog() : _was(engine::Faults::fatalAsserts()) { engine::Faults::SetFatalAsserts(false); }
  ~AssertsLog() { engine::Faults::SetFatalAsserts(_was); }
  AssertsLog(const AssertsLog&) = delete;
  AssertsLog& operator=(const AssertsLog&) = delete;

 private:
  bool _was;
};
