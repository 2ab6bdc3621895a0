/*
 * Implements what actions share: their stored fields, the endings that say where control goes
 * next, creation by type name, logging, and the lookups that let a list's parameters override an
 * action's own fields. The Assign functions follow one pattern: find the parameter by ID, check
 * its type where that matters, and otherwise return the field passed in. Scene objects take a
 * longer path that also tries constant IDs. Log messages pass through Write, which adds where the
 * action sits if the context is an action list.
 */
#include "velakit/actions/Action.h"

#include "engine/content/FieldVisitor.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "velakit/actions/ActionList.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/ActionParameter.h"
#include "velakit/actions/ActionsManager.h"
#include "velakit/actions/Cutscene.h"
#include "velakit/actions/ParameterTokens.h"
#include "velakit/characters/Player.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/save/ConstantID.h"
#include "velakit/variables/LanguageQueries.h"
#include "velakit/variables/Variables.h"

namespace Vela {

Action::Action() = default;

// The single-ending fields are still visited beside endings, because Upgrade reads them to build
// the first entry of that list. The quoted names identify the stored fields, so renaming a member
// should leave its text unchanged.
void Action::VisitFields(Engine::FieldVisitor& v) {
    Engine::Object::VisitFields(v);
    v.Field("id", id);
    v.Field("category", category);
    v.Field("title", title);
    v.Field("description", description);
    v.Field("isDisplayed", isDisplayed);
    v.Field("showComment", showComment);
    v.Field("comment", comment);
    v.Field("willWait", willWait);
    v.Field("isRunning", isRunning);
    v.Field("lastRunOutput", lastRunOutput);
    v.Field("endAction", endAction);
    v.Field("skipAction", skipAction);
    v.Field("skipActionActual", skipActionActual);
    v.Field("linkedCutscene", linkedCutscene);
    v.Field("linkedAsset", linkedAsset);
    v.Field("endings", endings);
    v.Field("isEnabled", isEnabled);
    v.Field("isAssetFile", isAssetFile);
    v.Field("isMarked", isMarked);
    v.Field("isBreakPoint", isBreakPoint);
}

// Converts the single-ending fields into one entry of endings. A skipAction of -99 marks the
// conversion as done, and a filled list also stops it, so repeated calls add nothing. For example,
// skipAction 3 with an empty list gives one ending that holds 3, and the field then becomes -99.
void Action::Upgrade() {
    if (skipAction == -99 || !endings.empty()) {
        return;
    }
    ActionEnd ending;
    ending.resultAction = endAction;
    ending.skipAction = skipAction;
    ending.skipActionActual = skipActionActual;
    ending.linkedCutscene = linkedCutscene;
    ending.linkedAsset = linkedAsset;
    endings.push_back(ending);
    skipAction = -99;
}

// Writes the single-ending fields and leaves endings alone. If endings is empty, a later Upgrade
// turns these values into its first entry, unless skipAction is -99.
void Action::SetOutput(const ActionEnd& end) {
    endAction = end.resultAction;
    skipAction = end.skipAction;
    skipActionActual = end.skipActionActual;
    linkedCutscene = end.linkedCutscene;
    linkedAsset = end.linkedAsset;
}

void Action::SetOutputs(const std::vector<ActionEnd>& ends) {
    if (static_cast<int32_t>(ends.size()) != NumSockets()) {
        LogWarning("Ending mismatch - setting " + std::to_string(ends.size()) +
                   " outputs for Action, but only " + std::to_string(NumSockets()) +
                   " are supported");
    }
    // A count that differs from NumSockets only causes the warning; the list is stored whole
    // either way.
    endings = ends;
}

// For Skip, the position of skipActionActual in actions takes precedence over the number:
// skipAction 5 with that action at index 2 gives 2. If the action is null or not in the list, the
// number stands, with -1 turned into 0. Other results leave both skip fields at their defaults.
ActionEnd Action::GenerateActionEnd(ResultAction result, ActionListAsset* asset, Cutscene* cutscene,
                                    int32_t skipAction, Action* skipActionActual,
                                    const std::vector<std::shared_ptr<Action>>& actions) {
    ActionEnd ending;
    ending.resultAction = result;
    ending.linkedAsset = asset;
    ending.linkedCutscene = cutscene;
    if (result == ResultAction::Skip) {
        int32_t target = skipAction == -1 ? 0 : skipAction;
        if (skipActionActual != nullptr) {
            for (size_t a = 0; a < actions.size(); ++a) {
                if (actions[a].get() == skipActionActual) {
                    target = static_cast<int32_t>(a);
                    break;
                }
            }
        }
        ending.skipAction = target;
        ending.skipActionActual = skipActionActual;
    }
    return ending;
}

std::shared_ptr<Action> Action::CreateNew(std::string_view className) {
    std::unique_ptr<Engine::Object> object = Engine::Types().Create(className);
    auto* action = dynamic_cast<Action*>(object.get());
    if (action == nullptr) {
        return nullptr;
    }
    // Reached only once the cast has succeeded; on failure the unique_ptr still owns the object
    // and frees it. Without this release, both smart pointers would delete the same object.
    object.release();
    return std::shared_ptr<Action>(action);
}

// Logging -------------------------------------------------------------------------------------

void Action::Write(int severity, std::string_view message, Engine::Object* context) const {
    VelaDebug::ActionOrigin origin;
    // A null context or one of another type fails this cast, and the message then carries just the
    // action's category and title.
    if (const auto* list = dynamic_cast<const ActionList*>(context)) {
        origin = list->OriginOf(this);
    } else {
        origin.actionKnown = true;
        origin.actionCategory = CategoryName(Category());
        origin.actionTitle = std::string(Title());
    }
    switch (severity) {
        case 0:
            VelaDebug::Log(message, origin, context);
            break;
        case 1:
            VelaDebug::LogWarning(message, origin, context);
            break;
        default:
            VelaDebug::LogError(message, origin, context);
            break;
    }
}

void Action::Log(std::string_view message, Engine::Object* context) const {
    Write(0, message, context);
}

void Action::LogWarning(std::string_view message, Engine::Object* context) const {
    Write(1, message, context);
}

void Action::LogError(std::string_view message, Engine::Object* context) const {
    Write(2, message, context);
}

// Needs a list even when an asset is given, because the parameters and the action's index come
// from the list; the asset only changes the name printed at the end.
void Action::PrintComment(ActionList* list, ActionListAsset* asset) const {
    if (list == nullptr || comment.empty()) {
        return;
    }
    const ParameterTokens tokens(list->GetParameters());
    std::string text = AdvGame::ConvertTokens(comment, LanguageQueries::Current().CurrentLanguage(),
                                              nullptr, &tokens);
    // The quote opened here is closed in both branches below, giving text such as (From Action
    // '(2) label' in ActionList 'Intro').
    text += "\n(From Action '(" + std::to_string(list->IndexOf(this)) + ") " +
            ActionsManager::TypeLabel(Category(), Title());
    if (asset != nullptr) {
        text += "' in ActionList asset '" + asset->name + "')";
    } else {
        text += "' in ActionList '" + list->ListName() + "')";
    }
    VelaDebug::Log(text, list);
}

// An Integer parameter replaces the given ID first. The ID then counts only if it is zero or more
// and the settings allow player switching; otherwise the current player is returned, whatever the
// ID.
Player* Action::AssignPlayer(int32_t playerID, ParameterList* parameters,
                             int32_t playerParameterID) {
    if (const ActionParameter* p = GetParameterWithID(parameters, playerParameterID);
        p != nullptr && p->parameterType == ParameterType::Integer) {
        playerID = p->intValue;
    }
    const SettingsManager* settings = KickStarter::settingsManager();
    if (playerID >= 0 && settings != nullptr &&
        settings->playerSwitching == PlayerSwitching::Allow) {
        std::vector<Player*> players;
        Engine::SceneWorld::Get().FindAll(players, true);
        for (Player* player : players) {
            if (player->ID == playerID) {
                return player;
            }
        }
        // An ID that matches no player gives null and does not fall back to the current player, so
        // callers must handle null.
        VelaDebug::LogWarning("No Player prefab found with ID = " + std::to_string(playerID));
        return nullptr;
    }
    return KickStarter::player();
}

// Parameter-bound fields ----------------------------------------------------------------------

ActionParameter* Action::GetParameterWithID(ParameterList* parameters, int32_t id) {
    // A negative ID means the field is not bound to a parameter. If two parameters share an ID,
    // the first in the list wins.
    if (parameters == nullptr || id < 0) {
        return nullptr;
    }
    for (ActionParameter& p : *parameters) {
        if (p.ID == id) {
            return &p;
        }
    }
    return nullptr;
}

namespace {

// Treats a parameter of the wrong type as absent. If ID 3 belongs to a Float parameter,
// AssignInteger with ID 3 returns the action's own field.
ActionParameter* Typed(ParameterList* parameters, int32_t id, ParameterType type) {
    ActionParameter* p = Action::GetParameterWithID(parameters, id);
    return p != nullptr && p->parameterType == type ? p : nullptr;
}

}  // namespace

std::string Action::AssignString(ParameterList* parameters, int32_t id, const std::string& field) {
    const ActionParameter* p = Typed(parameters, id, ParameterType::String);
    return p != nullptr ? p->stringValue : field;
}

bool Action::AssignBoolean(ParameterList* parameters, int32_t id, bool field) {
    const ActionParameter* p = Typed(parameters, id, ParameterType::Boolean);
    // Booleans are kept in intValue, where exactly 1 is true and any other number is false.
    return p != nullptr ? p->intValue == 1 : field;
}

int32_t Action::AssignInteger(ParameterList* parameters, int32_t id, int32_t field) {
    const ActionParameter* p = Typed(parameters, id, ParameterType::Integer);
    return p != nullptr ? p->intValue : field;
}

float Action::AssignFloat(ParameterList* parameters, int32_t id, float field) {
    const ActionParameter* p = Typed(parameters, id, ParameterType::Float);
    return p != nullptr ? p->floatValue : field;
}

Engine::Vector3 Action::AssignVector3(ParameterList* parameters, int32_t id,
                                      Engine::Vector3 field) {
    const ActionParameter* p = Typed(parameters, id, ParameterType::Vector3);
    return p != nullptr ? p->vector3Value : field;
}

int32_t Action::AssignVariableID(ParameterList* parameters, int32_t id, int32_t field) {
    const ActionParameter* p = GetParameterWithID(parameters, id);
    // Two types are accepted, so Typed does not fit. The result does not say whether the ID is
    // global or local; the caller has to know.
    if (p != nullptr && (p->parameterType == ParameterType::GlobalVariable ||
                         p->parameterType == ParameterType::LocalVariable)) {
        return p->intValue;
    }
    return field;
}

GVar* Action::AssignVariable(ParameterList* parameters, int32_t id, GVar* field) {
    const ActionParameter* p = GetParameterWithID(parameters, id);
    // No type is checked here: once the ID matches, the result of GetVariable is used, even when
    // it is null.
    return p != nullptr ? p->GetVariable() : field;
}

Variables* Action::AssignVariablesComponent(ParameterList* parameters, int32_t id,
                                            Variables* field) {
    const ActionParameter* p = Typed(parameters, id, ParameterType::ComponentVariable);
    return p != nullptr ? p->variables.Get() : field;
}

int32_t Action::AssignInvItemID(ParameterList* parameters, int32_t id, int32_t field) {
    const ActionParameter* p = Typed(parameters, id, ParameterType::InventoryItem);
    return p != nullptr ? p->intValue : field;
}

int32_t Action::AssignDocumentID(ParameterList* parameters, int32_t id, int32_t field) {
    const ActionParameter* p = Typed(parameters, id, ParameterType::Document);
    return p != nullptr ? p->intValue : field;
}

// Lets a caller tell a field with no parameter from one whose parameter holds no object: bound is
// true in the second case although object is null. The return value repeats bound.
bool Action::ResolveObject(ParameterList* parameters, int32_t id, Engine::Object*& object,
                           bool& bound) {
    const ActionParameter* p = Typed(parameters, id, ParameterType::EngineObject);
    bound = p != nullptr;
    object = bound ? p->objectValue.Get() : nullptr;
    return bound;
}

void Action::WarnObjectKind(const Engine::Object& object, std::string_view kind) const {
    LogWarning("Cannot convert " + object.name + " to type '" + std::string(kind) + "'");
}

void Action::WarnMissingComponent(const Engine::SceneObject& object, std::string_view kind) const {
    LogWarning("No " + std::string(kind) + " component attached to " + object.name + "!");
}

Engine::SceneObject& Action::OwnerOf(const Engine::Component& component) {
    return component.Owner();
}

// Tries the parameter first. A component variable gives its owner, or field if it does not
// resolve. A GameObject parameter tries its constant ID and then its direct reference, which is
// returned even when null. With no parameter, or one of another type, constantID and field decide.
Engine::SceneObject* Action::AssignFile(ParameterList* parameters, int32_t id, int32_t constantID,
                                        Engine::SceneObject* field) {
    if (const ActionParameter* p = GetParameterWithID(parameters, id)) {
        if (p->parameterType == ParameterType::ComponentVariable) {
            // Resolved as a plain component, so this file needs nothing of the variables.
            auto* component =
                dynamic_cast<Engine::Component*>(Engine::Object::Resolve(p->variables.Handle()));
            return component != nullptr ? &component->Owner() : field;
        }
        if (p->parameterType == ParameterType::GameObject) {
            if (p->intValue != 0) {
                // Null is passed as the fallback so that a failed search can be told apart and the
                // parameter's own reference used instead.
                if (Engine::SceneObject* found = AssignFile(p->intValue, nullptr)) {
                    return found;
                }
            }
            return p->gameObject.Get();
        }
    }
    return AssignFile(constantID, field);
}

// Zero means no constant ID. Otherwise an object found by ID takes precedence over field, which is
// returned only when the search finds nothing.
Engine::SceneObject* Action::AssignFile(int32_t constantID, Engine::SceneObject* field) {
    if (constantID == 0) {
        return field;
    }
    Engine::SceneObject* found = ConstantID::GetComponent<Engine::SceneObject>(constantID);
    return found != nullptr ? found : field;
}

// Resolves by owning object and then converts back, so the transform overload follows the same
// order of parameter, constant ID and field.
Engine::Transform* Action::AssignFile(ParameterList* parameters, int32_t id, int32_t constantID,
                                      Engine::Transform* field) {
    Engine::SceneObject* fieldObject = field != nullptr ? &field->Owner() : nullptr;
    Engine::SceneObject* found = AssignFile(parameters, id, constantID, fieldObject);
    if (found == nullptr) {
        return nullptr;
    }
    return found == fieldObject ? field : &found->transform;
}

}  // namespace Vela
