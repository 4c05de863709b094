/*
 * Checks that enums declared with HK_ENUM, or HK_NESTED_ENUM inside a class, convert to their
 * names and back.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/EnumNames.h"

namespace {

HK_ENUM(Weather,
        Clear,  // comments between the values are not names
        Rain, Snow, )

struct Holder {
  HK_NESTED_ENUM(Phase, Idle, Busy)
};

TEST(EnumNamesTest, TheDefinitionIsTheTableBothWays) {
  EXPECT_EQ(EnumNamesOf(Weather::Clear).names(), (std::vector<std::string>{"Clear", "Rain", "Snow"}));
  EXPECT_EQ(engine::EnumName(Weather::Snow), "Snow");
  // A number outside the list gives an empty name, and names are matched with their case, so
  // "rain" finds nothing.
  EXPECT_EQ(engine::EnumName(static_cast<Weather>(7)), "");
  EXPECT_EQ(engine::EnumFromName<Weather>("Rain"), Weather::Rain);
  EXPECT_EQ(engine::EnumFromName<Weather>("rain"), std::nullopt);
  EXPECT_EQ(engine::EnumName(Holder::Phase::Busy), "Busy");
  EXPECT_EQ(engine::EnumFromName<Holder::Phase>("Idle"), Holder::Phase::Idle);
  EXPECT_EQ(EnumNamesOf(Weather{}).List(), "Clear, Rain, Snow");
}

TEST(EnumNamesTest, AnInitialiserIsRefusedRatherThanMisnamed) {
  // With the initialiser B would be 4, while its place in the list is 1.
  EXPECT_THROW(engine::EnumNameTable("A, B = 4"), std::logic_error);
}

}  // namespace
