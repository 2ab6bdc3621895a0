/*
 * Brings up one headless game for the process and returns it to its starting state between inputs.
 * The slow work happens once, in the constructor: the runtime member starts first, then the scene
 * loads, and the objects and managers needed later are checked, so Reset can dereference them
 * without testing. Reset stops what is running first, then restores the registries, parameters and
 * variables. The targets call it before they hand the game an input.
 */
#include "FuzzGame.h"

#include <mutex>
#include <string>

#include "FuzzSupport.h"
#include "engine/backends/Backends.h"
#include "engine/content/Assets.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "velakit/Velakit.h"
#include "velakit/actions/ActionListAssetManager.h"
#include "velakit/actions/ActionListManager.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/StateHandler.h"
#include "velakit/variables/LanguageQueries.h"
#include "velakit/variables/RuntimeVariables.h"

namespace VelaFuzz {

void ResetFrameworkStatics() {
    Vela::LanguageQueries::Current() = {};
    Vela::StateHandler::SetAudioListenerPaused(false);
    Vela::ActionListManager::autosave = nullptr;
}

GameRuntime::GameRuntime(const std::filesystem::path& contentRoot) {
    QuietLog();
    // The backend table is the process's: the first game fills it for every later one.
    static std::once_flag backendsRegistered;
    std::call_once(backendsRegistered, Engine::RegisterBackends);
    Vela::RegisterTypesOnce();
    // Repeated for each runtime, unlike the backend registration, because these switches are
    // static and would carry over from an earlier one.
    ResetFrameworkStatics();
    Engine::RuntimeConfig config;
    config.contentRoot = contentRoot;
    config.fixedFrameSeconds = 1.0 / 60.0;
    runtime_ = std::make_unique<Engine::Runtime>(config);
    Engine::InstallBackends(*runtime_, Engine::BackendKind::Headless, "");
}

// The body runs before runtime_ is destroyed, so the backends still have a live runtime to shut
// down with.
GameRuntime::~GameRuntime() {
    Engine::ShutdownBackends(*runtime_);
}

FuzzGame& FuzzGame::Get() {
    static FuzzGame game;
    return game;
}

FuzzGame::FuzzGame() : runtime_(ContentFolder()) {
    Require(Runtime().Scenes().Load("Fuzz"), "the fuzz scene loads");
    Runtime().Tick();

    Engine::SceneObject* object = Runtime().World().FindObject("Authored");
    authored_ = object != nullptr ? object->GetComponent<Vela::ActionList>() : nullptr;
    pausedAsset_ = Engine::Assets().Load<Vela::ActionListAsset>("SaveableData/ActionLists/Paused");
    Require(authored_ != nullptr && pausedAsset_ != nullptr, "the fuzz scene has its lists");
    Require(Vela::KickStarter::actionListManager() != nullptr &&
                Vela::KickStarter::actionListAssetManager() != nullptr &&
                Vela::KickStarter::runtimeVariables() != nullptr,
            "the fuzz game started");
    // Copied before any input has run; Reset assigns this copy back over whatever a decoder wrote.
    authoredParameters_ = authored_->parameters;
    // Game code answering "[item:...]" tokens, so that pass has something to do.
    tokenReplies_ = Vela::EventManager::OnRequestTextTokenReplacement.Add(
        [](const std::string& key, const std::string& value) { return key + "=" + value; });
}

// Members are destroyed in reverse order of declaration, so the token subscription goes before the
// runtime.
FuzzGame::~FuzzGame() = default;

void FuzzGame::Reset() {
    Vela::ActionListManager& lists = *Vela::KickStarter::actionListManager();
    lists.KillAllLists();
    lists.LoadData("", nullptr);
    Vela::KickStarter::actionListAssetManager()->LoadData("");
    authored_->parameters = authoredParameters_;

    Vela::RuntimeVariables& variables = *Vela::KickStarter::runtimeVariables();
    variables.TransferFromManager();
    variables.ClearCustomTokens();
    // Must name the key that the constructor's token handler is there to answer.
    variables.SetTextEventTokenKeys({"item"});
    ResetFrameworkStatics();
}

}  // namespace VelaFuzz
