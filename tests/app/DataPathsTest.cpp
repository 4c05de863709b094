// Where the runner looks for its data, from the folder the program lives in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "DataPaths.h"

namespace fs = std::filesystem;

namespace {

class DataPathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("hk-data-paths-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "bin");
  }
  void TearDown() override { fs::remove_all(root); }
  // A data folder at root/<where>; a content folder without its build list when whole is false.
  void Lay(const fs::path& where, bool whole = true) {
    const fs::path content = root / where / DataPaths::kSubdir / "content";
    fs::create_directories(content);
    if (whole) std::ofstream(content / "build.json") << "{}";
  }
  fs::path root;
};

TEST_F(DataPathsTest, TheInstalledLayoutComesFirstThenTheBuildTrees) {
  struct Case {
    const char* name;
    bool installed;     // root/share/harvest-keep, beside root/bin
    bool buildTree;     // root/bin/share/harvest-keep
    bool wholeOnly;     // false: the folders hold content/ but no build list
    const char* found;  // below root, "" for nothing
  } cases[] = {
      {"installed", true, false, true, "share/harvest-keep"},
      {"build tree", false, true, true, "bin/share/harvest-keep"},
      {"both", true, true, true, "share/harvest-keep"},
      {"neither", false, false, true, ""},
      {"content without a build list", true, true, false, ""},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.installed) Lay("", c.wholeOnly);
    if (c.buildTree) Lay("bin", c.wholeOnly);
    const std::optional<DataPaths> found = DataPaths::Find(root / "bin");
    if (!*c.found) {
      EXPECT_FALSE(found) << c.name << ": " << found->content;
      continue;
    }
    ASSERT_TRUE(found) << c.name;
    const fs::path data = root / c.found;
    EXPECT_EQ(found->content, (data / "content").string()) << c.name;
    EXPECT_EQ(found->generated, (data / "generated").string()) << c.name;
    EXPECT_EQ(found->reportScript, (data / "tools" / "balance_report.py").string()) << c.name;
  }
}

TEST_F(DataPathsTest, NoProgramFolderFindsNothingEvenBesideTheWorkingFolder) {
  Lay("");
  const fs::path was = fs::current_path();
  fs::current_path(root);
  EXPECT_FALSE(DataPaths::Find(""));
  fs::current_path(was);
}

}  // namespace
