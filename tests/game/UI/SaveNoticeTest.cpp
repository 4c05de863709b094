#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Scripts/UI/GlobalUIManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "support/GameFixture.h"

namespace {

// When saving starts failing the interface tells the player for a few seconds, and an
// interface that comes up while it still fails (the next scene's) tells again.
class SaveNoticeTest : public GameFixture {
 protected:
  GlobalUIManager& MakeInterface() {
    return engine.activeScene().CreateObject("GlobalUI").AddComponent<GlobalUIManager>();
  }
  // The data folder becomes a file: no save can be written, whoever runs the test.
  void BreakTheFolder() {
    std::filesystem::remove_all(dataDir);
    std::ofstream(dataDir) << "";
  }
};

TEST_F(SaveNoticeTest, AFailingSaveIsShownAtTheTopForAFewSeconds) {
  GlobalUIManager& ui = MakeInterface();
  engine.RunFor(0.1);
  EXPECT_EQ(ui.notice(), nullptr) << "nothing to tell yet";
  BreakTheFolder();
  SaveLoadManager::SaveGameData();
  ASSERT_NE(ui.notice(), nullptr);
  EXPECT_EQ(ui.notice()->text, "Progress could not be saved");
  EXPECT_TRUE(ui.notice()->gameObject().activeSelf());
  EXPECT_EQ(&ui.notice()->gameObject().transform().parent()->gameObject(), &ui.gameObject());
  engine.RunFor(4.5);
  EXPECT_TRUE(ui.notice()->gameObject().activeSelf());
  engine.RunFor(1.0);
  EXPECT_FALSE(ui.notice()->gameObject().activeSelf());

  GlobalUIManager& next = MakeInterface();
  ASSERT_NE(next.notice(), nullptr) << "the next interface tells again while saving fails";
  EXPECT_EQ(next.notice()->text, "Progress could not be saved");
  std::filesystem::remove(dataDir);
  std::filesystem::create_directories(dataDir);
  SaveLoadManager::SaveGameData();
  EXPECT_FALSE(next.notice()->gameObject().activeSelf()) << "saved again: the notice goes";
}

}  // namespace
