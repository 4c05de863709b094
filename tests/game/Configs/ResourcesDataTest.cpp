/*
 * Looks resources up by type in a small hand-made table, covering a repeated type, an absent one
 * and an empty table.
 */
#include <gtest/gtest.h>

#include "Scripts/Configs/ResourcesData.h"

namespace {

TEST(ResourcesDataTest, GetResourceDataByTypeTakesTheFirstMatchInListOrder) {
  ResourcesData table;
  // Stone is listed twice, so 7 or 9 tells which row came back.
  table.resourcesData = {
      {ResourceType::Stone, {}, 7}, {ResourceType::Wood, {}, 1}, {ResourceType::Stone, {}, 9}};
  auto stone = table.GetResourceDataByType(ResourceType::Stone);
  ASSERT_TRUE(stone.has_value());
  EXPECT_EQ(stone->resourceNumberInGameData, 7);
  EXPECT_FALSE(table.GetResourceDataByType(ResourceType::Gold).has_value());
  EXPECT_FALSE(ResourcesData{}.GetResourceDataByType(ResourceType::Wood).has_value());
}

}  // namespace
