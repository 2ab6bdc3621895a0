/*
 * Builds log messages, adding the action's origin where one is given, and sends them all through
 * Write. Write settles whether the message is displayed, offers it to the event hub, then passes
 * the resulting text to the engine log at the matching severity. A file-wide flag keeps a
 * listener's own logging from raising the event again.
 */
#include "velakit/core/VelaDebug.h"

#include "engine/core/Log.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"

namespace Vela {
namespace {

// Set while OnDebugLog is being raised: a listener that logs writes straight to the log, since
// raising the event again would recurse without end.
bool raisingDebugLog = false;

}  // namespace

void VelaDebug::Log(std::string_view message, Engine::Object* context) {
    Write(DebugLogType::Info, std::string(message), context);
}

void VelaDebug::LogWarning(std::string_view message, Engine::Object* context) {
    Write(DebugLogType::Warning, std::string(message), context);
}

void VelaDebug::LogError(std::string_view message, Engine::Object* context) {
    Write(DebugLogType::Error, std::string(message), context);
}

void VelaDebug::Log(std::string_view message, const ActionOrigin& origin, Engine::Object* context) {
    Write(DebugLogType::Info, std::string(message) + OriginSuffix(origin), context);
}

void VelaDebug::LogWarning(std::string_view message, const ActionOrigin& origin,
                           Engine::Object* context) {
    Write(DebugLogType::Warning, std::string(message) + OriginSuffix(origin), context);
}

void VelaDebug::LogError(std::string_view message, const ActionOrigin& origin,
                         Engine::Object* context) {
    Write(DebugLogType::Error, std::string(message) + OriginSuffix(origin), context);
}

bool VelaDebug::CanDisplay(DebugLogType type) {
    const SettingsManager* settings = KickStarter::settingsManager();
    if (settings == nullptr) {
        return true;
    }
    switch (settings->showDebugLogs) {
        case ShowDebugLogs::Always:
            return true;
        case ShowDebugLogs::OnlyWarningsOrErrors:
            return type != DebugLogType::Info;
        case ShowDebugLogs::Never:
            return false;
    }
    // Reached when the stored setting matches none of the cases; the message is then shown.
    return true;
}

// A list that holds the action takes precedence over the action's own names. Index 3 in a list
// called Intro gives "(From Action #3 in ActionList 'Intro')" on a new line.
std::string VelaDebug::OriginSuffix(const ActionOrigin& origin) {
    if (origin.listHoldsAction) {
        return "\n(From Action #" + std::to_string(origin.actionIndex) + " in ActionList '" +
               origin.listObjectName + "')";
    }
    if (origin.actionKnown) {
        return "\n(From Action '" + origin.actionCategory + ": " + origin.actionTitle + "')";
    }
    return {};
}

void VelaDebug::Write(DebugLogType type, std::string message, Engine::Object* context) {
    // Settled before the event, because listeners receive the result as an argument. They are
    // called even for messages the settings keep out of the log.
    const bool display = CanDisplay(type);
    // Null during a nested call as well as without a hub; either way the text goes on unchanged.
    EventManager* events = raisingDebugLog ? nullptr : KickStarter::eventManager();
    if (events != nullptr) {
        raisingDebugLog = true;
        message = events->Call_OnDebugLog(message, type, context, display);
        raisingDebugLog = false;
    }
    if (!display) {
        return;
    }
    // Added after the event, so listeners get the text without the suffix and their rewriting
    // can't remove it.
    message += kSuffix;
    switch (type) {
        case DebugLogType::Info:
            Engine::Log::Info(message, context);
            break;
        case DebugLogType::Warning:
            Engine::Log::Warning(message, context);
            break;
        case DebugLogType::Error:
            Engine::Log::Error(message, context);
            break;
    }
}

}  // namespace Vela
