#pragma once
// The framework's logging: filtered by the settings, passed through the event hub's OnDebugLog
// (a listener may rewrite the text), and marked as coming from the framework.

#include <cstdint>
#include <string>
#include <string_view>

#include "velakit/core/GameState.h"

namespace Engine {
class Object;
}

namespace Vela {

class VelaDebug {
public:
    /// Where a message from an action comes from. The ActionList engine fills it from its list
    /// and action; until then callers fill it by hand.
    struct ActionOrigin {
        /// The list exists and holds the action: the message names the list and the index.
        bool listHoldsAction = false;
        std::string listObjectName;
        int32_t actionIndex = -1;
        /// Only the action is known: the message names its category and title.
        bool actionKnown = false;
        std::string actionCategory;
        std::string actionTitle;
    };

    static void Log(std::string_view message, Engine::Object* context = nullptr);
    static void LogWarning(std::string_view message, Engine::Object* context = nullptr);
    static void LogError(std::string_view message, Engine::Object* context = nullptr);
    static void Log(std::string_view message, const ActionOrigin& origin,
                    Engine::Object* context = nullptr);
    static void LogWarning(std::string_view message, const ActionOrigin& origin,
                           Engine::Object* context = nullptr);
    static void LogError(std::string_view message, const ActionOrigin& origin,
                         Engine::Object* context = nullptr);

    /// Whether messages of this type reach the log: always without a settings manager, else as
    /// its `showDebugLogs` says.
    static bool CanDisplay(DebugLogType type);

    /// The text appended to every message written.
    static constexpr std::string_view kSuffix = "\n\n -> Vela debug logger";

    /// The suffix that names where an action's message comes from ("" when nothing is known).
    static std::string OriginSuffix(const ActionOrigin& origin);

private:
    static void Write(DebugLogType type, std::string message, Engine::Object* context);
};

}  // namespace Vela
