#include "Scripts/GameTypes.h"

#include "Scripts/Buildings/BuildingTypes.h"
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
#include "Scripts/Gameplay/Character/CameraFollow.h"
#include "Scripts/Gameplay/Character/CameraFraming.h"
#include "Scripts/Gameplay/Character/Character.h"
#include "Scripts/Gameplay/Character/CharacterAnimatorController.h"
#include "Scripts/Gameplay/Character/CharacterResource.h"
#include "Scripts/Gameplay/Character/CharacterResourcesManager.h"
#include "Scripts/Gameplay/Character/CharacterTool.h"
#include "Scripts/Gameplay/Resources/CrystalsPointLobby.h"
#include "Scripts/Gameplay/Resources/CrystalsToDiamondsChanger.h"
#include "Scripts/Gameplay/Resources/FallingPart.h"
#include "Scripts/Gameplay/Resources/ResourceItem.h"
#include "Scripts/Gameplay/Resources/ResourcePoint.h"
#include "Scripts/Gameplay/Resources/ResourcePointView.h"
#include "Scripts/Gameplay/Resources/ResourcesReceiver.h"
#include "Scripts/Gameplay/Resources/UnlockingZone.h"
#include "Scripts/Gameplay/Resources/UnlockingZoneOwner.h"
#include "Scripts/Lobby/BattleAcademy.h"
#include "Scripts/Lobby/BattleAcademyButton.h"
#include "Scripts/Lobby/BattleAcademyScreen.h"
#include "Scripts/Lobby/Castle.h"
#include "Scripts/Lobby/CastleLobby.h"
#include "Scripts/Lobby/CastleUpgradeScreen.h"
#include "Scripts/Lobby/LobbyManager.h"
#include "Scripts/Lobby/ToolsUpgradeButton.h"
#include "Scripts/Lobby/ToolsUpgradePlace.h"
#include "Scripts/Lobby/ToolsUpgradeScreen.h"
#include "Scripts/Lobby/TutorialLobby.h"
#include "Scripts/Lobby/UpgradeButton.h"
#include "Scripts/Managers/AppInit.h"
#include "Scripts/Managers/GameData.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/GlobalUIManager.h"
#include "Scripts/Managers/LobbyUIManager.h"
#include "Scripts/Managers/ReferencesRegistrator.h"
#include "Scripts/Managers/SaveLoadManager.h"
#include "Scripts/Raid/Boss.h"
#include "Scripts/Raid/CastleRaid.h"
#include "Scripts/Raid/EnemiesGroup.h"
#include "Scripts/Raid/EnemiesSpawner.h"
#include "Scripts/Raid/Enemy.h"
#include "Scripts/Raid/EnemyViewController.h"
#include "Scripts/Raid/Portal.h"
#include "Scripts/Raid/RaidManager.h"
#include "Scripts/Raid/TutorialLevel.h"
#include "Scripts/Raid/Wave.h"
#include "Scripts/UI/CarriedResourceView.h"
#include "Scripts/UI/CarriedResourcesView.h"
#include "Scripts/UI/ConfettiBurst.h"
#include "Scripts/UI/HpBar.h"
#include "Scripts/UI/LoseScreen.h"
#include "Scripts/UI/OrientationPlacement.h"
#include "Scripts/UI/RaidUIManager.h"
#include "Scripts/UI/ResourceUIView.h"
#include "Scripts/UI/ResourcesMover.h"
#include "Scripts/UI/ResourcesPanel.h"
#include "Scripts/UI/ScreenFitter.h"
#include "Scripts/UI/TextCounter.h"
#include "Scripts/UI/UiBurst.h"
#include "Scripts/UI/WavesProgressView.h"
#include "Scripts/UI/WinScreen.h"
#include "Scripts/UI/WorldCanvas.h"
#include "Scripts/UI/WorldUiMover.h"
#include "engine/content/Codec.h"

void RegisterGameTypes() {
  auto& r = engine::Registry::Get();
  RegisterConfigTypes();
  r.RegisterEnum<ResourceType>(
      {{"Wood", 0}, {"Stone", 1}, {"Wheat", 2}, {"Gold", 3}, {"Crystal", 4}, {"Diamond", 5}});
  r.Register<GameData>("GameData");
  r.Register<LevelsConfig>("LevelsConfig");
  r.Register<AppInit>("AppInit");
  r.Register<SaveLoadManager>("SaveLoadManager");
  r.Register<GameManager>("GameManager");
  r.Register<ReferencesRegistrator>("ReferencesRegistrator");
  r.Register<GlobalUIManager>("GlobalUIManager");
  r.Register<LobbyUIManager>("LobbyUIManager");
  r.Register<Character>("Character");
  r.Register<ResourcesPanel>("ResourcesPanel");
  r.Register<EnemiesGroup>("EnemiesGroup");
  r.Register<Wave>("Wave");
  r.Register<RaidManager>("RaidManager");
  r.Register<TutorialLevel>("TutorialLevel");
  r.Register<EnemiesSpawner>("EnemiesSpawner");
  r.Register<EnemyViewController>("EnemyViewController");
  r.Register<Enemy>("Enemy");
  r.Register<Boss>("Boss");
  r.Register<CastleRaid>("CastleRaid");
  r.Register<WavesProgressView>("WavesProgressView");
  r.Register<WinScreen>("WinScreen");
  r.Register<LoseScreen>("LoseScreen");
  r.Register<WorldCanvas>("WorldCanvas");
  r.Register<ScreenFitter>("ScreenFitter");
  r.Register<UiBurst>("UiBurst");
  r.Register<OrientationPlacement>("OrientationPlacement");
  r.Register<CarriedResourceView>("CarriedResourceView");
  r.Register<CameraFraming>("CameraFraming");
  r.Register<CarriedResourcesView>("CarriedResourcesView");
  r.Register<WorldUiMover>("WorldUiMover");
  r.Register<ConfettiBurst>(ConfettiBurst::kTypeName);
  r.Register<RaidUIManager>("RaidUIManager");
  r.Register<ToolsUpgradeScreen>("ToolsUpgradeScreen");
  r.Register<CastleUpgradeScreen>("CastleUpgradeScreen");
  r.Register<BattleAcademyScreen>("BattleAcademyScreen");
  r.Register<Castle>("Castle");
  r.Register<CastleLobby>("CastleLobby");
  r.Register<UpgradeButton>("UpgradeButton");
  r.Register<ToolsUpgradePlace>("ToolsUpgradePlace");
  r.Register<ToolsUpgradeButton>("ToolsUpgradeButton");
  r.Register<BattleAcademy>("BattleAcademy");
  r.Register<BattleAcademyButton>("BattleAcademyButton");
  r.Register<ResourcePoint>("ResourcePoint");
  r.Register<ResourcePointView>("ResourcePointView");
  r.Register<FallingPart>("FallingPart");
  r.Register<ResourceItem>("ResourceItem");
  r.Register<CharacterTool>("CharacterTool");
  r.Register<CharacterAnimatorController>("CharacterAnimatorController");
  r.Register<CameraFollow>("CameraFollow");
  r.Register<CharacterResource>("CharacterResource");
  r.Register<CharacterResourcesManager>("CharacterResourcesManager");
  r.Register<CrystalsPointLobby>("CrystalsPointLobby");
  r.Register<ResourcesReceiver>("ResourcesReceiver");
  r.Register<TextCounter>("TextCounter");
  r.Register<ResourceUIView>("ResourceUIView");
  r.Register<ResourcesMover>("ResourcesMover");
  r.Register<HpBar>("HpBar");
  r.Register<UnlockingZone>("UnlockingZone");
  r.Register<UnlockingZoneOwner>("UnlockingZoneOwner");
  r.Register<CrystalsToDiamondsChanger>("CrystalsToDiamondsChanger");
  r.Register<LobbyManager>("LobbyManager");
  r.RegisterEnum<TutorialLobby::State>({{"None", 0},
                                        {"Changer", 1},
                                        {"Crystals", 2},
                                        {"Changer2", 3},
                                        {"Castle", 4},
                                        {"Portal", 5},
                                        {"BattleAcademy", 6},
                                        {"ToolsUpgrade", 7}});
  r.Register<TutorialLobby>("TutorialLobby");
  r.Register<Portal>("Portal");
  r.Register<DebugMenu>("DebugMenu");
  r.Register<UIDebugMenu>("UIDebugMenu");
  r.Register<UICanvasGroup>("UICanvasGroup");
  r.Register<Bouncer>("Bouncer");
  r.Register<Rotator>("Rotator");
  r.Register<LightOff>("LightOff");
  r.Register<Destroyer>("Destroyer");
  r.Register<FadeOut>(FadeOut::kTypeName);
  r.Register<OreCrusher>("OreCrusher");
  r.Register<GizmosDrawer>("GizmosDrawer");
  r.Register<AreaDrawer>("AreaDrawer");
  r.Register<MakeScreenshotByMouseClick>("MakeScreenshotByMouseClick");
  RegisterBuildingTypes();
}
