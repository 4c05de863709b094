#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/AllModules.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Registry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/io/Application.h"
#include "engine/services/Analytics.h"
#include "engine/services/Clock.h"
#include "engine/state/RunState.h"
#include "engine/ui/Screen.h"

using namespace engine;

namespace {

class CountingService : public AnalyticsService {
 public:
  void Initialize() override {}
  bool initialized() const override { return true; }
};

// Everything a run keeps outside the engine, left dirty by one run, is clean for the next one
// after the one reset, without a word about each piece.
TEST(RunStateTest, AFreshRunStartsCleanAfterADirtyOne) {
  AssetDatabase db;
  {
    RunState::Fresh dirty;
    Engine engine;
    Input::PressKey(Key::F2);
    Input::SetScriptedAxis({1.0f, 0.0f});
    Debug::SetConsole(false);
    int sunk = 0;
    Debug::SetSink([&sunk](Debug::Level, const std::string&) { ++sunk; });
    Debug::LogError("a fault of the first run");
    ASSERT_EQ(Debug::errorCount(), 1);
    Application::SetPersistentDataPath(::testing::TempDir() + "hk-runstate");
    Application::Quit();
    Screen::SetSize(640, 480);
    Clock::UseSimulated(Clock::DefaultOrigin());
    AssetDatabase::SetCurrent(&db);
    RegisterEngineTypes();
    Analytics::SetService(std::make_unique<CountingService>());
    ASSERT_EQ(sunk, 1);
  }
  RunState::Fresh fresh;
  Engine engine;
  EXPECT_FALSE(Input::GetKey(Key::F2));
  EXPECT_EQ(Input::scriptedAxis().x, 0.0f);
  EXPECT_EQ(Debug::errorCount(), 0);
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_NE(Application::persistentDataPath(), ::testing::TempDir() + "hk-runstate");
  EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
  EXPECT_EQ(Screen::height(), Screen::kDefaultHeight);
  EXPECT_FALSE(Clock::simulated());
  EXPECT_EQ(AssetDatabase::Current(), nullptr);
  EXPECT_TRUE(Registry::Get().TypeNames().empty());
  EXPECT_FALSE(Analytics::service().initialized());
}

struct Counted {
  static inline int alive = 0;
  Counted() { ++alive; }
  ~Counted() { --alive; }
};
struct Logs {
  // Dropping this slot uses another one: it must get a working (fresh) slot, not a freed one.
  ~Logs() { Debug::Log("dropped"); }
};

TEST(RunStateTest, ResetDropsEverySlotAndSlotsMayBeUsedWhileDropping) {
  RunState::Reset();
  RunState::Get<Counted>();
  RunState::Get<Logs>();
  EXPECT_EQ(Counted::alive, 1);
  EXPECT_EQ(&RunState::Get<Counted>(), &RunState::Get<Counted>());
  Debug::SetConsole(false);
  RunState::Reset();
  EXPECT_EQ(Counted::alive, 0);
  RunState::Get<Counted>();
  EXPECT_EQ(Counted::alive, 1);
  RunState::Reset();
  EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
