/*
 * Walks a tagged body into the castle, tools place and academy and checks that each moves it to
 * its spot, opens its screen and holds the player's controls until the screen closes. The fixture
 * builds the screens first and then the three places, giving the tools place and academy an
 * unlocking zone that switches them on. Their opening levels come from one shared config and reach
 * the zones at Start, so a test sets them before it. Entering needs an active place, so a test
 * that walks into those two raises their unlock events first.
 */
#include <functional>

#include "Scripts/Configs/GlobalProgressionConfig.h"
#include "Scripts/Gameplay/Resources/UnlockingZone.h"
#include "Scripts/Lobby/BattleAcademy.h"
#include "Scripts/Lobby/CastleLobby.h"
#include "Scripts/Lobby/ToolsUpgradePlace.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/Lobby/LobbyScreensFixture.h"

namespace {

using engine::Vector3;

/// The castle, the tools place and the academy side by side, each with a trigger volume and a
/// player spot, their screens, and a body that walks in.
class LobbyPlacesTest : public LobbyScreensFixture {
 protected:
  void SetUp() override {
    LobbyScreensFixture::SetUp();
    // The fixture owns the config and the places merely point at it, so it has to exist before
    // they are built.
    progression = std::make_unique<GlobalProgressionConfig>();
    BuildCastle();
    BuildCastleScreen();
    BuildToolsScreen();
    BuildAcademyScreen({{"ARCHER TOWER", 1, 0}});

    // The places stand 20 apart, far more than the 4-wide triggers, so the body can be inside one
    // at a time.
    castleLobby = &Place<CastleLobby>("CastleLobby", {0.0f, 0.0f, 0.0f});
    toolsPlace = &Place<ToolsUpgradePlace>("ToolsPlace", {20.0f, 0.0f, 0.0f});
    academy = &Place<BattleAcademy>("Academy", {40.0f, 0.0f, 0.0f});
    toolsZone = &Zone(*toolsPlace);
    academyZone = &Zone(*academy);

    auto& bodyGo = Create("Body");
    bodyGo.SetTag("Player");
    // Starts well outside the triggers, which reach 2 units from each place's centre, so nothing
    // opens before a test moves the body.
    bodyGo.transform().SetPosition({0.0f, 1.5f, -30.0f});
    bodyGo.AddComponent<engine::SphereCollider>();
    body = &bodyGo.transform();
  }

  /// A place at `at` with a 4 x 4 x 4 trigger and its player spot 1 forward and 1 to the right.
  template <class T>
  T& Place(const std::string& name, Vector3 at) {
    auto& go = Create(name);
    go.transform().SetPosition(at);
    auto& trigger = go.AddComponent<engine::BoxCollider>();
    trigger.SetIsTrigger(true);
    trigger.SetSize(Vector3{4.0f});
    auto& place = go.AddComponent<T>();
    auto& spot = Create("PlayerSpot", &go);
    // Set as a world position after parenting, so the spot lands 1 unit off in x and z wherever
    // the place stands.
    spot.transform().SetPosition(at + Vector3{1.0f, 0.0f, 1.0f});
    place._posForPlayer.Reset(&spot.transform());
    // The castle takes no progression config. The compile-time test drops this statement for it,
    // where an ordinary if would not compile.
    if constexpr (!std::is_same_v<T, CastleLobby>) place._globalProgressionConfig.Reset(progression.get());
    return place;
  }
  /// The place's zone, a sibling of the place (the place hides itself until the zone opens).
  template <class T>
  UnlockingZone& Zone(T& place) {
    auto& zone = Create(place.gameObject().name() + "Zone").template AddComponent<UnlockingZone>();
    // The listener is what makes a place appear in these tests. It holds the place by reference,
    // so the place has to outlive the event.
    zone.unlockEvent.AddListener([&place] { place.gameObject().SetActive(true); });
    place._unlockingZone.Reset(&zone);
    return zone;
  }
  void WalkTo(Vector3 p) {
    body->SetPosition(p);
    engine.Frame();
  }

  std::unique_ptr<GlobalProgressionConfig> progression;
  CastleLobby* castleLobby = nullptr;
  ToolsUpgradePlace* toolsPlace = nullptr;
  BattleAcademy* academy = nullptr;
  UnlockingZone* toolsZone = nullptr;
  UnlockingZone* academyZone = nullptr;
  engine::Transform* body = nullptr;
};

TEST_F(LobbyPlacesTest, PlacesWaitBehindLevelZones) {
  // The two levels differ so that a zone given the other place's level would be noticed.
  progression->castleLevelToOpenToolsUpgrade = 3;
  progression->castleLevelToOpenBattleAcademy = 2;
  Start();
  EXPECT_FALSE(toolsPlace->gameObject().activeSelf());
  EXPECT_FALSE(academy->gameObject().activeSelf());
  EXPECT_EQ(toolsZone->unlockLevel, 3);
  EXPECT_EQ(academyZone->unlockLevel, 2);
  EXPECT_EQ(toolsZone->resourcesToUnlock, 999);
  EXPECT_EQ(academyZone->resourcesToUnlock, 999);
  EXPECT_TRUE(castleLobby->gameObject().activeSelf());

  // Raising the event directly replaces meeting the zone's demands. The tools place must stay
  // hidden, since its zone has a listener of its own.
  academyZone->unlockEvent.Invoke();
  EXPECT_TRUE(academy->gameObject().activeSelf());
  EXPECT_FALSE(toolsPlace->gameObject().activeSelf());
}

TEST_F(LobbyPlacesTest, WalkingInPutsTheBodyOnTheSpotAndOpensTheScreen) {
  Start();
  // Both places hide themselves at Start, and their triggers can't respond until the zones bring
  // them back.
  toolsZone->unlockEvent.Invoke();
  academyZone->unlockEvent.Invoke();
  // The expected spot takes x and z from the place but height from the body: entering at (20.5,
  // 1.5, -0.5) ends at (21, 1.5, 1), although the spot itself lies at height 0.
  struct Case {
    Vector3 inside, spot;
    engine::Component* screen;
    std::function<void()> close;
  } cases[] = {
      {{0.5f, 1.5f, -0.5f}, {1.0f, 1.5f, 1.0f}, castleScreen, [this] { castleScreen->Disable(); }},
      {{20.5f, 1.5f, -0.5f}, {21.0f, 1.5f, 1.0f}, toolsScreen, [this] { toolsScreen->Disable(); }},
      {{40.5f, 1.5f, -0.5f}, {41.0f, 1.5f, 1.0f}, academyScreen, [this] { academyScreen->Disable(); }},
  };
  for (auto& c : cases) {
    const std::string name = c.screen->gameObject().name();
    EXPECT_FALSE(c.screen->gameObject().activeSelf()) << name;
    WalkTo(c.inside);
    EXPECT_EQ(body->position(), c.spot) << name;
    EXPECT_TRUE(c.screen->gameObject().activeSelf()) << name;
    // While a screen is open the character can't move and the joystick is hidden. Closing has to
    // undo both, or the player would be stuck in the lobby.
    EXPECT_FALSE(character->canMove) << name;
    EXPECT_FALSE(joystick->gameObject().activeSelf()) << name;
    c.close();
    EXPECT_FALSE(c.screen->gameObject().activeSelf()) << name;
    EXPECT_TRUE(character->canMove) << name;
    EXPECT_TRUE(joystick->gameObject().activeSelf()) << name;
    // Leaves the trigger before the next place is tried, so each case begins from outside with no
    // screen open.
    WalkTo({0.0f, 1.5f, -30.0f});
  }
  // The screens were filled as they opened.
  EXPECT_EQ(castleScreen->_levelText->text, "LEVEL 1");
  EXPECT_EQ(toolsScreen->_toolName->text, "AXE");
  EXPECT_EQ(academyScreen->_buildingName->text, "ARCHER TOWER");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LobbyPlacesTest, OnlyThePlayerOpensTheScreen) {
  Start();
  // The tag is removed after Start, and the body then enters the same spot that opens the castle
  // screen in the test above. Its unchanged position shows that the move to the player spot is
  // skipped as well.
  body->gameObject().SetTag("Untagged");
  WalkTo({0.5f, 1.5f, -0.5f});
  EXPECT_FALSE(castleScreen->gameObject().activeSelf());
  EXPECT_EQ(body->position(), (Vector3{0.5f, 1.5f, -0.5f}));
}

}  // namespace
