/*
 * Loads the save in Awake, because Start reads the record to choose the first scene: tutorial
 * level number 1 opens the tutorial, any other value the lobby.
 */
#include "Scripts/Managers/AppInit.h"

#include "Scripts/Managers/SaveLoadManager.h"
#include "engine/content/Codec.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Analytics.h"

void AppInit::Awake() {
  SaveLoadManager::LoadGameData();
}

void AppInit::Start() {
  engine::Analytics::service().Initialize();
  engine::SceneManager::LoadScene(SaveLoadManager::Record().tutorLevelNumber == 1 ? kTutorialScene
                                                                                  : kLobbyScene);
}

void AppInit::Bind(engine::Binder<AppInit>&) {}
