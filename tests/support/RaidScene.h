/*
 * Test fixture in two stages: the constructor fills the configs and builds the templates, then
 * Build assembles a scene around them and gives it to the engine. Wiring is by plain pointers, so
 * scene components and waves refer to configs and templates that the fixture owns, while the
 * fixture's own pointers lead into the scene, which the engine owns after Build. Tests then run
 * frames and read the raid through those pointers or through Enemies, KillAll and Look, which only
 * make sense once Build has run.
 */
#pragma once
// A small raid built in code: a straight road 30 units long, the castle's trigger at its end,
// a spawn point, the raid interface with its indicators, caption, castle bar and end screens,
// and enemy and boss templates (speed 10, default enemy numbers).
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Configs/CastleConfig.h"
#include "Scripts/Configs/EnemyConfig.h"
#include "Scripts/Configs/GlobalProgressionConfig.h"
#include "Scripts/Configs/LevelsConfig.h"
#include "Scripts/Configs/ResourcesData.h"
#include "Scripts/Configs/WavesConfig.h"
#include "Scripts/GameManager.h"
#include "Scripts/Gameplay/Character/CharacterResource.h"
#include "Scripts/Gameplay/Character/CharacterResourcesManager.h"
#include "Scripts/Lobby/Castle.h"
#include "Scripts/Managers/ReferencesRegistrator.h"
#include "Scripts/Managers/SaveLoadManager.h"
#include "Scripts/Raid/Boss.h"
#include "Scripts/Raid/CastleRaid.h"
#include "Scripts/Raid/EnemiesSpawner.h"
#include "Scripts/Raid/Enemy.h"
#include "Scripts/Raid/EnemyViewController.h"
#include "Scripts/Raid/LoseScreen.h"
#include "Scripts/Raid/RaidManager.h"
#include "Scripts/Raid/RaidUIManager.h"
#include "Scripts/Raid/WinScreen.h"
#include "Scripts/UI/GlobalUIManager.h"
#include "Scripts/UI/HpBar.h"
#include "Scripts/UI/ResourcesPanel.h"
#include "Scripts/UI/WavesProgressView.h"
#include "engine/animation/Animator.h"
#include "engine/content/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/path/PathCurve.h"
#include "engine/path/PathFollower.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Keep the fixture in place and alive for as long as the engine may use the scene or load another:
// the scene loader captures its address, and the scene's components point at its configs and
// templates.
struct RaidScene {
  static constexpr float kRoadLength = 30.0f;
  // World z of the gate, 5 short of the road's last point at 30, so an enemy meets the trigger
  // before its follower stops at the end.
  static constexpr float kCastleZ = 25.0f;

  std::unique_ptr<LevelsConfig> levels = std::make_unique<LevelsConfig>();
  std::unique_ptr<CastleConfig> castleConfig = std::make_unique<CastleConfig>();
  std::unique_ptr<EnemyConfig> enemyConfig = std::make_unique<EnemyConfig>();
  std::unique_ptr<EnemyConfig> bossConfig = std::make_unique<EnemyConfig>();
  std::unique_ptr<WavesConfig> wavesConfig = std::make_unique<WavesConfig>();
  std::unique_ptr<GlobalProgressionConfig> progression = std::make_unique<GlobalProgressionConfig>();
  std::unique_ptr<ResourcesData> resources = std::make_unique<ResourcesData>();
  // Declared after the configs because members are destroyed in reverse order: the templates,
  // whose enemies point at the configs, go first.
  std::unique_ptr<engine::Template> enemyTemplate, bossTemplate, indicatorTemplate;

  // Null until Build, which aims them at objects of the scene it makes; they are valid only while
  // that scene lives.
  GameManager* gm = nullptr;
  RaidManager* raid = nullptr;
  RaidUIManager* ui = nullptr;
  WavesProgressView* progress = nullptr;
  engine::Text* caption = nullptr;
  engine::Transform* indicators = nullptr;
  HpBar* castleBar = nullptr;
  engine::Image* castleBarFill = nullptr;
  CastleRaid* castle = nullptr;
  engine::PathCurve* road = nullptr;
  EnemiesSpawner* spawner = nullptr;
  WinScreen* win = nullptr;
  LoseScreen* lose = nullptr;
  CharacterResourcesManager* carried = nullptr;
  // Names the engine asked the scene loader for, oldest first. The scene made by Build is handed
  // over directly and is not recorded, and a second Build does not clear the list.
  std::vector<std::string> loadedScenes;

  RaidScene() {
    // Build names its scene after the first entry of tutorLevels or levels, so change these names
    // in both places.
    levels->lobby = "Lobby";
    levels->tutorLevels = {"Tutor 1"};
    levels->levels = {"Level 1", "Level 2"};
    enemyConfig->movementSpeed = 10.0f;
    bossConfig->movementSpeed = 10.0f;
    bossConfig->startHp = 100;
    wavesConfig->delayBetweenWaves = 1.0f;
    progression->goldForWinCount = 100;
    progression->diamondsForWinCount = 1;
    progression->diamondsForBossWinCount = 5;
    for (ResourceType type : {ResourceType::Gold, ResourceType::Diamond}) {
      ResourceData entry;
      entry.resourceType = type;
      // The enum's own value serves as the number, so the two entries cannot share one.
      entry.resourceNumberInGameData = static_cast<int>(type);
      resources->resourcesData.push_back(entry);
    }
    // Needs both enemy configs to exist already; their member initialisers have run by the time
    // this body starts.
    enemyTemplate = MakeEnemy("Grunt", false);
    bossTemplate = MakeEnemy("Boss", true);
    indicatorTemplate = std::make_unique<engine::Template>();
    auto& ind = indicatorTemplate->holder().CreateObject("Indicator");
    ind.AddComponent<engine::Image>();
    // The order matters: Look reads child 0 as "complete" and child 1 as "current". Both images
    // start off, which leaves only the root's image to show, the "pending" look.
    for (const char* look : {"Complete", "Current"})
      indicatorTemplate->holder()
          .CreateObject(look, &ind.transform())
          .AddComponent<engine::Image>()
          .SetEnabled(false);
    indicatorTemplate->SetRoot(ind);
  }

  /// A wave of `count` enemies in one group, or of the given groups.
  Wave WaveOf(std::vector<int> groups, bool boss = false) const {
    // Each number becomes one group of the same template: {2, 3} gives a group of 2 and a group of
    // 3, and an empty list gives a wave without groups. The groups hold plain template pointers,
    // so a wave must not outlive the fixture.
    std::vector<EnemiesGroup> list;
    for (int c : groups) list.emplace_back(boss ? bossTemplate.get() : enemyTemplate.get(), c);
    return Wave(1.0f, std::move(list));
  }

  /// An enemy kind: root with Enemy (or Boss), a trigger-free collider and a stopped-at-end
  /// path follower; a child "Model" with the animator and the view.
  std::unique_ptr<engine::Template> MakeEnemy(const std::string& name, bool boss) {
    // The objects live in the template's holder, so the references set below stay good when the
    // pointer is returned: only ownership moves, not the template.
    auto t = std::make_unique<engine::Template>();
    auto& h = t->holder();
    auto& root = h.CreateObject(name);
    auto& follower = root.AddComponent<engine::PathFollower>();
    follower.endOfPathInstruction = engine::EndOfPathInstruction::Stop;
    // Off in the template, and no path is set here: an enemy needs both a road and its follower
    // switched on before it can walk.
    follower.SetEnabled(false);
    root.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    auto& model = h.CreateObject("Model", &root.transform());
    auto& animator = model.AddComponent<engine::Animator>();
    auto& view = model.AddComponent<EnemyViewController>();
    view._animator.Reset(&animator);
    auto& spine = h.CreateObject("Spine", &model.transform());
    view._spine.Reset(&spine.transform());
    auto& ice = h.CreateObject("Ice", &root.transform()).AddComponent<engine::ParticleSystem>();
    ice.playOnAwake = false;
    // Both branches yield an Enemy pointer, so the wiring that follows is shared by the two kinds.
    Enemy* enemy = boss ? &root.AddComponent<Boss>() : &root.AddComponent<Enemy>();
    enemy->_pathFollower.Reset(&follower);
    enemy->_enemyViewController.Reset(&view);
    enemy->_enemyConfig.Reset(boss ? bossConfig.get() : enemyConfig.get());
    enemy->_icePrisonFx.Reset(&ice);
    // Only a boss carries its own health bar, on a world-space canvas 3 units above its root. The
    // downcast below relies on the same flag having chosen Boss above.
    if (boss) {
      auto& canvas = h.CreateObject("BarCanvas", &root.transform());
      canvas.transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
      canvas.AddComponent<engine::Canvas>().renderMode = engine::RenderMode::WorldSpace;
      auto& barObj = h.CreateObject("Bar", &canvas.transform());
      auto& bar = barObj.AddComponent<HpBar>();
      bar._fg.Reset(&h.CreateObject("Fill", &barObj.transform()).AddComponent<engine::Image>());
      static_cast<Boss*>(enemy)->_hpBar.Reset(&bar);
    }
    t->SetRoot(root);
    return t;
  }

  /// Builds the scene in `engine` and runs its first frame (the raid's start sequence).
  void Build(engine::Engine& engine, const std::vector<Wave>& waves, bool tutorial = false,
             bool firstTutorial = false, bool runFirstFrame = true) {
    // Stands in for real content: a scene change yields an empty scene of the requested name, and
    // the test checks loadedScenes to see where the game went.
    engine.SetSceneLoader([this](const std::string& name) {
      loadedScenes.push_back(name);
      return std::make_unique<engine::Scene>(name);
    });
    auto scene = std::make_unique<engine::Scene>(tutorial ? "Tutor 1" : "Level 1");
    // Set before the first object is created, as when a scene file is loaded, because components
    // are added below before their references are filled in.
    scene->SetLoading(true);
    auto& s = *scene;
    gm = &s.CreateObject("GameManager").AddComponent<GameManager>();
    gm->levelsConfig.Reset(levels.get());
    auto& refs = s.CreateObject("References").AddComponent<ReferencesRegistrator>();

    road = &s.CreateObject("Road").AddComponent<engine::PathCurve>();
    road->SetPoints({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, kRoadLength}});
    spawner = &s.CreateObject("Spawn").AddComponent<EnemiesSpawner>();
    // Off the road on purpose of position: 5 to the side and 5 behind its first point at the
    // origin, so a spawned enemy does not begin on the path.
    spawner->transform().SetPosition({5, 0, -5});

    auto& castleObj = s.CreateObject("Castle");
    // The castle stands at z 26 and the gate sits at local -1, which puts the trigger at 25, that
    // is kCastleZ. Change the two offsets together.
    castleObj.transform().SetPosition({0, 0, kCastleZ + 1.0f});
    auto& castleModel = castleObj.AddComponent<Castle>();
    castleModel._config.Reset(castleConfig.get());
    castle = &castleObj.AddComponent<CastleRaid>();
    castle->_castle.Reset(&castleModel);
    auto& gate = s.CreateObject("Gate", &castleObj.transform());
    gate.transform().SetLocalPosition({0, 0, -1.0f});
    auto& box = gate.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({4, 4, 1});

    auto& canvas = s.CreateObject("UI");
    canvas.AddComponent<engine::Canvas>();
    auto& global = canvas.AddComponent<GlobalUIManager>();
    global.resourcesPanel.Reset(&s.CreateObject("Panel", &canvas.transform()).AddComponent<ResourcesPanel>());
    auto& raidUi = s.CreateObject("RaidUI", &canvas.transform());
    ui = &raidUi.AddComponent<RaidUIManager>();
    auto& barObj = s.CreateObject("CastleBar", &raidUi.transform());
    castleBar = &barObj.AddComponent<HpBar>();
    castleBarFill = &s.CreateObject("Fill", &barObj.transform()).AddComponent<engine::Image>();
    castleBar->_fg.Reset(castleBarFill);
    ui->_castleHpBar.Reset(castleBar);
    auto& progressObj = s.CreateObject("Waves", &raidUi.transform());
    progress = &progressObj.AddComponent<WavesProgressView>();
    caption = &s.CreateObject("Caption", &progressObj.transform()).AddComponent<engine::Text>();
    caption->SetText(WavesProgressView::kCaption);
    // Left empty here; Look needs the indicators to have been created under it first.
    indicators = &s.CreateObject("Indicators", &progressObj.transform()).transform();
    progress->_waveText.Reset(caption);
    progress->_indicatorPrefab.Reset(indicatorTemplate.get());
    progress->_indicatorsContainer.Reset(indicators);
    ui->wavesProgress.Reset(progress);
    auto& winObj = s.CreateObject("WinScreen", &raidUi.transform());
    win = &winObj.AddComponent<WinScreen>();
    win->_config.Reset(progression.get());
    // Switched off once its config is set, so the raid starts with no end screen showing; the lose
    // screen is treated the same way.
    winObj.SetActive(false);
    ui->_winScreen.Reset(win);
    auto& loseObj = s.CreateObject("LoseScreen", &raidUi.transform());
    lose = &loseObj.AddComponent<LoseScreen>();
    loseObj.SetActive(false);
    ui->_loseScreen.Reset(lose);

    auto& carrier = s.CreateObject("Carried");
    carried = &carrier.AddComponent<CharacterResourcesManager>();
    for (ResourceType type : {ResourceType::Gold, ResourceType::Diamond}) {
      auto& r = s.CreateObject("Resource", &carrier.transform()).AddComponent<CharacterResource>();
      r._resourceType = type;
      r._saveData = true;  // carried gold and diamonds live in the record
      r._resourcesData.Reset(resources.get());
      carried->_characterResources.emplace_back(&r);
    }

    raid = &s.CreateObject("RaidManager").AddComponent<RaidManager>();
    raid->_waves = waves;
    // Six boss waves of 1 to 6 bosses (b = 0 gives 1, b = 5 gives 6), so the number of bosses on
    // the field tells which wave was used.
    for (int b = 0; b < 6; ++b) raid->_bossesWaves.push_back(WaveOf({1 + b}, true));
    raid->_enemiesPrefabs = {enemyTemplate.get(), bossTemplate.get()};
    raid->_wavesConfig.Reset(wavesConfig.get());
    raid->_isTutorialLevel = tutorial;
    raid->_isFirstTutorialLevel = firstTutorial;

    // Filled last, since every object listed must exist by now.
    refs._links = {&global, ui, raid, spawner, road, castle, carried};
    // The scene changes owner but not address, so the pointers gathered above remain valid.
    engine.SetActiveScene(std::move(scene));
    // Pass runFirstFrame as false to adjust the wired objects before the raid starts; the test
    // must then run the first frame itself.
    if (runFirstFrame) engine.Frame();
  }

  /// Live enemies of the scene.
  static std::vector<Enemy*> Enemies(engine::Engine& engine) {
    // An object queued for destruction can still be in the scene's list, and a dead enemy need not
    // be queued yet, so both are filtered out. Templates are not counted, as their objects live in
    // their own holders.
    std::vector<Enemy*> out;
    for (auto& o : engine.activeScene().objects())
      if (auto* e = o->GetComponent<Enemy>())
        if (!o->destroyQueued() && !e->isDead()) out.push_back(e);
    return out;
  }

  /// Kills every live enemy.
  static void KillAll(engine::Engine& engine) {
    // Walks a list gathered beforehand, so changes to the scene's objects during TakeDamage do not
    // disturb the loop. The damage is far above the boss's 100 health.
    for (Enemy* e : Enemies(engine)) e->TakeDamage(100000);
  }

  /// Indicator i's look: "pending", "current" or "complete".
  std::string Look(int i) const {
    // The index must name an existing indicator. The root's image is tested first, so while it is
    // on the answer is "pending" whatever the children show; "none" means all three images are
    // off.
    auto& ind = indicators->GetChild(i);
    if (ind.gameObject().GetComponent<engine::Image>()->enabled()) return "pending";
    if (ind.GetChild(0).gameObject().GetComponent<engine::Image>()->enabled()) return "complete";
    if (ind.GetChild(1).gameObject().GetComponent<engine::Image>()->enabled()) return "current";
    return "none";
  }
};
