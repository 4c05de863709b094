/*
 * Tells the engine's registry which game classes content may name, and gives the save system its
 * content-dependent limits. Configuration and building classes are registered by functions of
 * their own, called first and last; the rest are listed one by one in between. The limits travel
 * as a function: SaveLoadManager holds ContentLimits as its source, and that function reads the
 * castle configuration through the current asset database. GameManager::CastleLevelUp then bounds
 * the castle level with the limits SaveLoadManager reports.
 */
#include "Scripts/GameTypes.h"

#include "Scripts/Buildings/BuildingTypes.h"
#include "Scripts/Configs/CastleConfig.h"
#include "Scripts/Configs/ConfigTypes.h"
#include "Scripts/Configs/LevelsConfig.h"
#include "Scripts/Configs/ResourceType.h"
#include "Scripts/Debug/AreaDrawer.h"
#include "Scripts/Debug/Bouncer.h"
#include "Scripts/Debug/DebugMenu.h"
#include "Scripts/Debug/Destroyer.h"
#include "Scripts/Debug/FadeOut.h"
#include "Scripts/Debug/GizmosDrawer.h"
#include "Scripts/Debug/LightOff.h"
#include "Scripts/Debug/MakeScreenshotByMouseClick.h"
#include "Scripts/Debug/OreCrusher.h"
#include "Scripts/Debug/Rotator.h"
#include "Scripts/Debug/UICanvasGroup.h"
#include "Scripts/Debug/UIDebugMenu.h"
#include "Scripts/GameManager.h"
#include "Scripts/Gameplay/Character/CameraFollow.h"
#include "Scripts/Gameplay/Character/CameraFraming.h"
#include "Scripts/Gameplay/Character/CarriedResourcesView.h"
#include "Scripts/Gameplay/Character/Character.h"
#include "Scripts/Gameplay/Character/CharacterAnimatorController.h"
#include "Scripts/Gameplay/Character/CharacterResource.h"
#include "Scripts/Gameplay/Character/CharacterResourcesManager.h"
#include "Scripts/Gameplay/Character/CharacterTool.h"
#include "Scripts/Gameplay/Resources/CrystalsPointLobby.h"
#include "Scripts/Gameplay/Resources/CrystalsToDiamondsChanger.h"
#include "Scripts/Gameplay/Resources/FallingPart.h"
#include "Scripts/Gameplay/Resources/PartStack.h"
#include "Scripts/Gameplay/Resources/ResourceGroup.h"
#include "Scripts/Gameplay/Resources/ResourceItem.h"
#include "Scripts/Gameplay/Resources/ResourcePoint.h"
#include "Scripts/Gameplay/Resources/ResourcePointView.h"
#include "Scripts/Gameplay/Resources/ResourcesReceiver.h"
#include "Scripts/Gameplay/Resources/UnlockingZone.h"
#include "Scripts/Gameplay/Resources/UnlockingZoneOwner.h"
#include "Scripts/Lobby/BattleAcademy.h"
#include "Scripts/Lobby/BattleAcademyButton.h"
#include "Scripts/Lobby/BattleAcademyScreen.h"
#include "Scripts/Lobby/BuildingTutorials.h"
#include "Scripts/Lobby/Castle.h"
#include "Scripts/Lobby/CastleLobby.h"
#include "Scripts/Lobby/CastleUpgradeScreen.h"
#include "Scripts/Lobby/LobbyManager.h"
#include "Scripts/Lobby/LobbyUIManager.h"
#include "Scripts/Lobby/Portal.h"
#include "Scripts/Lobby/ToolsUpgradeButton.h"
#include "Scripts/Lobby/ToolsUpgradePlace.h"
#include "Scripts/Lobby/ToolsUpgradeScreen.h"
#include "Scripts/Lobby/TutorialLobby.h"
#include "Scripts/Lobby/UpgradeButton.h"
#include "Scripts/Managers/AppInit.h"
#include "Scripts/Managers/GameData.h"
#include "Scripts/Managers/PlayerSettings.h"
#include "Scripts/Managers/ReferencesRegistrator.h"
#include "Scripts/Managers/SaveLoadManager.h"
#include "Scripts/Raid/Boss.h"
#include "Scripts/Raid/BossCharge.h"
#include "Scripts/Raid/BossFreeze.h"
#include "Scripts/Raid/BossHeal.h"
#include "Scripts/Raid/BossShield.h"
#include "Scripts/Raid/BossSplit.h"
#include "Scripts/Raid/BossSummon.h"
#include "Scripts/Raid/BossWavesConfig.h"
#include "Scripts/Raid/CastleRaid.h"
#include "Scripts/Raid/DefenceFraming.h"
#include "Scripts/Raid/EnemiesGroup.h"
#include "Scripts/Raid/EnemiesSpawner.h"
#include "Scripts/Raid/Enemy.h"
#include "Scripts/Raid/EnemyViewController.h"
#include "Scripts/Raid/HudSeeThrough.h"
#include "Scripts/Raid/LoseScreen.h"
#include "Scripts/Raid/OccluderFade.h"
#include "Scripts/Raid/RaidManager.h"
#include "Scripts/Raid/RaidUIManager.h"
#include "Scripts/Raid/TutorialLevel.h"
#include "Scripts/Raid/Wave.h"
#include "Scripts/Raid/WavePreview.h"
#include "Scripts/Raid/WinScreen.h"
#include "Scripts/UI/CarriedResourceView.h"
#include "Scripts/UI/ConfettiBurst.h"
#include "Scripts/UI/GlobalUIManager.h"
#include "Scripts/UI/HintLine.h"
#include "Scripts/UI/HpBar.h"
#include "Scripts/UI/OrientationPlacement.h"
#include "Scripts/UI/PauseButton.h"
#include "Scripts/UI/PauseMenu.h"
#include "Scripts/UI/ResourceUIView.h"
#include "Scripts/UI/ResourcesMover.h"
#include "Scripts/UI/ResourcesPanel.h"
#include "Scripts/UI/ScreenFitter.h"
#include "Scripts/UI/SettingsPanel.h"
#include "Scripts/UI/SpeedToggle.h"
#include "Scripts/UI/TextCounter.h"
#include "Scripts/UI/UiBurst.h"
#include "Scripts/UI/WavesProgressView.h"
#include "Scripts/UI/WorldCanvas.h"
#include "Scripts/UI/WorldUiMover.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Codec.h"

namespace {
// The castle's configuration is the one the lobby's castle reads; content without one (tests
// that build their scenes in code) leaves the record's own bound.
GameData::Limits ContentLimits() {
  // Starts from the defaults and replaces one value at most. Without a database, without the
  // castle file, or with an asset of another type under that name, the defaults come back
  // unchanged.
  GameData::Limits limits;
  auto* db = engine::AssetDatabase::Current();
  // The order of the tests matters: the database pointer is checked before it is used, and the
  // file is looked up before Load is asked for it. ResolveFile takes the path with its extension,
  // while Load below takes the asset's name without one.
  if (!db || db->ResolveFile("configs/castle.json").empty()) return limits;
  // The pointer form of dynamic_cast gives null for an asset that is not a CastleConfig, where the
  // reference form would throw. Only the number is copied out, so the limits keep no tie to the
  // asset: a maxLevel of 8 simply becomes a maxCastleLevel of 8.
  if (auto* castle = dynamic_cast<CastleConfig*>(&db->Load("configs/castle")))
    limits.maxCastleLevel = castle->maxLevel;
  return limits;
}
}  // namespace

// To make a new component available to content, include its header above and add its line here,
// unless it belongs with the configuration or building classes. The lines do not follow the order
// of the includes, so search for the class name before adding one.
void RegisterGameTypes() {
  auto& r = engine::Registry::Get();
  // CastleConfig, which ContentLimits casts to, and LevelsConfig, which GameManager holds, are not
  // in the list below; configuration classes belong in this call.
  RegisterConfigTypes();
  // GameData also supplies the Limits type that ContentLimits fills in.
  r.Register<GameData>();
  r.Register<PlayerSettings>();
  r.Register<AppInit>();
  r.Register<SaveLoadManager>();
  // The function itself is handed over, not a result worked out here, so SaveLoadManager can ask
  // for limits when it needs them instead of keeping a number fixed at registration. ContentLimits
  // is private to this file, and this pointer is how other code reaches it.
  SaveLoadManager::SetLimitsSource(&ContentLimits);
  r.Register<GameManager>();
  r.Register<ReferencesRegistrator>();
  // GameManager::Start looks up this class, the lobby and raid interfaces, the raid manager and
  // the character as references in the scene. CameraFollow also takes its joystick from this one.
  r.Register<GlobalUIManager>();
  r.Register<LobbyUIManager>();
  r.Register<Character>();
  r.Register<ResourcesPanel>();
  r.Register<EnemiesGroup>();
  r.Register<Wave>();
  r.Register<BossWavesConfig>();
  r.Register<RaidManager>();
  r.Register<TutorialLevel>();
  r.Register<EnemiesSpawner>();
  r.Register<EnemyViewController>();
  r.Register<Enemy>();
  r.Register<Boss>();
  r.Register<BossCharge>();
  r.Register<BossShield>();
  r.Register<BossSummon>();
  r.Register<BossHeal>();
  r.Register<BossFreeze>();
  r.Register<BossSplit>();
  r.Register<CastleRaid>();
  r.Register<WavesProgressView>();
  r.Register<PauseMenu>();
  r.Register<PauseButton>();
  r.Register<SettingsPanel>();
  r.Register<SpeedToggle>();
  r.Register<WavePreview>();
  r.Register<WinScreen>();
  r.Register<LoseScreen>();
  r.Register<WorldCanvas>();
  r.Register<ScreenFitter>();
  r.Register<UiBurst>();
  r.Register<OrientationPlacement>();
  r.Register<HudSeeThrough>();
  r.Register<DefenceFraming>();
  r.Register<OccluderFade>();
  r.Register<HintLine>();
  r.Register<CarriedResourceView>();
  r.Register<CameraFraming>();
  r.Register<CarriedResourcesView>();
  r.Register<WorldUiMover>();
  r.Register<ConfettiBurst>();
  r.Register<RaidUIManager>();
  r.Register<ToolsUpgradeScreen>();
  r.Register<CastleUpgradeScreen>();
  r.Register<BattleAcademyScreen>();
  r.Register<Castle>();
  r.Register<CastleLobby>();
  r.Register<UpgradeButton>();
  r.Register<ToolsUpgradePlace>();
  r.Register<ToolsUpgradeButton>();
  r.Register<BattleAcademy>();
  r.Register<BattleAcademyButton>();
  r.Register<ResourceGroup>();
  r.Register<PartStack>();
  // GameManager::InitResources gathers these points by type and ranks them, and a lost raid makes
  // those that save progress forget it.
  r.Register<ResourcePoint>();
  r.Register<ResourcePointView>();
  r.Register<FallingPart>();
  r.Register<ResourceItem>();
  r.Register<CharacterTool>();
  r.Register<CharacterAnimatorController>();
  r.Register<CameraFollow>();
  r.Register<CharacterResource>();
  r.Register<CharacterResourcesManager>();
  r.Register<CrystalsPointLobby>();
  r.Register<ResourcesReceiver>();
  r.Register<TextCounter>();
  r.Register<ResourceUIView>();
  r.Register<ResourcesMover>();
  r.Register<HpBar>();
  r.Register<UnlockingZone>();
  r.Register<UnlockingZoneOwner>();
  r.Register<CrystalsToDiamondsChanger>();
  r.Register<BuildingTutorials>();
  r.Register<LobbyManager>();
  r.Register<TutorialLobby>();
  r.Register<Portal>();
  // No build switch surrounds the debug classes, so scenes that contain them use the same list in
  // each build. Keep this line together with the next: UIDebugMenu forwards its buttons to the
  // scene's DebugMenu and throws MissingReferenceError when there is none.
  r.Register<DebugMenu>();
  r.Register<UIDebugMenu>();
  r.Register<UICanvasGroup>();
  // From here on, several classes live in the Debug folder yet serve ordinary scenes, such as
  // FadeOut for splats on the road and OreCrusher for the quarry. Do not drop them as development
  // tools.
  r.Register<Bouncer>();
  r.Register<Rotator>();
  r.Register<LightOff>();
  r.Register<Destroyer>();
  r.Register<FadeOut>();
  r.Register<OreCrusher>();
  r.Register<GizmosDrawer>();
  r.Register<AreaDrawer>();
  r.Register<MakeScreenshotByMouseClick>();
  // Building classes are added in their own function, so a new building type does not need a line
  // in this list.
  RegisterBuildingTypes();
}
