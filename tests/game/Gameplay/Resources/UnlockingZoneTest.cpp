/*
 * Takes unlocking zones through arming, payment, opening and storing in the saved record. A test
 * builds the world, adds a zone, begins the scene and then calls Init with a level and a price;
 * walking the character onto the zone drives the rest. Resource zones count a price down to 0,
 * while Level zones wait for the castle and keep a mark instead. The record holds two parallel
 * lists, positions and progresses, and a zone finds its entry by position, so tests that prepare a
 * record fill both lists before the zone is armed.
 */
#include <optional>

#include "engine/core/Time.h"
#include "game/Lobby/LobbyWorld.h"

namespace {

using engine::Vector3;

const Vector3 kUnlockingAway{0.0f, 0.0f, -40.0f};
const Vector3 kUnlockingZoneAt{10.0f, 0.0f, 0.0f};
const char* const kLevelTwoCaption = "<size=120%><sprite=\"SpritesSheet2\" index=0></size> 2";

class UnlockingZoneTest : public LobbyWorld {
 protected:
  // Fetched anew on each call, because some tests replace the record halfway and a kept reference
  // would still point at the old one.
  GameData& Record() { return SaveLoadManager::Record(); }
  /// The line the zone's caption carries while it shows a shortfall.
  static std::string Shortfall(int missing) {
    // Starts with a line break because it is appended to the remaining count, which stays on the
    // first line of the caption.
    return "\n<size=70%><color=#FF4A3D>-" + std::to_string(missing) + "</color></size>";
  }
  /// Runs frames until the opening effect appears (at most `limit` seconds); the time it took.
  double WaitForFx(double limit) {
    // If the effect never comes, the loop ends at the limit and returns at least that much, so the
    // caller's time check fails instead of hanging.
    const double from = engine::Time::time();
    while (Count("UnlockFx") == 0 && engine::Time::time() - from < limit) engine.Frame();
    return engine::Time::time() - from;
  }
};

TEST_F(UnlockingZoneTest, LevelZoneWaitsForTheCastleLevelThenOpensWithTheEffectAndIsStored) {
  Build();
  Zone z = AddZone(UnlockType::Level, kUnlockingZoneAt);
  Begin();
  // The zone asks for castle level 2. The 999 is stored as its progress although a Level zone
  // takes no payment, and it stays there until the opened mark replaces it.
  z.zone->Init(2, 999);
  EXPECT_EQ(z.text->text, kLevelTwoCaption);
  EXPECT_EQ(z.icon->sprite.get(), castleSprite.get());
  EXPECT_TRUE(z.icon->gameObject().activeSelf());
  EXPECT_FALSE(z.arrow->activeSelf());
  EXPECT_FLOAT_EQ(z.arc(), 360.0f);
  ASSERT_EQ(Record().unlockingZonesPositions, std::vector<Vector3>{kUnlockingZoneAt});
  EXPECT_EQ(Record().unlockingZonesProgresses, std::vector<int>{999});

  WalkTo(kUnlockingZoneAt);
  engine.RunFor(1.0);
  EXPECT_EQ(*z.opened, 0) << "below its level the zone ignores the character";
  EXPECT_TRUE(z.zone->gameObject().activeSelf());
  WalkTo(kUnlockingAway);

  // The castle goes from level 1 to 2, which meets the zone's level. The caption changes at once,
  // but the zone still waits for the character to walk on.
  gm->CastleLevelUp();
  EXPECT_FALSE(z.icon->gameObject().activeSelf());
  EXPECT_TRUE(z.arrow->activeSelf());
  EXPECT_EQ(z.text->text, "OPEN");
  EXPECT_EQ(z.text->transform().localPosition(), Vector3{0.0f});

  WalkTo(kUnlockingZoneAt);
  // For a Level zone -10 is the stored mark of an opened zone, and the next test feeds the same
  // value back in.
  EXPECT_EQ(Record().unlockingZonesProgresses, std::vector<int>{-10}) << "stored on entry";
  ASSERT_EQ(Count("UnlockFx"), 1);
  auto* fx = scene->Find("UnlockFx");
  EXPECT_EQ(fx->transform().position(), kUnlockingZoneAt + Vector3(0.0f, 2.0f, 0.0f));
  EXPECT_NEAR(fx->transform().eulerAngles().y, 90.0f, 1e-3f) << "the template's own rotation";
  // Storing and the effect come on entry, the opened event one frame later. A save taken between
  // the two already has the zone as open.
  EXPECT_EQ(*z.opened, 0);
  engine.Frame();
  EXPECT_EQ(*z.opened, 1);
  EXPECT_FALSE(z.zone->gameObject().activeSelf());
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(UnlockingZoneTest, ZonesFoundOpenAtInitOpenSilentlyInTheNextFrame) {
  struct Case {
    const char* what;
    const char* scene;
    UnlockType type;
    // Empty means that nothing is stored beforehand, as for the raid zone, whose price of 0 alone
    // makes it open.
    std::optional<int> stored;
    int price;
  } cases[] = {
      {"lobby Level zone opened on an earlier visit", "Lobby", UnlockType::Level, -10, 999},
      {"lobby Resource zone paid on an earlier visit", "Lobby", UnlockType::Resource, 0, 10},
      {"raid zone armed with price 0", "Level 1", UnlockType::Resource, std::nullopt, 0},
  };
  for (auto& c : cases) {
    SaveLoadManager::SetRecord(std::make_unique<GameData>());
    if (c.stored) {
      // The position must equal the zone's own, since that is how the zone recognises its entry.
      Record().unlockingZonesPositions = {kUnlockingZoneAt};
      Record().unlockingZonesProgresses = {*c.stored};
    }
    Build(c.scene);
    Zone z = AddZone(c.type, kUnlockingZoneAt);
    Begin();
    z.zone->Init(1, c.price);
    EXPECT_FALSE(z.zone->isFirstTimeUnlock()) << c.what;
    EXPECT_EQ(*z.opened, 0) << c.what;
    engine.Frame();
    EXPECT_EQ(*z.opened, 1) << c.what;
    EXPECT_FALSE(z.zone->gameObject().activeSelf()) << c.what;
    // The extra second would reveal a late effect or a second opened event.
    engine.RunFor(1.0);
    EXPECT_EQ(Count("UnlockFx"), 0) << c.what << ": no effect";
    EXPECT_EQ(*z.opened, 1) << c.what;
  }
}

TEST_F(UnlockingZoneTest, PaymentsCountDownTheTextAndTheRing) {
  Build();
  Zone z = AddZone(UnlockType::Resource, kUnlockingZoneAt, ResourceType::Crystal);
  Begin();
  z.zone->Init(0, 10);
  EXPECT_EQ(z.icon->sprite.get(), resourceSprites[ResourceType::Crystal].get());
  EXPECT_EQ(z.text->text, "10");
  EXPECT_FLOAT_EQ(z.arc(), 360.0f);
  EXPECT_EQ(z.receiver->resourceType(), ResourceType::Crystal);
  EXPECT_EQ(z.receiver->resourcesToReceive(), 1);

  Carry(ResourceType::Crystal, 4);
  WalkTo(kUnlockingZoneAt);
  // Four portions of one crystal, 0.1 s apart, are done well within the second, and the run then
  // ends for lack of crystals.
  engine.RunFor(1.0);
  EXPECT_EQ(Carried(ResourceType::Crystal), 0);
  EXPECT_EQ(z.zone->resourcesToUnlock, 6);
  EXPECT_EQ(z.text->text, "6" + Shortfall(6)) << "arrived with 4 of 10";
  // The ring shows the unpaid share of the full price: 6 of 10 is 0.6 * 360 = 216 degrees.
  EXPECT_FLOAT_EQ(z.arc(), 216.0f);
  EXPECT_EQ(Record().unlockingZonesProgresses, std::vector<int>{6});
  EXPECT_TRUE(z.zone->gameObject().activeSelf());
  EXPECT_EQ(*z.opened, 0);
}

// Walking onto a zone with less than it still needs says how much is missing, for a moment;
// enough, or a Level zone, says nothing.
TEST_F(UnlockingZoneTest, ArrivingShortShowsWhatIsMissingUnderTheCount) {
  struct Case {
    int carried;
    int missing;
  } cases[] = {{0, 10}, {3, 7}, {10, 0}, {12, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.carried);
    Build();
    Zone z = AddZone(UnlockType::Resource, kUnlockingZoneAt, ResourceType::Stone);
    Zone level = AddZone(UnlockType::Level, kUnlockingZoneAt + Vector3{0, 0, 1});
    Begin();
    z.zone->Init(0, 10);
    // Level 5 is above the castle's level, so this zone is closed when the character arrives and
    // must still show no shortfall.
    level.zone->Init(5, 0);
    const std::string levelCaption = level.text->text;
    Carry(ResourceType::Stone, c.carried);
    WalkTo(kUnlockingZoneAt);
    EXPECT_EQ(z.zone->shortfall(), c.missing);
    EXPECT_EQ(level.zone->shortfall(), 0);
    EXPECT_EQ(level.text->text, levelCaption);
    if (c.missing > 0) {
      // One unit is paid on arrival, while the shortfall is the amount missing at entry. With 3 of
      // 10 carried, the caption reads 9 above a shortfall of 7; with nothing carried it reads 10
      // above 10.
      EXPECT_EQ(z.text->text, std::to_string(10 - (c.carried > 0 ? 1 : 0)) + Shortfall(c.missing))
          << "the count goes on counting under the shortfall";
      engine.RunFor(UnlockingZone::kShortfallTime + 0.1);
      EXPECT_EQ(z.zone->shortfall(), 0);
      EXPECT_EQ(z.text->text, std::to_string(10 - c.carried)) << "and alone once it has been read";
    }
    WalkTo(kUnlockingAway);
    engine.RunFor(1.0);
  }
}

TEST_F(UnlockingZoneTest, StoredRemainderIsShownAndTheLastUnitOpensAfterTheItemsLand) {
  // The zone's entry is second on purpose: a zone that assumed index 0 would read 7 and later
  // overwrite its neighbour's progress.
  Record().unlockingZonesPositions = {{-5.0f, 0.0f, 0.0f}, kUnlockingZoneAt};
  Record().unlockingZonesProgresses = {7, 3};
  Build();
  Zone z = AddZone(UnlockType::Resource, kUnlockingZoneAt, ResourceType::Wood);
  Begin();
  z.zone->Init(0, 10);
  EXPECT_EQ(z.zone->indexInGameData(), 1);
  EXPECT_EQ(z.text->text, "3");
  // The ring is measured against the price of 10 and not the stored remainder, so 3 left gives 108
  // degrees and not a full circle.
  EXPECT_FLOAT_EQ(z.arc(), 3.0f * 360.0f / 10.0f);

  Carry(ResourceType::Wood, 5);
  WalkTo(kUnlockingZoneAt);
  // Three portions at 0, 0.1 and 0.2 s; the third's interval ends at 0.3 s, then 0.4 s for the
  // items to land before the effect.
  const double took = WaitForFx(2.0);
  // The 0.1 s waits and the landing wait all end on frame boundaries, hence the two frames of
  // tolerance.
  EXPECT_NEAR(took, 0.7, 2.0 / 60.0);
  EXPECT_EQ(Carried(ResourceType::Wood), 2) << "the receiver stops at the last unit";
  // The neighbour's 7 must come through untouched.
  EXPECT_EQ(Record().unlockingZonesProgresses, (std::vector<int>{7, 0}));
  EXPECT_EQ(z.text->text, "0");
  engine.Frame();
  EXPECT_EQ(*z.opened, 1);
  EXPECT_FALSE(z.zone->gameObject().activeSelf());
}

TEST_F(UnlockingZoneTest, AFullyPaidZoneTakesNothingMoreAndOpensEvenWhenLeftEarly) {
  // Each case pays the last of 3 units, then walks out and back in at a moment of the closing
  // steps; the zone must open once, keep the spare wood with the character and store 0.
  struct Case {
    const char* what;
    double outAfter;  // seconds after the first portion
    double backAfter;
  } cases[] = {
      {"out and in during the opening wait", 0.35, 0.05},
      {"out during the last interval, back at once", 0.22, 0.02},
      {"out during the last interval, back after the opening", 0.22, 1.5},
  };
  for (auto& c : cases) {
    // Each case needs a fresh record, because the 0 stored by the one before would make the zone
    // open silently at Init.
    SaveLoadManager::SetRecord(std::make_unique<GameData>());
    Build();
    Zone z = AddZone(UnlockType::Resource, kUnlockingZoneAt, ResourceType::Wood);
    Begin();
    z.zone->Init(0, 3);
    Carry(ResourceType::Wood, 6);
    WalkTo(kUnlockingZoneAt);
    engine.RunFor(c.outAfter);
    WalkTo(kUnlockingAway);
    engine.RunFor(c.backAfter);
    WalkTo(kUnlockingZoneAt);
    engine.RunFor(1.5);
    // Of the 6 wood, 3 pay the price and the other 3 must stay, however often the character comes
    // back.
    EXPECT_EQ(Carried(ResourceType::Wood), 3) << c.what;
    EXPECT_EQ(Record().unlockingZonesProgresses, std::vector<int>{0}) << c.what;
    EXPECT_EQ(*z.opened, 1) << c.what;
    EXPECT_EQ(Count("UnlockFx"), 1) << c.what;
    EXPECT_FALSE(z.zone->gameObject().activeSelf()) << c.what;
    WalkTo(kUnlockingAway);
  }
}

TEST_F(UnlockingZoneTest, AnOverpaidStoredRemainderCountsAsOpen) {
  // Saves written before full zones stopped taking payments can hold -1.
  Record().unlockingZonesPositions = {kUnlockingZoneAt};
  Record().unlockingZonesProgresses = {-1};
  Build();
  Zone z = AddZone(UnlockType::Resource, kUnlockingZoneAt, ResourceType::Stone);
  Begin();
  // The price of 10 passed here must not override the stored value, which is below zero and so
  // leaves nothing to pay.
  z.zone->Init(0, 10);
  engine.Frame();
  EXPECT_EQ(*z.opened, 1);
  EXPECT_FALSE(z.zone->gameObject().activeSelf());
}

TEST_F(UnlockingZoneTest, OutsideTheLobbyNothingIsSavedAndARearmedZoneOpensAgain) {
  Build("Level 1");
  Zone z = AddZone(UnlockType::Resource, kUnlockingZoneAt, ResourceType::Stone);
  Begin();
  for (int round = 1; round <= 2; ++round) {
    // Opening switches the zone's object off, so it has to be active again before Init can arm it
    // for another round.
    z.zone->gameObject().SetActive(true);
    z.zone->Init(0, 3);
    EXPECT_EQ(z.text->text, "3") << round;
    EXPECT_FLOAT_EQ(z.arc(), 360.0f) << round;
    Carry(ResourceType::Stone, 3);
    WalkTo(kUnlockingZoneAt);
    engine.RunFor(1.5);
    EXPECT_EQ(*z.opened, round);
    // The counts add up over the rounds: neither the opened counter nor the effects of the first
    // round are cleared.
    EXPECT_EQ(Count("UnlockFx"), round) << "every opening shows the effect";
    EXPECT_FALSE(z.zone->gameObject().activeSelf());
    WalkTo(kUnlockingAway);
  }
  EXPECT_TRUE(Record().unlockingZonesPositions.empty());
  EXPECT_TRUE(Record().unlockingZonesProgresses.empty());
}

TEST_F(UnlockingZoneTest, AZoneThatStoppedSavingNeverSavesAgain) {
  // A lobby-authored zone first armed in a level keeps its hands off the record for good.
  Build("Level 1");
  Zone z = AddZone(UnlockType::Level, kUnlockingZoneAt);
  Begin();
  // Level 1 is what the castle already has, so the zone can open on the first visit, and it does
  // so without a record entry.
  z.zone->Init(1, 999);
  EXPECT_FALSE(z.zone->_saveProgress);
  WalkTo(kUnlockingZoneAt);
  engine.Frame();
  EXPECT_EQ(*z.opened, 1);
  EXPECT_EQ(z.zone->resourcesToUnlock, 999) << "the opened mark is only for zones that save";
  EXPECT_TRUE(Record().unlockingZonesPositions.empty());
}

TEST_F(UnlockingZoneTest, ResourceWithoutAPictureLeavesTheIconEmpty) {
  Build();
  Zone z = AddZone(UnlockType::Resource, kUnlockingZoneAt, ResourceType::Wheat);
  // Puts a picture in first, so that the null checked below shows that Init clears the icon and
  // does not merely leave it alone.
  z.icon->sprite.Reset(castleSprite.get());
  Begin();
  z.zone->Init(0, 4);
  EXPECT_EQ(z.icon->sprite.get(), nullptr);
  EXPECT_EQ(z.text->text, "4");
}

}  // namespace
