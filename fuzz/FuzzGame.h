#pragma once
// The small game the framework targets run: a headless runtime over fuzz/content with its one
// scene loaded, made on first use and kept for the whole run, and the reset that puts back what
// a decoder may have changed, so that every input meets the same game.

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/Runtime.h"
#include "velakit/actions/ActionList.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/ActionParameter.h"
#include "velakit/core/Event.h"

namespace VelaFuzz {

/// The framework's process-wide switches back to their defaults, as every test runtime starts.
void ResetFrameworkStatics();

/// A runtime over a content folder, started as the headless game starts one: the framework's
/// types registered, the process-wide switches reset, 60 frames a second on a manual clock and
/// the headless backends, which end with it.
class GameRuntime {
public:
    explicit GameRuntime(const std::filesystem::path& contentRoot);
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    Engine::Runtime& Get() { return *runtime_; }

private:
    std::unique_ptr<Engine::Runtime> runtime_;
};

class FuzzGame {
public:
    static FuzzGame& Get();
    ~FuzzGame();
    FuzzGame(const FuzzGame&) = delete;
    FuzzGame& operator=(const FuzzGame&) = delete;

    Engine::Runtime& Runtime() { return runtime_.Get(); }
    /// The scene list with one parameter of each type (constant ID 4521).
    Vela::ActionList& Authored() { return *authored_; }
    /// The saveable asset list "Paused".
    Vela::ActionListAsset& PausedAsset() { return *pausedAsset_; }

    /// Stops every list and drops every registry record, and gives the list's parameters, the
    /// global variables and the custom tokens their authored values again.
    void Reset();

private:
    FuzzGame();

    GameRuntime runtime_;
    Vela::ActionList* authored_ = nullptr;
    Vela::ActionListAsset* pausedAsset_ = nullptr;
    std::vector<Vela::ActionParameter> authoredParameters_;
    Vela::EventSubscription tokenReplies_;
};

}  // namespace VelaFuzz
