// The interface art drawn at build time is where content expects it.
#include <gtest/gtest.h>

#include "engine/AllModules.h"
#include "engine/content/AssetDatabase.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/SpriteSheet.h"

using namespace engine;

namespace {

TEST(GeneratedArtTest, SheetAndResourceIconsLoadAsSprites) {
  RegisterEngineTypes();
  AssetDatabase db;
  db.AddRoot(HK_GENERATED_CONTENT_DIR);
  auto& sheet = dynamic_cast<SpriteSheet&>(db.Load("sprites/SpritesSheet2"));
  // Twenty-four icons, each in a cell of its own.
  EXPECT_EQ(sheet.count(), 24);
  EXPECT_FALSE(db.ResolveFile(sheet.texture).empty()) << sheet.texture;
  EXPECT_EQ(sheet.CellRect(0).size(), Vector2(128.0f, 128.0f));
  // The icons' own sprites cut the sheet's cells, in the sheet's order.
  int index = 0;
  for (const char* icon :
       {"castle",       "wood",          "stone",        "wheat",        "gold",        "crystal",
        "diamond",      "star",          "archer_tower", "ice_tower",    "spikes",      "hammer",
        "flamethrower", "units_tent",    "axe",          "pickaxe",      "sickle",      "pause",
        "fast",         "enemy_footman", "enemy_runner", "enemy_shield", "enemy_brute", "boss"}) {
    auto& s = dynamic_cast<Sprite&>(db.Load(std::string("sprites/icons/") + icon));
    EXPECT_EQ(s.texture, sheet.texture) << icon;
    EXPECT_EQ(s.rect, sheet.CellRect(index++)) << icon;
    EXPECT_FLOAT_EQ(s.aspect(), 1.0f) << icon;
  }
}

}  // namespace
