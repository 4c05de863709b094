/*
 * Builds the harvesting world that the tests run in, without content files. SetUp creates configs
 * and templates, then a scene that is held in its loading state while objects are added and wired
 * to each other. A test may change fields or add points next, and Begin() registers the links,
 * activates the scene and runs one frame. The fixture owns the configs, materials and templates,
 * while components get plain pointers to them.
 */
#include "HarvestWorld.h"

#include "engine/core/Engine.h"

using engine::GameObject;
using engine::Vector3;

void HarvestWorld::SetUp() {
  GameFixture::SetUp();
  characterConfig = std::make_unique<CharacterConfig>();
  characterConfig->movementSpeed = 6.0f;
  characterConfig->rotationSpeed = 360.0f;
  characterConfig->cameraFollowSpeed = 5.0f;
  characterConfig->cameraAdditionalOffset = 2.0f;
  const std::pair<CharacterToolType, int> damages[] = {
      {CharacterToolType::Axe, 10}, {CharacterToolType::Pickaxe, 15}, {CharacterToolType::Sickle, 5}};
  for (auto [type, damage] : damages) {
    auto c = std::make_unique<CharacterToolConfig>();
    c->startDamage = damage;
    c->damagePerUpgrade = 5;
    toolConfigs[type] = std::move(c);
  }
  // With 20 hit points a part takes two strikes of the axe (10) or pickaxe (15) and four of the
  // sickle (5). The tests' strike counts and times depend on these numbers.
  pointConfig = std::make_unique<ResourceConfig>();
  pointConfig->partsHp = 20;
  pointConfig->hpPerLevel = 10;
  pointConfig->maxLevel = 10;
  pointConfig->levelsForLevelUp = 2;
  pointConfig->resourcesForPart = 2;
  pointConfig->resetDelay = 5.0f;
  resourcesData = std::make_unique<ResourcesData>();
  // The entry's index in the save record equals the enum value, so a test can work out which
  // element of resourcesCount belongs to a type.
  for (int i = 0; i < 6; ++i) {
    ResourceData entry;
    entry.resourceType = static_cast<ResourceType>(i);
    entry.resourceNumberInGameData = i;
    resourcesData->resourcesData.push_back(entry);
  }
  for (int i = 0; i < 3; ++i) {
    materials.push_back(std::make_unique<engine::Material>());
    materials.back()->SetName("level " + std::to_string(i));
  }
  hitFxTemplate = std::make_unique<engine::Template>();
  hitFxTemplate->SetRoot(hitFxTemplate->holder().CreateObject("HitFx"));
  thrownTemplate = std::make_unique<engine::Template>();
  thrownTemplate->SetRoot(thrownTemplate->holder().CreateObject("Thrown"));

  auto s = std::make_unique<engine::Scene>("Harvest");
  s->SetLoading(true);
  // Taken before the move below, which leaves `s` empty; the engine owns the scene from then on.
  scene = s.get();
  engine.SetActiveScene(std::move(s));
  // SetActiveScene activates at once; build into a loading scene and activate in Begin().
  scene->SetLoading(true);

  scene->CreateObject("GameManager").AddComponent<GameManager>();
  registrator = &scene->CreateObject("References").AddComponent<ReferencesRegistrator>();
  GameObject& uiObject = scene->CreateObject("GlobalUI");
  ui = &uiObject.AddComponent<GlobalUIManager>();
  joystick = &scene->CreateObject("Joystick", &uiObject.transform()).AddComponent<engine::VirtualJoystick>();
  ui->virtualJoystick.Reset(joystick);

  characterObject = &scene->CreateObject("Character");
  characterObject->SetTag("Player");
  character = &characterObject->AddComponent<Character>();
  agent = &characterObject->AddComponent<engine::NavMeshAgent>();
  animatorController = &characterObject->AddComponent<CharacterAnimatorController>();
  resources = &characterObject->AddComponent<CharacterResourcesManager>();
  engine::Transform& root = characterObject->transform();

  GameObject& model = scene->CreateObject("Model", &root);
  animator = &model.AddComponent<engine::Animator>();
  axeModel = &scene->CreateObject("Axe", &model.transform());
  pickaxeModel = &scene->CreateObject("Pickaxe", &model.transform());
  sickleModel = &scene->CreateObject("Sickle", &model.transform());
  // The models start hidden, so a visible one shows that the harvest has switched it on.
  for (GameObject* m : {axeModel, pickaxeModel, sickleModel}) m->SetActive(false);
  animatorController->_animator.Reset(animator);
  animatorController->_axe.Reset(axeModel);
  animatorController->_pickAxe.Reset(pickaxeModel);
  animatorController->_sickle.Reset(sickleModel);

  GameObject& tools = scene->CreateObject("Tools", &root);
  int index = 0;
  // The map iterates in enum order and not in the order of `damages`, so numberInGameData follows
  // the tool types.
  for (auto& [type, config] : toolConfigs) {
    auto& tool = tools.AddComponent<CharacterTool>();
    tool.toolType = type;
    tool.config.Reset(config.get());
    tool.numberInGameData = index++;
    character->_characterTools.emplace_back(&tool);
  }
  GameObject& fx = scene->CreateObject("AttackFx", &root);
  attackFx = &fx.AddComponent<engine::ParticleSystem>();
  // Keeps activation from starting the effect, so playCount() counts strikes alone.
  attackFx->playOnAwake = false;
  harvestTrigger = &scene->CreateObject("HarvestTrigger", &root);
  harvestTrigger->SetTag("ResourcesTrigger");
  auto& trigger = harvestTrigger->AddComponent<engine::SphereCollider>();
  trigger.SetIsTrigger(true);
  // Together with a point's radius of 1.0 this gives a reach of 1.5 between the centres, which is
  // why the tests put points 1.2 away.
  trigger.SetRadius(0.5f);

  character->_characterConfig.Reset(characterConfig.get());
  character->_navigationAgent.Reset(agent);
  character->_animatorController.Reset(animatorController);
  character->_attackFx.Reset(attackFx);

  GameObject& throwPoint = scene->CreateObject("ThrowPoint", &root);
  // The throw point has no offset of its own, so it starts at the character's position and height.
  resources->_parabolicResourcePoint.Reset(&throwPoint.transform());
  GameObject& carriedObject = scene->CreateObject("Resources", &root);
  for (int i = 0; i < 6; ++i) {
    auto& r = carriedObject.AddComponent<CharacterResource>();
    r._resourceType = static_cast<ResourceType>(i);
    r._resourcesData.Reset(resourcesData.get());
    r.resourcePrefab.Reset(thrownTemplate.get());
    // The map and the manager's list refer to the same component, so a test can set a field here
    // by type and the manager works with it.
    carried[r._resourceType] = &r;
    resources->_characterResources.emplace_back(&r);
  }
}

engine::Template& HarvestWorld::PickupTemplate(ResourceType type) {
  // The lookup adds an empty pointer for a new type, which the block below fills. Later calls
  // return the same template, so a change a test makes to it shows in pickups created afterwards.
  auto& t = pickupTemplates[type];
  if (!t) {
    t = std::make_unique<engine::Template>();
    // Clones keep this name, and Pickups() counts by it.
    GameObject& go = t->holder().CreateObject("Pickup");
    auto& body = go.AddComponent<engine::Rigidbody>();
    auto& item = go.AddComponent<ResourceItem>();
    item._resourceType = type;
    item._rigidbody.Reset(&body);
    t->SetRoot(go);
  }
  return *t;
}

ResourcePoint& HarvestWorld::AddPoint(ResourceType type, Vector3 position, int parts, bool saveProgress) {
  GameObject& go = scene->CreateObject("Point " + std::to_string(points.size()));
  // Added to a live scene, the point wakes only once it is fully authored.
  const bool live = !scene->loading();
  // Without this, components on a live scene could wake while the collider, parts or config are
  // still unset.
  if (live) go.SetActive(false);
  go.transform().SetPosition(position);
  auto& volume = go.AddComponent<engine::SphereCollider>();
  volume.SetIsTrigger(true);
  volume.SetRadius(1.0f);
  auto& p = go.AddComponent<ResourcePoint>();
  p._resourceType = type;
  p._collider.Reset(&volume);
  GameObject& view = scene->CreateObject("View", &go.transform());
  view.transform().SetLocalScale(Vector3{2.0f});
  p._view.Reset(&view);
  // The number of parts sets the length of a harvest: three parts of 20 hit points take six axe
  // strikes.
  for (int i = 0; i < parts; ++i) {
    GameObject& part = scene->CreateObject("Part " + std::to_string(i), &view.transform());
    part.AddComponent<engine::MeshRenderer>();
    p._parts.emplace_back(&part);
  }
  // One config serves all points, so changing it in a test affects each of them.
  p._config.Reset(pointConfig.get());
  for (auto& m : materials) p._materialsForLevels.emplace_back(m.get());
  p._resourcePrefab.Reset(&PickupTemplate(type));
  p._hitFxPrefab.Reset(hitFxTemplate.get());
  p._saveProgress = saveProgress;
  points.push_back(&p);
  if (live) go.SetActive(true);
  return p;
}

void HarvestWorld::Begin() {
  // Assigning replaces earlier links. The list has to be complete before Activate(), since waking
  // the scene is when the registry can first be used.
  registrator->_links = {ui, character, resources};
  for (auto* p : points) registrator->_links.emplace_back(p);
  scene->Activate();
  // This is frame 1, from which the strike tests count: a point in reach is found here, and the
  // first strike lands 30 frames later.
  engine.Frame();
}

int HarvestWorld::Count(const std::string& name) const {
  int n = 0;
  for (auto& o : scene->objects())
    if (o->name() == name && !o->destroyQueued() && o->alive()) ++n;
  return n;
}

int HarvestWorld::Pickups() const {
  return Count("Pickup");
}
