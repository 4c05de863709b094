/*
 * Gives game tests a clean world: an engine, a save record, a data folder, and lists that collect
 * log lines and analytics events. SetUp registers the types and redirects the global services to
 * the fixture, and TearDown detaches the log sink, drops the record and deletes the folder. A
 * derived fixture calls SetUp first and TearDown last.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/GameTypes.h"
#include "Scripts/Managers/SaveLoadManager.h"
#include "engine/AllModules.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/io/Application.h"
#include "engine/services/Analytics.h"
#include "engine/state/RunState.h"

/// Records analytics events instead of writing them.
class RecordingEvents : public engine::EventAnalyticsService {
 public:
  struct Entry {
    std::string name, params;
  };
  // Not owned: the list belongs to the creator and must outlive the use of this service.
  std::vector<Entry>* out;
  explicit RecordingEvents(std::vector<Entry>* o) : out(o) {}
  void ReportEvent(const std::string& name, const std::string& params) override {
    out->push_back({name, params});
  }
};

/// A fresh run and engine, registered types, a private data folder, a fresh record, recorded
/// analytics and captured log lines.
class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    // Process id and test name keep tests that run side by side out of each other's folders.
    dataDir = std::filesystem::temp_directory_path() /
              ("hk-test-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir);
    engine::Application::SetPersistentDataPath(dataDir.string());
    engine::Debug::SetConsole(false);
    engine::Debug::SetSink([this](engine::Debug::Level l, const std::string& m) {
      logs.push_back(m);
      // Errors land in both lists, so a test can require an empty error list without searching the
      // log.
      if (l == engine::Debug::Level::Error) errors.push_back(m);
    });
    engine::Analytics::SetEvents(std::make_unique<RecordingEvents>(&events));
    SaveLoadManager::SetRecord(std::make_unique<GameData>());
  }
  void TearDown() override {
    engine::Debug::SetSink(nullptr);
    SaveLoadManager::SetRecord(nullptr);
    std::filesystem::remove_all(dataDir);
  }
  std::string SavePath() const { return (dataDir / "GameData.json").string(); }
  // Compares whole lines, so part of a message does not match.
  bool Logged(const std::string& line) const {
    for (auto& l : logs)
      if (l == line) return true;
    return false;
  }

  std::filesystem::path dataDir;
  std::vector<std::string> logs, errors;
  std::vector<RecordingEvents::Entry> events;
  engine::RunState::Fresh fresh;  // before the engine, so the reset follows its teardown
  engine::Engine engine{1.0f / 60.0f, 7};
};
