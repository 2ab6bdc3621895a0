#pragma once
// The registry of running lists in the scene (game engine object). Thin for now: it arrives with
// the ActionList engine. Its answers are plain fields so that scenes and tests can set them
// meanwhile.

#include "engine/scene/Component.h"

namespace Vela {

class ActionList;

class ActionListManager final : public Engine::Component {
public:
    /// Stands in for a running list that blocks gameplay.
    bool blockingListRunning = false;
    /// Stands in for a running blocking list that may unfreeze pause menus.
    bool unfreezingListRunning = false;

    /// Whether a running list other than `except` blocks gameplay.
    bool IsGameplayBlocked(const ActionList* except = nullptr, bool showSaveDebug = false) const;
    /// Whether a blocking list that may unfreeze pause menus is running.
    bool IsGameplayBlockedAndUnfrozen() const { return unfreezingListRunning; }
};

}  // namespace Vela
