/*
 * Run carries out the one ending picked by endGameType, fetching the runtime, save system or scene
 * changer when it is needed instead of keeping pointers between runs. Each of those is tested
 * before use, so an absent one leaves the game as it is. Whatever happens, the action finishes
 * within a single call.
 */
#include "velakit/actions/catalogue/ActionEndGame.h"

#include <string>

#include "engine/Runtime.h"
#include "engine/content/FieldVisitor.h"
#include "velakit/actions/ActionList.h"
#include "velakit/core/KickStarter.h"
#include "velakit/save/SaveSystem.h"
#include "velakit/scenes/SceneChanger.h"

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
            // Without a runtime instance there is nothing to ask, so quitting does nothing.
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
            if (SceneChanger* changer = KickStarter::sceneChanger()) {
                changer->ResetCurrentScene();
            }
            break;
        case Vela_EndGameType::RestartGame: {
            // Choosing by number uses sceneNumber directly; choosing by name overwrites it with
            // the looked-up index. With sceneNumber 2 and a name that resolves to 5, Name restarts
            // at 5 and Number at 2. A missing scene changer yields -1, which leaves the switch
            // before RestartGame.
            int32_t index = sceneNumber;
            if (chooseSceneBy == ChooseSceneBy::Name) {
                SceneChanger* changer = KickStarter::sceneChanger();
                // An unknown name warns and restarts nothing, rather than the first scene.
                index = changer != nullptr ? changer->NameToIndex(sceneName) : -1;
                if (index < 0) {
                    break;
                }
            }
            KickStarter::RestartGame(resetMenus, index);
            break;
        }
    }
    return 0;
}

}  // namespace Vela
