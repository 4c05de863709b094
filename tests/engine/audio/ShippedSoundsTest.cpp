#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/AllModules.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/AssetDatabase.h"

using namespace engine;

namespace {

class ShippedSoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEngineTypes();
    db.AddRoot(HK_CONTENT_DIR);
  }
  const AudioClip& Clip(const std::string& path) { return dynamic_cast<const AudioClip&>(db.Load(path)); }
  AssetDatabase db;
};

}  // namespace

TEST_F(ShippedSoundsTest, EverySoundLoadsAndSoundsBelowFullScale) {
  const auto paths = db.ListAssets("audio", ".json");
  ASSERT_GE(paths.size(), 24u);
  for (const auto& path : paths) {
    const AudioClip& c = Clip(path);
    float peak = 0.0f;
    for (float v : c.samples()) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.1f) << path;
    EXPECT_LT(peak, 1.0f) << path;
    if (c.group == AudioGroup::Music) {
      EXPECT_TRUE(c.loop) << path;
      EXPECT_GT(c.length(), 4.0f) << path;
    } else {
      // An effect: over within a couple of seconds, so the voices free up.
      EXPECT_FALSE(c.loop) << path;
      EXPECT_LT(c.length(), 2.5f) << path;
    }
  }
}

TEST_F(ShippedSoundsTest, TheBossLayerLastsExactlyAsLongAsTheRaidTune) {
  // Kept in step sample for sample: a layer of another length would drift against the tune.
  EXPECT_EQ(Clip("audio/music_boss_layer").samples().size(), Clip("audio/music_raid").samples().size());
}
