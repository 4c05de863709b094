/*
 * Builds the walkable side of a lobby in code: a character carrying six resources, unlocking
 * zones, crystal groups and a lobby manager with its tutorial. SetUp makes the tables, sprites and
 * templates once, and they stay in place when a test builds a second scene. Build() opens a new
 * loading scene, the Add functions put pieces into it, and Begin() passes the collected links to
 * the registrator, hands the scene to the engine and runs one frame. The Add functions write into
 * the pending scene, so they belong between Build() and Begin().
 */
#include "game/Lobby/LobbyWorld.h"

#include "engine/core/Engine.h"

using engine::GameObject;
using engine::Vector3;

void LobbyWorld::SetUp() {
  GameFixture::SetUp();
  levels = std::make_unique<LevelsConfig>();
  levels->lobby = "Lobby";
  levels->tutorLevels = {"Tutor 1", "Tutor 2"};
  for (int i = 1; i <= 10; ++i) levels->levels.push_back("Level " + std::to_string(i));
  progression = std::make_unique<GlobalProgressionConfig>();
  changerConfig = std::make_unique<CrystalsToDiamondsChangerConfig>();
  pointConfig = std::make_unique<ResourceConfig>();
  pointConfig->partsHp = 10;
  // With no delay set, a test does not have to let time pass for the reset of a point.
  pointConfig->resetDelay = 0.0f;
  resourcesData = std::make_unique<ResourcesData>();
  // Relies on ResourceType having the values 0 to 5. The same number also serves as the slot in
  // the saved counts and as part of the sprite's name.
  for (int i = 0; i < 6; ++i) {
    const auto type = static_cast<ResourceType>(i);
    auto sprite = std::make_unique<engine::Sprite>();
    sprite->SetName("icon " + std::to_string(i));
    ResourceData entry;
    entry.resourceType = type;
    entry.resourceSprite.Reset(sprite.get());
    entry.resourceNumberInGameData = i;
    // Wheat is left out of the table: a zone asking for it shows no picture.
    if (type != ResourceType::Wheat) resourcesData->resourcesData.push_back(entry);
    // The sprite is stored for wheat too, so the map has six entries while the table has five. The
    // table keeps the raw address, which the move leaves unchanged.
    resourceSprites[type] = std::move(sprite);
  }
  castleSprite = std::make_unique<engine::Sprite>();
  castleSprite->SetName("castle");
  ringMaterial = std::make_unique<engine::Material>();
  ringMaterial->shader = "ring";
  fxTemplate = std::make_unique<engine::Template>();
  GameObject& fx = fxTemplate->holder().CreateObject("UnlockFx");
  // The template has a rotation of its own, so a spawn that drops it can be told from one that
  // keeps it.
  fx.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  fxTemplate->SetRoot(fx);
  thrownTemplate = std::make_unique<engine::Template>();
  thrownTemplate->SetRoot(thrownTemplate->holder().CreateObject("Thrown"));
}

void LobbyWorld::TearDown() {
  // Makes an unexpected logged error fail a test even if its own checks pass. The message is
  // evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.size() << " errors, the first: " << errors.front();
  GameFixture::TearDown();
}

void LobbyWorld::Build(const std::string& name) {
  // Replaces a scene that was built but never begun, which is destroyed here.
  pending = std::make_unique<engine::Scene>(name);
  pending->SetLoading(true);
  engine::Scene& s = *pending;
  // These containers hold pointers into the previous scene, so they are emptied before the new one
  // is filled.
  links.clear();
  groups.clear();
  groupPoints.clear();
  carried.clear();
  lobbyManager = nullptr;
  tutorial = {};

  gm = &s.CreateObject("GameManager").AddComponent<GameManager>();
  gm->levelsConfig.Reset(levels.get());
  registrator = &s.CreateObject("References").AddComponent<ReferencesRegistrator>();

  body = &s.CreateObject("Character");
  body->SetTag("Player");
  body->AddComponent<engine::SphereCollider>();
  character = &body->AddComponent<Character>();
  // No joystick in these scenes: the body is placed by the tests.
  character->canMove = false;
  resources = &body->AddComponent<CharacterResourcesManager>();
  // The throw point is a child of the character and so follows it when a test moves the body.
  resources->_parabolicResourcePoint.Reset(&s.CreateObject("ThrowPoint", &body->transform()).transform());
  GameObject& carriedObject = s.CreateObject("Carried", &body->transform());
  // Six components of the same type share one object, so GetComponent cannot tell them apart;
  // carried finds the right one by its resource type.
  for (int i = 0; i < 6; ++i) {
    auto& r = carriedObject.AddComponent<CharacterResource>();
    r._resourceType = static_cast<ResourceType>(i);
    r._resourcesData.Reset(resourcesData.get());
    r.resourcePrefab.Reset(thrownTemplate.get());
    carried[r._resourceType] = &r;
    resources->_characterResources.emplace_back(&r);
  }
  Link(character);
  Link(resources);
}

// The zone is returned by value and not remembered here, so the caller keeps the result to reach
// its parts.
LobbyWorld::Zone LobbyWorld::AddZone(UnlockType type, Vector3 at, ResourceType resource) {
  engine::Scene& s = *pending;
  Zone z;
  GameObject& go = s.CreateObject("Zone");
  go.transform().SetPosition(at);
  auto& volume = go.AddComponent<engine::BoxCollider>();
  volume.SetIsTrigger(true);
  volume.SetSize(Vector3{4.0f});
  z.receiver = &go.AddComponent<ResourcesReceiver>();
  z.zone = &go.AddComponent<UnlockingZone>();
  z.zone->_unlockType = type;
  z.zone->_resourceType = resource;
  z.zone->_resourcesReceiver.Reset(z.receiver);
  z.zone->_resourcesData.Reset(resourcesData.get());
  z.zone->_castleSprite.Reset(castleSprite.get());
  z.zone->_unlockFxPrefab.Reset(fxTemplate.get());

  z.icon = &s.CreateObject("Icon", &go.transform()).AddComponent<engine::SpriteRenderer>();
  GameObject& text = s.CreateObject("Text", &go.transform());
  text.transform().SetLocalPosition({0.0f, 0.0f, -1.0f});
  z.text = &text.AddComponent<engine::Text>();
  z.ring = &s.CreateObject("Ring", &go.transform()).AddComponent<engine::SpriteRenderer>();
  // Zones from this fixture share one material object, so a value written to that object would not
  // stay with a single ring.
  z.ring->SetSharedMaterial(ringMaterial.get());
  z.arrow = &s.CreateObject("OpenedArrow", &go.transform());
  z.arrow->SetActive(false);
  z.zone->_icon.Reset(z.icon);
  z.zone->_text.Reset(z.text);
  z.zone->_borderGreen.Reset(z.ring);
  z.zone->_openedArrow.Reset(z.arrow);
  // Copies the handle to the counter and not z, which is a local. The listener and the returned
  // Zone then count in the same place, one step per unlock event.
  z.zone->unlockEvent.AddListener([opened = z.opened] { ++*opened; });
  return z;
}

CrystalsPointLobby& LobbyWorld::AddCrystalGroup(const std::string& name, Vector3 at, int points) {
  engine::Scene& s = *pending;
  GameObject& go = s.CreateObject(name);
  go.transform().SetPosition(at);
  auto& group = go.AddComponent<CrystalsPointLobby>();
  for (int i = 0; i < points; ++i) {
    GameObject& pointObject = s.CreateObject(name + " point", &go.transform());
    // Points stand two units apart along x, starting at the group itself: three points lie at 0, 2
    // and 4.
    pointObject.transform().SetLocalPosition({2.0f * static_cast<float>(i), 0.0f, 0.0f});
    auto& volume = pointObject.AddComponent<engine::SphereCollider>();
    volume.SetIsTrigger(true);
    auto& point = pointObject.AddComponent<ResourcePoint>();
    point._resourceType = ResourceType::Crystal;
    // The link goes both ways: the point knows its group here, and the group gets the point in its
    // list below.
    point._crystalsPoint.Reset(&group);
    point._collider.Reset(&volume);
    GameObject& view = s.CreateObject("View", &pointObject.transform());
    point._view.Reset(&view);
    point._parts.emplace_back(&s.CreateObject("Part", &view.transform()));
    point._config.Reset(pointConfig.get());
    point._materialsForLevels.emplace_back(ringMaterial.get());
    point._resourcePrefab.Reset(thrownTemplate.get());
    point._hitFxPrefab.Reset(thrownTemplate.get());
    group._resourcePoints.emplace_back(&point);
    groupPoints[&group].push_back(&point);
  }
  groups.push_back(&group);
  Link(&group);
  return group;
}

// Needs a scene and body from Build(), since the tutorial is given the character's object.
LobbyManager& LobbyWorld::AddLobbyManager() {
  engine::Scene& s = *pending;
  academy = &s.CreateObject("BattleAcademy");
  academy->SetActive(false);
  toolsPlace = &s.CreateObject("ToolsUpgradePlace");
  toolsPlace->SetActive(false);

  GameObject& tutorialObject = s.CreateObject("TutorialLobby");
  tutorial.tutorial = &tutorialObject.AddComponent<TutorialLobby>();
  TutorialLobby& t = *tutorial.tutorial;
  tutorial.helpArrow = &s.CreateObject("HelpArrow");
  tutorial.helpArrow->SetActive(false);
  tutorial.arrowCharacter = &s.CreateObject("ArrowCharacter");
  tutorial.arrowCharacter->SetActive(false);
  for (int i = 0; i < 7; ++i) {
    GameObject& spot = s.CreateObject("Spot " + std::to_string(i));
    // Each spot has its own x, from 0 to 60 in steps of 10, so a position tells which spot was
    // used: x 40 is spot 4.
    spot.transform().SetPosition({10.0f * static_cast<float>(i), 5.0f, 30.0f});
    tutorial.spots.push_back(&spot.transform());
    t._helpArowPositions.emplace_back(&spot.transform());
  }
  tutorial.castleScreen = &s.CreateObject("CastleUpgradeScreen");
  tutorial.castleScreen->SetActive(false);
  tutorial.castleCollider = &s.CreateObject("Castle").AddComponent<engine::BoxCollider>();
  tutorial.castleCollider->SetIsTrigger(true);
  // The collider is present but off, so a test can see the moment when it gets enabled.
  tutorial.castleCollider->SetEnabled(false);
  tutorial.portalFx = &s.CreateObject("PortalFx");
  tutorial.portalFx->SetActive(false);
  tutorial.portalCollider = &s.CreateObject("Portal").AddComponent<engine::BoxCollider>();
  tutorial.portalCollider->SetIsTrigger(true);
  tutorial.portalCollider->SetEnabled(false);
  tutorial.hint = &s.CreateObject("PortalHint");
  tutorial.hint->SetActive(false);
  t._helpArrow.Reset(tutorial.helpArrow);
  t._arrowCharacter.Reset(tutorial.arrowCharacter);
  t._character.Reset(body);
  t._castleUpgradeScreen.Reset(tutorial.castleScreen);
  t._castleUpgradeCollider.Reset(tutorial.castleCollider);
  t._portalFx.Reset(tutorial.portalFx);
  t._portalCollider.Reset(tutorial.portalCollider);
  t._text.Reset(tutorial.hint);
  // The tutorial and the manager are given the same two objects, so a change made by one is
  // visible to the other.
  t._battleAcademy.Reset(academy);
  t._toolsUpgrade.Reset(toolsPlace);

  lobbyManager = &s.CreateObject("LobbyManager").AddComponent<LobbyManager>();
  lobbyManager->_battleAcademy.Reset(academy);
  lobbyManager->_toolsUpgrade.Reset(toolsPlace);
  lobbyManager->_progressionConfig.Reset(progression.get());
  lobbyManager->_tutorialLobby.Reset(&t);
  // Set last because the manager has to exist first; the two refer to each other. The tutorial
  // gets no link of its own and is reached through the manager.
  t._lobbyManager.Reset(lobbyManager);
  Link(lobbyManager);
  return *lobbyManager;
}

void LobbyWorld::Begin() {
  // Emptied first, so that the registrator ends up with exactly the entries of links, in the order
  // they were added.
  registrator->_links.clear();
  for (auto* o : links) registrator->_links.emplace_back(o);
  // Taken before the move below, after which pending no longer points to the scene.
  scene = pending.get();
  engine.SetActiveScene(std::move(pending));
  engine.Frame();
}

// Counts exact name matches in the active scene, so call it after Begin(). Objects already queued
// for destruction are skipped although they may still be in the list, which makes the result right
// within the frame that destroys them.
int LobbyWorld::Count(const std::string& name) const {
  int n = 0;
  for (auto& o : engine::Engine::Instance().activeScene().objects())
    if (o->name() == name && !o->destroyQueued() && o->alive()) ++n;
  return n;
}
