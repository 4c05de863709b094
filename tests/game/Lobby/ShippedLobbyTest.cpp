// The shipped lobby scene, loaded from the content folder and played in code: what the player
// sees of the authored zones, flights and displays.
#include <algorithm>
#include <set>
#include <stdexcept>

#include "Scripts/GameManager.h"
#include "Scripts/Gameplay/Character/Character.h"
#include "Scripts/Gameplay/Character/CharacterResourcesManager.h"
#include "Scripts/Gameplay/Resources/CrystalsPointLobby.h"
#include "Scripts/Gameplay/Resources/CrystalsToDiamondsChanger.h"
#include "Scripts/Gameplay/Resources/ResourcePoint.h"
#include "Scripts/Gameplay/Resources/UnlockingZone.h"
#include "Scripts/Lobby/Castle.h"
#include "Scripts/Lobby/LobbyManager.h"
#include "Scripts/Lobby/LobbyUIManager.h"
#include "Scripts/Lobby/UpgradeButton.h"
#include "Scripts/UI/CarriedResourceView.h"
#include "Scripts/UI/GlobalUIManager.h"
#include "Scripts/UI/UiBurst.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Template.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/GameFixture.h"

namespace {

using engine::Vector3;

// Runs the real lobby content under the game fixture. SetUp prepares the content database, the
// scene loader and a record of a later visit; a test may then change the record, and only
// afterwards calls Load(), so that the scene starts from those values. Find and Get throw when a
// name or component is missing, which fails the test with a message instead of following a null
// pointer.
class ShippedLobbyTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    db.AddRoot(std::string(HK_TEST_DATA_DIR) + "/../../content");
    db.AddRoot(HK_GENERATED_CONTENT_DIR);
    engine::AssetDatabase::SetCurrent(&db);
    // Only "Lobby" is built from content. Another scene name gets an empty scene, so a test that
    // leaves the lobby does not depend on level content.
    engine.SetSceneLoader([this](const std::string& name) -> std::unique_ptr<engine::Scene> {
      if (name == "Lobby") return db.BuildScene(name);
      return std::make_unique<engine::Scene>(name);
    });
    // A later visit: no first-visit tutorial in the way.
    SaveLoadManager::Record().isFirstTimeInLobby = false;
    SaveLoadManager::Record().tutorLevelNumber = 2;
  }
  // The window size and the current database are global to the engine, so both are put back here;
  // otherwise one test's size would carry over to the next, and the database pointer would outlive
  // `db`. The message may call errors.front() because gtest evaluates it only when the check
  // fails, that is when the list is not empty.
  void TearDown() override {
    engine::Screen::ResetSize();
    EXPECT_TRUE(errors.empty()) << errors.size() << " errors, the first: " << errors.front();
    engine::AssetDatabase::SetCurrent(nullptr);
    GameFixture::TearDown();
  }
  // The scene is loaded at once and given one frame, so a test sees it after its first update.
  void Load() {
    engine.LoadSceneNow("Lobby");
    engine.Frame();
  }
  engine::GameObject& Find(const std::string& name) {
    engine::GameObject* go = engine.activeScene().Find(name);
    if (!go) throw std::runtime_error("no object " + name);
    return *go;
  }
  template <class T>
  T& Get(const std::string& name) {
    T* c = Find(name).GetComponent<T>();
    if (!c) throw std::runtime_error(name + " lacks the component");
    return *c;
  }
  void WalkTo(Vector3 p) {
    Find("Character").transform().SetPosition(p);
    engine.Frame();
  }
  // FindAll is called without the `true` that other tests pass to reach hidden objects as well, so
  // this covers the zones the player can meet at that moment.
  std::vector<UnlockingZone*> Zones(UnlockType type) {
    std::vector<UnlockingZone*> out;
    for (auto* z : engine.activeScene().FindAll<UnlockingZone>())
      if (z->_unlockType == type) out.push_back(z);
    return out;
  }

  engine::AssetDatabase db;
};

// Every object of a kind the game looks up joins the game manager's references, in scene
// order, so a point added to the lobby is never left out.
// Where something stands on the ground: the box, seen from above, around every model part
// under `root` (the flat shadow discs under props and points aside).
struct GroundBox {
  // The limits start inside out, so the first point added sets all four. A root without model
  // parts keeps them that way, and such a box overlaps nothing.
  float minX = 1e9f, minZ = 1e9f, maxX = -1e9f, maxZ = -1e9f;
  // The boxes must overlap by more than `margin` on both axes. With a margin of 0.1, a box ending
  // at x = 2 and one starting at 1.95 count as apart, since 1.95 + 0.1 is not below 2; one
  // starting at 1.8 overlaps in x, since 1.9 is.
  bool Overlaps(const GroundBox& o, float margin) const {
    return minX + margin < o.maxX && o.minX + margin < maxX && minZ + margin < o.maxZ &&
           o.minZ + margin < maxZ;
  }
};
// Each part is treated as one unit wide and deep in its own space, and its four corners are
// carried to the world, so scale and rotation of the whole parent chain count. The result stays
// aligned to the world axes and is therefore generous for turned parts: a unit square turned by 45
// degrees gives a box about 1.41 wide.
GroundBox FootprintOf(engine::GameObject& root) {
  GroundBox box;
  for (auto* r : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
    if (r->gameObject().name() == "Shadow") continue;
    for (float x : {-0.5f, 0.5f})
      for (float z : {-0.5f, 0.5f}) {
        const Vector3 p = r->transform().TransformPoint(Vector3{x, 0.0f, z});
        box.minX = std::min(box.minX, p.x);
        box.maxX = std::max(box.maxX, p.x);
        box.minZ = std::min(box.minZ, p.z);
        box.maxZ = std::max(box.maxZ, p.z);
      }
  }
  return box;
}

// Rocks are the points that sit among the lobby's props. Points that open later (a quarry
// behind a zone) are checked too: they appear where they are
// authored, whatever stands there.
TEST_F(ShippedLobbyTest, NoResourcePointStandsInsideAProp) {
  // The scene is only built and never made live, so no frame can move or remove anything before it
  // is measured.
  auto scene = db.BuildScene("Lobby");
  // Walks up the parents, so a piece nested inside a resource point counts as part of that point.
  // Without this a point's own boulder could be listed as a prop and the point would be found
  // standing in itself.
  auto inPoint = [](engine::GameObject& o) {
    for (engine::Transform* t = &o.transform(); t; t = t->parent())
      if (t->gameObject().GetComponent<ResourcePoint>()) return true;
    return false;
  };
  std::vector<engine::GameObject*> props;
  for (const auto& o : scene->objects()) {
    const std::string& name = o->name();
    if (inPoint(*o)) continue;
    // rfind with position 0 tests for a prefix, so numbered copies such as "Bush 2" match too.
    if (name == "Ore Crusher" || name == "Altar" || name == "Workshop" || name.rfind("Bush", 0) == 0 ||
        name.rfind("Boulder", 0) == 0 || name.rfind("Pond Rock", 0) == 0)
      props.push_back(o.get());
  }
  // Props are picked by name, so renaming them would empty the list and let the overlap loop pass
  // without comparing anything. The lower limit on points at the end guards the other side in the
  // same way.
  ASSERT_GE(props.size(), 6u);
  int points = 0;
  for (ResourcePoint* point : scene->FindAll<ResourcePoint>(true)) {
    if (point->_resourceType != ResourceType::Stone) continue;
    ++points;
    const GroundBox here = FootprintOf(point->gameObject());
    for (engine::GameObject* prop : props)
      EXPECT_FALSE(here.Overlaps(FootprintOf(*prop), 0.1f))
          << point->gameObject().path() << " stands in " << prop->path();
  }
  EXPECT_GE(points, 10);
}

// The registry must hold the same pointers in the same order as a scene search that includes
// hidden objects. The fixed counts also rule out two empty lists that agree; they have to be
// updated when a point or a crystal group is added to the lobby.
TEST_F(ShippedLobbyTest, EveryLookedUpObjectJoinsTheReferences) {
  Load();
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  const engine::Scene& scene = engine.activeScene();
  EXPECT_EQ(gm->GetReferences<ResourcePoint>(), scene.FindAll<ResourcePoint>(true));
  EXPECT_EQ(gm->GetReferences<ResourcePoint>().size(), 45u);
  EXPECT_EQ(gm->GetReferences<CrystalsPointLobby>(), scene.FindAll<CrystalsPointLobby>(true));
  EXPECT_EQ(gm->GetReferences<CrystalsPointLobby>().size(), 3u);
  EXPECT_NE(gm->GetReference<GlobalUIManager>(), nullptr);
  EXPECT_NE(gm->GetReference<LobbyUIManager>(), nullptr);
  EXPECT_NE(gm->GetReference<Character>(), nullptr);
  EXPECT_NE(gm->GetReference<CharacterResourcesManager>(), nullptr);
  EXPECT_NE(gm->GetReference<Castle>(), nullptr);
  EXPECT_NE(gm->GetReference<LobbyManager>(), nullptr);
}

TEST_F(ShippedLobbyTest, OpenCaptionsSitCentredOverTheirZones) {
  // 3 is the highest level that a zone in the lobby asks for, as the test of castle levels below
  // confirms, so every level zone should read "OPEN".
  SaveLoadManager::Record().castleLevel = 3;
  Load();
  auto zones = Zones(UnlockType::Level);
  ASSERT_FALSE(zones.empty());
  for (auto* z : zones) {
    ASSERT_TRUE(z->_text) << z->gameObject().name();
    EXPECT_EQ(z->_text->text, "OPEN") << z->gameObject().name();
    const Vector3 caption = z->_text->transform().position();
    EXPECT_NEAR(caption.x, z->transform().position().x, 1e-4f) << z->gameObject().name();
  }
}

TEST_F(ShippedLobbyTest, PaidItemsFlyInAnArcAboveBothEnds) {
  Load();
  auto zones = Zones(UnlockType::Resource);
  ASSERT_FALSE(zones.empty());
  UnlockingZone& gate = *zones.front();
  // One unit of the gate's own resource is enough to start a payment and puts a single item in the
  // air.
  Get<CharacterResourcesManager>("Character").AddResource(gate._resourceType, 1);
  // Taken before the walk, because WalkTo moves the character to the gate.
  const Vector3 start = Find("Character").transform().position();
  WalkTo(gate.transform().position());
  // The reference turns false once the item is destroyed, which is what ends the sampling loop
  // below. A plain pointer would dangle at that moment.
  engine::Ref<engine::GameObject> item;
  for (auto& o : engine.activeScene().objects())
    if (o->name().rfind("Thrown ", 0) == 0 && !o->destroyQueued()) item.Reset(o.get());
  ASSERT_TRUE(item) << "no item is in flight";
  float lowest = 1e9f, highest = -1e9f;
  while (item) {
    // The height is read from the item's first child, not from the item's own transform, so the
    // prefab must keep that child.
    const float y = item->transform().GetChild(0).position().y;
    lowest = std::min(lowest, y);
    highest = std::max(highest, y);
    engine.Frame();
  }
  // The landing point is taken as 3 units above the zone. For a zone at height 0 that is 3, so the
  // item has to climb beyond 5 at some frame, and for a character starting at height 0 it may
  // never be seen below 1.
  const float end = gate.transform().position().y + 3.0f;
  EXPECT_GE(lowest, start.y + 1.0f) << "the item leaves from the hands, not the feet";
  EXPECT_GT(highest, end + 1.0f + 1.0f) << "it rises above its landing point";
}

// Opens the three lobby screens in turn and measures every visible graphic at six window sizes.
// Each screen is closed again before the next one opens, so they are never measured on top of each
// other.
TEST_F(ShippedLobbyTest, EveryScreenFitsWholeInPortraitAndLandscapeWindows) {
  SaveLoadManager::Record().castleLevel = 3;
  Load();
  struct Size {
    int w, h;
  } sizes[] = {{720, 1280}, {720, 1560}, {720, 1680}, {1080, 1920}, {1280, 720}, {1920, 1080}};
  GameManager& gm = *GameManager::Instance();
  using Open = void (GameManager::*)(bool);
  // Pointers to the game manager's member functions let one loop open and close each screen
  // through the same call the game offers.
  const std::pair<const char*, Open> screens[] = {
      {"CastleUpgradeScreen", &GameManager::ActivateCastleUpgradeScreen},
      {"ToolsUpgradeScreen", &GameManager::ActivateToolUpgradeScreen},
      {"BattleAcademyScreen", &GameManager::ActivateBattleAcademyScreen}};
  for (auto [screen, open] : screens) {
    (gm.*open)(true);
    engine::GameObject& root = Find(screen);
    for (const Size& size : sizes) {
      engine::Screen::SetSize(size.w, size.h);
      // The frame lets the interface react to the new size before the rectangles are read.
      engine.Frame();
      int checked = 0;
      for (auto* g : root.GetComponentsInChildren<engine::Graphic>()) {
        // The shade is left out of the check, so it may reach past the window's edges.
        if (g->gameObject().name() == "Shade") continue;
        const engine::Rect r =
            engine::RectTransform::PlacementOf(g->gameObject(), engine::Screen::size()).pixelRect();
        // Half a pixel of slack on each side absorbs rounding: in a window 720 wide, a right edge
        // at 720.4 passes and one at 721 fails.
        const bool inside = r.x >= -0.5f && r.y >= -0.5f &&
                            r.x + r.width <= static_cast<float>(size.w) + 0.5f &&
                            r.y + r.height <= static_cast<float>(size.h) + 0.5f;
        EXPECT_TRUE(inside) << screen << " " << size.w << "x" << size.h << ": " << g->gameObject().path();
        ++checked;
      }
      // A screen that failed to open would have no active graphics and would pass the loop
      // untested, so more than five must have been measured.
      EXPECT_GT(checked, 5) << screen;
    }
    (gm.*open)(false);
  }
}

TEST_F(ShippedLobbyTest, TheCarriedDisplayShowsWhatTheCharacterCarriesAboveItsHead) {
  Load();
  auto& resources = Get<CharacterResourcesManager>("Character");
  // Searches below the carried row only, so an object called "Wood" elsewhere in the scene cannot
  // be picked up. The result is dereferenced unchecked: the row must have a child of that name
  // with the view component.
  auto view = [&](const char* name) -> CarriedResourceView& {
    return *Find("Carried Resources")
                .transform()
                .Find(name)
                ->gameObject()
                .GetComponent<CarriedResourceView>();
  };
  engine.Frame();
  for (const char* name : {"Wood", "Stone", "Wheat", "Crystal"})
    EXPECT_FALSE(Find("Carried Resources").transform().Find(name)->gameObject().activeSelf()) << name;

  resources.AddResource(ResourceType::Wood, 3);
  resources.AddResource(ResourceType::Crystal, 1);
  engine.Frame();
  EXPECT_TRUE(view("Wood").gameObject().activeSelf());
  EXPECT_EQ(view("Wood")._count->text, "3");
  EXPECT_TRUE(view("Crystal").gameObject().activeSelf());
  EXPECT_FALSE(view("Stone").gameObject().activeSelf());
  // The scale is read one frame after the count changed, while the bounce is still visible, and
  // must be back at exactly the resting size half a second later.
  EXPECT_GT(view("Wood").transform().localScale().x, 1.05f) << "a change bounces";
  engine.RunFor(0.5);
  EXPECT_FLOAT_EQ(view("Wood").transform().localScale().x, 1.0f);

  // The row sits just above the character on the screen, whatever the window.
  for (auto [w, h] : {std::pair{720, 1280}, std::pair{1280, 720}}) {
    engine::Screen::SetSize(w, h);
    engine.Frame();
    const engine::Rect row =
        engine::RectTransform::PlacementOf(Find("Carried Resources"), engine::Screen::size()).pixelRect();
    const Vector3 feet = engine::Camera::main()->WorldToScreenPoint(Find("Character").transform().position());
    // The row's middle must line up with the character to within 2 pixels. Screen y grows upwards,
    // so a larger row.y means above the feet, and row.y + row.height is the top edge that has to
    // stay inside the window.
    EXPECT_NEAR(row.x + row.width * 0.5f, feet.x, 2.0f) << w;
    EXPECT_GT(row.y, feet.y) << w;
    EXPECT_LT(row.y + row.height, static_cast<float>(h)) << w;
  }

  // Pays the only crystal, which brings the count back to zero, and a view with nothing to show
  // must hide again.
  resources.PayResource(ResourceType::Crystal, 1, nullptr);
  engine.Frame();
  EXPECT_FALSE(view("Crystal").gameObject().activeSelf());
}

TEST_F(ShippedLobbyTest, TheCharacterAndTheFirstGoalStayClearOfThePanelAndTheStick) {
  // Undoes the later visit set up by the fixture, so that the tutorial runs and its arrow marks
  // the first goal. It has to come before Load().
  SaveLoadManager::Record().isFirstTimeInLobby = true;
  Load();
  engine.RunFor(0.3);
  ASSERT_TRUE(Find("HelpArrow").activeSelf());
  for (auto [w, h] : {std::pair{720, 1280}, std::pair{720, 1560}, std::pair{1280, 720}}) {
    engine::Screen::SetSize(w, h);
    engine.Frame();
    auto rectOf = [&](const char* name) {
      return engine::RectTransform::PlacementOf(Find(name), engine::Screen::size()).pixelRect();
    };
    auto screenPoint = [&](const char* name) {
      return engine::Camera::main()->WorldToScreenPoint(Find(name).transform().position());
    };
    const engine::Rect panel = rectOf("ResourcesPanel");
    // "Base" is looked up under the joystick itself, since that child name is too general for a
    // search of the whole scene.
    const engine::Rect stick =
        engine::RectTransform::PlacementOf(Find("Joystick").transform().Find("Base")->gameObject(),
                                           engine::Screen::size())
            .pixelRect();
    const Vector3 goal = screenPoint("HelpArrow");
    const Vector3 character = screenPoint("Character");
    // panel.y is the panel's lower edge because y grows upwards, so the goal has to lie below it.
    EXPECT_LT(goal.y, panel.y) << w << "x" << h << ": the goal is under the panel";
    EXPECT_GT(goal.y, 0.0f) << w << "x" << h;
    // The figure: about 80 pixels wide and 150 tall above its feet at these sizes.
    const bool apart = character.x + 40.0f < stick.x || character.x - 40.0f > stick.x + stick.width ||
                       character.y > stick.y + stick.height || character.y + 150.0f < stick.y;
    // Two rectangles are apart as soon as one side separates them, hence the chain of "or". With a
    // stick from x = 300 to 420, a character at x = 200 is clear, since 200 + 40 is less than 300;
    // at x = 280 it would also have to be clear above or below.
    EXPECT_TRUE(apart) << w << "x" << h << ": the stick covers the character";
  }
}

TEST_F(ShippedLobbyTest, AnUpgradeBurstsOverTheOpenScreen) {
  // Gives the player the means to pay for the upgrade. It is written before Load() so that the
  // scene starts with it.
  SaveLoadManager::Record().resourcesCount[3] = 100;
  Load();
  GameManager::Instance()->ActivateCastleUpgradeScreen(true);
  engine.Frame();
  // Click() must report success; if the button refused, there would be no burst to examine.
  ASSERT_TRUE(Get<engine::Button>("CastleUpgradeButton").Click());
  engine.Frame();
  UiBurst& burst = Get<UiBurst>("Upgrade Burst");
  // One frame after the click the whole burst is in the air, and a second later no piece may be
  // left.
  EXPECT_EQ(burst.flying(), burst._count);
  // Drawn after (over) the screen's window and shade.
  const auto items = engine::UiSystem::CollectDrawItems(engine, engine::Screen::size());
  // `window` ends up as the last active "Inner" and `piece` as the first burst piece, so piece >
  // window proves that every piece is drawn after every such window. Both start at -1 for not
  // found: without the check on `window`, a piece at index 0 would pass against a window that was
  // never seen, while a missing piece fails by itself.
  int window = -1, piece = -1;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const std::string& name = items[static_cast<size_t>(i)].graphic->gameObject().name();
    if (name == "Inner" && items[static_cast<size_t>(i)].graphic->gameObject().activeInHierarchy())
      window = i;
    if (name == "Burst Piece" && piece < 0) piece = i;
  }
  ASSERT_GE(window, 0);
  EXPECT_GT(piece, window);
  engine.RunFor(1.0);
  EXPECT_EQ(burst.flying(), 0);
}

TEST_F(ShippedLobbyTest, PriceIconsSitClearOfTheirDigits) {
  Load();
  // Passing `true` includes the buttons on screens that are still closed, so none has to be opened
  // first.
  for (auto* b : engine.activeScene().FindAll<UpgradeButton>(true)) {
    ASSERT_TRUE(b->_costIcon) << b->gameObject().path();
    const auto screen = engine::Screen::size();
    const engine::Rect icon =
        engine::RectTransform::PlacementOf(b->_costIcon->gameObject(), screen).pixelRect();
    // The price is drawn left-aligned, so its rect's left edge is where the digits start.
    const engine::Rect price =
        engine::RectTransform::PlacementOf(b->_upgradeCostText->gameObject(), screen).pixelRect();
    EXPECT_EQ(b->_upgradeCostText->alignment, engine::TextAnchor::MiddleLeft) << b->gameObject().path();
    // Touching is allowed: an icon from x = 100 with a width of 40 passes when the price starts at
    // 140 and fails at 139.
    EXPECT_LE(icon.x + icon.width, price.x) << b->gameObject().path();
  }
}

// Collects what the lobby takes as payment from zones, upgrade buttons and the changer, hidden
// ones included, and requires each of the six resources to be among them. A new resource without a
// use, or the loss of its last use, shows up here.
TEST_F(ShippedLobbyTest, EveryLobbyResourceBuysSomethingAndCastleLevelsGateTheGoals) {
  Load();
  std::set<ResourceType> spent;
  std::set<int> levels;
  for (auto* z : engine.activeScene().FindAll<UnlockingZone>(true)) {
    if (z->_unlockType == UnlockType::Resource) spent.insert(z->_resourceType);
    if (z->_unlockType == UnlockType::Level) levels.insert(z->unlockLevel);
  }
  for (auto* b : engine.activeScene().FindAll<UpgradeButton>(true)) spent.insert(b->_resourceType);
  // The changer is not asked for a resource type, so its mere presence counts as a use for
  // crystals.
  if (!engine.activeScene().FindAll<CrystalsToDiamondsChanger>(true).empty())
    spent.insert(ResourceType::Crystal);
  for (ResourceType t : {ResourceType::Wood, ResourceType::Stone, ResourceType::Wheat, ResourceType::Gold,
                         ResourceType::Crystal, ResourceType::Diamond})
    EXPECT_TRUE(spent.count(t)) << "nothing in the lobby is bought with resource " << static_cast<int>(t);
  // The sets must be equal, so a level without a zone fails, and so does a zone asking for a level
  // outside 1 to 3.
  EXPECT_EQ(levels, (std::set<int>{1, 2, 3})) << "every castle level opens something";
  // Every harvestable point, also those of areas still hidden, is registered and initialised.
  for (auto* p : engine.activeScene().FindAll<ResourcePoint>(true))
    EXPECT_EQ(p->partsHp().size(), static_cast<size_t>(p->maxHits())) << p->gameObject().path();
}

// Follows a chain of two zones: stepping on the path, which castle level 2 opens, reveals the
// gate, and paying the gate's price shows the forest and hides the gate.
TEST_F(ShippedLobbyTest, ACastleLevelPathRevealsAGateWhosePaymentOpensTheNextArea) {
  SaveLoadManager::Record().castleLevel = 2;
  Load();
  engine::GameObject& gate = Find("Forest Gate");
  EXPECT_FALSE(gate.activeSelf());
  EXPECT_FALSE(Find("Old Forest").activeSelf());
  WalkTo(Find("Forest Path").transform().position());
  // The gate appears some time after the step onto the path, not necessarily in the same frame.
  engine.RunFor(0.2);
  ASSERT_TRUE(gate.activeSelf());
  auto& zone = *gate.GetComponent<UnlockingZone>();
  EXPECT_EQ(zone._text->text, "25");
  // Exactly the price shown, so the gate opens only if every unit carried is counted towards it.
  Get<CharacterResourcesManager>("Character").AddResource(ResourceType::Wood, 25);
  WalkTo(gate.transform().position());
  // The payment takes time to go through, so the test waits 4 seconds before looking at the
  // result.
  engine.RunFor(4.0);
  EXPECT_TRUE(Find("Old Forest").activeSelf());
  EXPECT_FALSE(gate.activeSelf());
}

TEST_F(ShippedLobbyTest, PickupsFromATallTreeStayOnTheScreenBelowThePanel) {
  Load();
  engine::Screen::SetSize(720, 1280);
  engine.Frame();
  const Vector3 character = Find("Character").transform().position();
  // The top part of a three-part tree drops its wood 9 units up.
  auto& tpl = dynamic_cast<engine::Template&>(db.Load("templates/pickup_wood"));
  // Spawns the pickup beside the character at the height of the drop. The reference turns false
  // when the pickup is destroyed, which ends the loop below.
  engine::Ref<engine::GameObject> pickup(
      &engine::Instantiate(tpl, character + Vector3{2.5f, 9.0f, 1.0f}, tpl.root().transform().rotation()));
  // The y of the panel's rectangle is its lower edge, the limit the pickup must stay under.
  const float panelBottom =
      engine::RectTransform::PlacementOf(Find("ResourcesPanel"), engine::Screen::size()).pixelRect().y;
  float highest = -1e9f;
  while (pickup) {
    // The height is sampled before the frame runs, so the spawn position itself, 9 units up, is
    // part of the maximum.
    highest = std::max(highest, engine::Camera::main()->WorldToScreenPoint(pickup->transform().position()).y);
    engine.Frame();
  }
  EXPECT_LT(highest, panelBottom);
}

}  // namespace
