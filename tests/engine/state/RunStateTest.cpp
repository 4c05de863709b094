/*
 * Checks that state kept for one run does not leak into the next. A table lists pieces of such
 * state, each with a way to dirty it and a check for its clean form. For each piece two runs
 * follow one another: both begin with the clean check, and the first then leaves the piece dirty.
 * A second test works on the slots of RunState directly, counting live objects across resets.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/AllModules.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Registry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/io/Application.h"
#include "engine/io/File.h"
#include "engine/render/Camera.h"
#include "engine/services/Analytics.h"
#include "engine/services/Clock.h"
#include "engine/state/RunState.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/SpriteSheet.h"

using namespace engine;

namespace {

// Reports itself initialized from the start, which is the mark the clean check looks for: a
// service that answers true there is this one, left over from the first run.
class CountingService : public AnalyticsService {
 public:
  void Initialize() override {}
  bool initialized() const override { return true; }
};

// One piece of what a run keeps: how a run leaves it dirty, and what a clean run sees.
struct Piece {
  const char* what;
  // Called at the end of the first run only, so the second has something to be clean of.
  std::function<void(Engine&)> dirty;
  // Called first in both runs. In the first it shows that the check holds before this piece has
  // been dirtied.
  std::function<void(Engine&)> expectClean;
};

// Two runs in a row, each with its own engine made where the other was (so nothing keyed by
// the engine's address can tell them apart) and the one reset between them: each run starts
// clean, however the run before it left the piece.
TEST(RunStateTest, EachRunStartsCleanAfterADirtyOne) {
  AssetDatabase db;  // outlives both runs, as a suite's database may
  const std::string dataPath = ::testing::TempDir() + "hk-runstate";
  const std::string written = ::testing::TempDir() + "hk-runstate-written.txt";
  int heardByOldSink = 0;
  const Piece pieces[] = {
      {"keys and the scripted stick",
       [](Engine&) {
         Input::PressKey(Key::F2);
         Input::SetScriptedAxis({1.0f, 0.0f});
       },
       [](Engine&) {
         EXPECT_FALSE(Input::GetKey(Key::F2));
         EXPECT_EQ(Input::scriptedAxis().x, 0.0f);
       }},
      {"the log's count and sink",
       [&](Engine&) {
         Debug::SetSink([&](Debug::Level, const std::string&) { ++heardByOldSink; });
         Debug::LogError("a fault of the first run");
         // A failed ASSERT returns from this lambda only, and the loop over the pieces goes on.
         ASSERT_EQ(Debug::errorCount(), 1);
         ASSERT_EQ(heardByOldSink, 1);
       },
       [&](Engine&) {
         EXPECT_EQ(Debug::errorCount(), 0);
         // The counter is a local of the test and keeps the hit from the first run, so the check
         // is that it stops growing, not that it is zero.
         const int heard = heardByOldSink;
         Debug::Log("for no sink of an old run");
         EXPECT_EQ(heardByOldSink, heard);
       }},
      {"the application's folder and quit flag",
       [&](Engine&) {
         Application::SetPersistentDataPath(dataPath);
         Application::Quit();
       },
       [&](Engine&) {
         EXPECT_FALSE(Application::quitRequested());
         EXPECT_NE(Application::persistentDataPath(), dataPath);
       }},
      {"the screen size and render scale",
       [](Engine&) {
         Screen::SetSize(640, 480);
         Screen::SetRenderScale(0.5f);
       },
       [](Engine&) {
         EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
         EXPECT_EQ(Screen::height(), Screen::kDefaultHeight);
         EXPECT_EQ(Screen::renderScale(), 1.0f);
       }},
      {"the clock", [](Engine&) { Clock::UseSimulated(Clock::DefaultOrigin()); },
       [](Engine&) { EXPECT_FALSE(Clock::simulated()); }},
      {"the asset database", [&](Engine&) { AssetDatabase::SetCurrent(&db); },
       [](Engine&) { EXPECT_EQ(AssetDatabase::Current(), nullptr); }},
      {"the class registry", [](Engine&) { RegisterEngineTypes(); },
       [](Engine&) { EXPECT_TRUE(Registry::Get().TypeNames().empty()); }},
      {"the analytics service", [](Engine&) { Analytics::SetService(std::make_unique<CountingService>()); },
       [](Engine&) { EXPECT_FALSE(Analytics::service().initialized()); }},
      {"the file replace listener",
       [](Engine&) {
         File::SetReplaceListener([](const std::string&) { FAIL() << "the first run's listener"; });
       },
       [&](Engine&) { File::WriteAllText(written, "x"); }},
      {"sprite sheets reported missing",
       [&](Engine&) {
         AssetDatabase::SetCurrent(&db);
         EXPECT_EQ(SpriteSheet::Find("Missing"), nullptr);
       },
       [&](Engine&) {
         // Both runs use the same database object, so a sheet remembered as reported could be
         // forgotten only through the reset. The missing sheet must therefore warn again in the
         // second run.
         AssetDatabase::SetCurrent(&db);
         int warnings = 0;
         Debug::SetSink(
             [&](Debug::Level level, const std::string&) { warnings += level == Debug::Level::Warning; });
         EXPECT_EQ(SpriteSheet::Find("Missing"), nullptr);
         // The sink refers to the local count and must be gone before this lambda returns.
         Debug::SetSink(nullptr);
         EXPECT_EQ(warnings, 1) << "each run reports a missing sheet once";
       }},
      {"the main camera",
       [](Engine& e) {
         GameObject& go = e.activeScene().CreateObject("Eye");
         go.SetTag("MainCamera");
         Camera& eye = go.AddComponent<Camera>();
         ASSERT_EQ(Camera::main(), &eye);
       },
       [](Engine& e) {
         EXPECT_EQ(Camera::main(), nullptr);
         // An untagged camera becomes the main one when no tagged camera exists, so a leftover
         // "Eye" would show up here as a wrong address.
         Camera& now = e.activeScene().CreateObject("Plain").AddComponent<Camera>();
         EXPECT_EQ(Camera::main(), &now);
       }},
      {"tweens", [](Engine& e) { TweenMoveX(e.activeScene().CreateObject("Crate").transform(), 1, 5); },
       [](Engine&) { EXPECT_EQ(TweenManager::Current().activeCount(), 0u); }},
  };
  // The optional holds the engine in its own storage, so each emplace builds the new engine at the
  // address of the last.
  std::optional<Engine> engine;
  for (const Piece& p : pieces) {
    SCOPED_TRACE(p.what);
    for (int run = 0; run < 2; ++run) {
      // Lives for one pass of the loop. It is made before the engine, and the engine is destroyed
      // before it goes out of scope.
      RunState::Fresh fresh;
      Debug::SetConsole(false);
      engine.emplace();
      p.expectClean(*engine);
      if (run == 0) p.dirty(*engine);
      engine.reset();
    }
  }
  std::filesystem::remove(written);
}

struct Counted {
  // Goes up in the constructor and down in the destructor, so it tells how many slots of this type
  // exist.
  static inline int alive = 0;
  Counted() { ++alive; }
  ~Counted() { --alive; }
};
struct Logs {
  // Dropping this slot uses another one: it must get a working (fresh) slot, not a freed one.
  ~Logs() { Debug::Log("dropped"); }
};

TEST(RunStateTest, ResetDropsEverySlotAndSlotsMayBeUsedWhileDropping) {
  // Clears whatever earlier tests in the same process left behind.
  RunState::Reset();
  RunState::Get<Counted>();
  RunState::Get<Logs>();
  EXPECT_EQ(Counted::alive, 1);
  // Repeated calls for one type must give the same object, not a new one each time.
  EXPECT_EQ(&RunState::Get<Counted>(), &RunState::Get<Counted>());
  Debug::SetConsole(false);
  RunState::Reset();
  EXPECT_EQ(Counted::alive, 0);
  // A slot asked for after a reset is built anew, so the count returns to one.
  RunState::Get<Counted>();
  EXPECT_EQ(Counted::alive, 1);
  RunState::Reset();
  EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
