// The test program's main. The engine libraries are the ones the game links, so the test
// program chooses at run time what a programmer error does: a failed HK_ASSERT aborts the test
// that tripped it, and an exception the engine's guard catches is thrown on into the test,
// instead of being logged while play goes on. A test that checks the game's behaviour (the
// guard's log line, an assert's log line) says so with the helpers of FaultSwitch.h. Runs made
// in the test program get the bot and the state dump, as the desktop program's do.
#include <gtest/gtest.h>

#include "Runner.h"
#include "StateDump.h"
#include "autoplay/AutoplayBot.h"
#include "engine/core/Assert.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::Faults::SetFatalAsserts(true);
  engine::Faults::SetGuardRethrows(true);
  Runner::SetBotFactory(&MakeAutoplayBot);
  Runner::SetStateDumper(
      [](engine::Engine& e) { return DumpScene(e.activeScene(), e.preciseTime()).dump(1); });
  return RUN_ALL_TESTS();
}
