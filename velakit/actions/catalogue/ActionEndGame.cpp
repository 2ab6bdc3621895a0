#include "velakit/actions/catalogue/ActionEndGame.h"

#include <string>

#include "engine/Runtime.h"
#include "engine/content/FieldVisitor.h"
#include "velakit/actions/ActionList.h"
#include "velakit/core/KickStarter.h"
#include "velakit/save/SaveSystem.h"

namespace Vela {

void ActionEndGame::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("endGameType", endGameType);
    v.Field("chooseSceneBy", chooseSceneBy);
    v.Field("sceneNumber", sceneNumber);
    v.Field("sceneName", sceneName);
    v.Field("resetMenus", resetMenus);
}

void ActionEndGame::WarnMissing(std::string_view what) {
    LogWarning("'Engine: End game' cannot " + std::string(what) +
                   ": that subsystem is not part of this build.",
               parentList_.Get());
}

float ActionEndGame::Run() {
    switch (endGameType) {
        case Vela_EndGameType::QuitGame:
            if (Engine::Runtime::Exists()) {
                Engine::Runtime::Get().RequestQuit();
            }
            break;
        case Vela_EndGameType::LoadAutosave:
            if (SaveSystem* save = KickStarter::saveSystem()) {
                save->LoadAutoSave();
            } else {
                WarnMissing("load the autosave");
            }
            break;
        case Vela_EndGameType::ResetScene:
            WarnMissing("reload the current scene");
            break;
        case Vela_EndGameType::RestartGame:
            if (chooseSceneBy == ChooseSceneBy::Name) {
                // Scene names are not mapped to build indices in this build.
                WarnMissing("find the scene '" + sceneName + "' by name");
                break;
            }
            KickStarter::RestartGame(resetMenus, sceneNumber);
            break;
    }
    return 0;
}

}  // namespace Vela
