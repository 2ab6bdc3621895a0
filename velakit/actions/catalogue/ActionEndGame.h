/*
 * Declares an action that is a dead end in its list: it offers no sockets and its next output
 * index is fixed, whichever ending is chosen. The authored fields select the ending, and Run acts
 * on them directly, with no run-time copies to prepare. The parent list is held only to give
 * warnings their context.
 */
#pragma once
// Ends the game: quits the application, loads the autosave, reloads the scene or restarts.
// Nothing follows it in its list.

#include <string>

#include "velakit/actions/Action.h"

namespace Vela {

class ActionEndGame : public Action {
public:
    enum class Vela_EndGameType : int32_t {
        QuitGame = 0,
        LoadAutosave = 1,
        ResetScene = 2,
        RestartGame = 3,
    };
    enum class ChooseSceneBy : int32_t { Number = 0, Name = 1 };

    Vela_EndGameType endGameType = Vela_EndGameType::QuitGame;
    // Read only for RestartGame; it decides whether sceneNumber or sceneName picks the scene.
    ChooseSceneBy chooseSceneBy = ChooseSceneBy::Number;
    int32_t sceneNumber = 0;
    std::string sceneName;
    bool resetMenus = false;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    ActionCategory Category() const override { return ActionCategory::Engine; }
    std::string_view Title() const override { return "End game"; }
    std::string_view Description() const override {
        return "Ends the current game, either by loading an autosave, restarting or quitting the "
               "game executable.";
    }
    int32_t NumSockets() const override { return 0; }
    void AssignParentList(ActionList* list) override { parentList_ = list; }
    float Run() override;
    // Agrees with the zero sockets above; changing one calls for changing the other.
    int32_t GetNextOutputIndex() override { return -1; }

private:
    void WarnMissing(std::string_view what);

    Engine::Ref<ActionList> parentList_;
};

}  // namespace Vela
