#pragma once
// One scripted step of a list. Concrete actions derive from it and follow the run protocol:
//
// - The list clears `isRunning` and calls `Run` once. An action that finishes at once does its
//   work and returns 0.
// - An action that takes time sets `isRunning` and returns a wait: seconds of game time before it
//   is polled again, or a negative number (`defaultPauseTime`) for "at the end of the frame".
// - While `isRunning` stays set the list calls `Run` after each wait; the action clears it (and
//   returns 0) when done.
// - `Skip` leaves the world as running to the end would, at once, without leaving `isRunning`
//   set.
// - `GetNextOutputIndex` is asked once the action is done; checks return their chosen ending.
//
// Actions are data: they are authored inside a list or an asset by class name and cloned with
// `Engine::CloneAsset` when an asset runs several instances at once.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "velakit/actions/ActionEnd.h"
#include "velakit/actions/ActionEnums.h"

namespace Vela {

class ActionList;
class ActionListAsset;
class Cutscene;
class GVar;
class Player;
class Variables;
struct ActionParameter;

/// A list's parameters, as handed to its actions; a null pointer means the list has none.
using ParameterList = std::vector<ActionParameter>;

class Action : public Engine::Object {
public:
    Action();

    int32_t id = 0;
    ActionCategory category = ActionCategory::Custom;
    std::string title = "Untitled";
    std::string description;
    bool isDisplayed = true;
    bool showComment = false;
    std::string comment;
    /// Authoring flag of several actions: wait until done.
    bool willWait = false;
    /// Run-time: the action is still in progress.
    bool isRunning = false;
    /// Run-time: the ending taken the last time it ran; -10 means none.
    int32_t lastRunOutput = -10;
    // The single output of older content, converted into `endings` by `Upgrade`.
    ResultAction endAction = ResultAction::Continue;
    /// -1 none; -99 once converted.
    int32_t skipAction = -1;
    Engine::Ref<Action> skipActionActual;
    Engine::Ref<Cutscene> linkedCutscene;
    Engine::Ref<ActionListAsset> linkedAsset;
    std::vector<ActionEnd> endings;
    bool isEnabled = true;
    bool isAssetFile = false;
    bool isMarked = false;
    bool isBreakPoint = false;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    // The operations concrete actions override, in this order.
    virtual ActionCategory Category() const { return category; }
    virtual std::string_view Title() const { return title; }
    virtual std::string_view Description() const { return description; }
    virtual int32_t NumSockets() const { return 1; }
    /// Turns the legacy single output into an ending, once.
    virtual void Upgrade();
    /// Performs the step; returns the wait before the next poll (see the run protocol).
    virtual float Run() { return 0; }
    /// Performs the step's end result at once.
    virtual void Skip() { Run(); }
    /// True makes the list follow every ending at once.
    virtual bool RunAllOutputs() const { return false; }
    /// The ending to follow: -1 without endings, else 0.
    virtual int32_t GetNextOutputIndex() { return endings.empty() ? -1 : 0; }
    virtual void AssignParentList(ActionList* /*list*/) {}
    /// Resolves parameter-bound fields before running.
    virtual void AssignValues(ParameterList* /*parameters*/) { AssignValues(); }
    virtual void AssignValues() {}
    virtual void Reset(ActionList* /*list*/) { isRunning = false; }
    virtual void SetLastResult(int32_t index) { lastRunOutput = index; }

    void ResetLastResult() { lastRunOutput = -10; }
    int32_t LastRunOutput() const { return lastRunOutput; }
    /// Copies an ending into the legacy single-output fields.
    void SetOutput(const ActionEnd& end);
    /// Replaces the endings; warns when their number differs from `NumSockets`.
    void SetOutputs(const std::vector<ActionEnd>& ends);
    static ActionEnd GenerateStopActionEnd() { return ActionEnd(true); }
    /// A `Skip` target is the index of `skipActionActual` in `actions` when it is there, else
    /// `skipAction` (-1 taken as 0).
    static ActionEnd GenerateActionEnd(ResultAction result, ActionListAsset* asset,
                                       Cutscene* cutscene, int32_t skipAction,
                                       Action* skipActionActual,
                                       const std::vector<std::shared_ptr<Action>>& actions);
    /// A new default action of the registered class, or none.
    static std::shared_ptr<Action> CreateNew(std::string_view className);
    static constexpr float defaultPauseTime = -1;

    /// The framework logger; a list given as context names where the message comes from.
    void Log(std::string_view message, Engine::Object* context = nullptr) const;
    void LogWarning(std::string_view message, Engine::Object* context = nullptr) const;
    void LogError(std::string_view message, Engine::Object* context = nullptr) const;
    /// Logs the comment with its tokens replaced, naming the list (and asset) it comes from.
    void PrintComment(ActionList* list, ActionListAsset* asset) const;
    /// The player to act on: a player ID that may come from an `Integer` parameter.
    static Player* AssignPlayer(int32_t playerID, ParameterList* parameters,
                                int32_t playerParameterID);

    // Parameter-bound fields: each returns the parameter's value when a parameter with that ID
    // has the matching type, else the authored field.
    static ActionParameter* GetParameterWithID(ParameterList* parameters, int32_t id);
    static std::string AssignString(ParameterList* parameters, int32_t id,
                                    const std::string& field);
    /// True when a `Boolean` parameter holds 1.
    static bool AssignBoolean(ParameterList* parameters, int32_t id, bool field);
    static int32_t AssignInteger(ParameterList* parameters, int32_t id, int32_t field);
    static float AssignFloat(ParameterList* parameters, int32_t id, float field);
    static Engine::Vector3 AssignVector3(ParameterList* parameters, int32_t id,
                                         Engine::Vector3 field);
    static int32_t AssignVariableID(ParameterList* parameters, int32_t id, int32_t field);
    /// With a parameter of that ID: its variable (none for other types); else the field.
    static GVar* AssignVariable(ParameterList* parameters, int32_t id, GVar* field);
    static Variables* AssignVariablesComponent(ParameterList* parameters, int32_t id,
                                               Variables* field);
    static int32_t AssignInvItemID(ParameterList* parameters, int32_t id, int32_t field);
    static int32_t AssignDocumentID(ParameterList* parameters, int32_t id, int32_t field);
    /// An `EngineObject` parameter's object when it is a T; warns when it is another kind.
    template <class T>
    T* AssignObject(ParameterList* parameters, int32_t id, T* field, std::string_view kind) const {
        Engine::Object* object = nullptr;
        bool bound = false;
        if (!ResolveObject(parameters, id, object, bound)) {
            return field;
        }
        if (object == nullptr) {
            return nullptr;
        }
        if (T* typed = dynamic_cast<T*>(object)) {
            return typed;
        }
        WarnObjectKind(*object, kind);
        return nullptr;
    }
    /// The scene object a field names: see the resolving order in the parameters' notes.
    static Engine::SceneObject* AssignFile(ParameterList* parameters, int32_t id,
                                           int32_t constantID, Engine::SceneObject* field);
    /// The object with that constant ID when it is not 0 and exists, else the field.
    static Engine::SceneObject* AssignFile(int32_t constantID, Engine::SceneObject* field);
    static Engine::Transform* AssignFile(ParameterList* parameters, int32_t id, int32_t constantID,
                                         Engine::Transform* field);
    /// The component form: the T on the object found; warns when asked and it has none.
    template <class T>
    T* AssignFile(ParameterList* parameters, int32_t id, int32_t constantID, T* field,
                  bool warnIfMissing = false, std::string_view kind = {}) const {
        Engine::SceneObject* fieldObject = field != nullptr ? &OwnerOf(*field) : nullptr;
        Engine::SceneObject* found = AssignFile(parameters, id, constantID, fieldObject);
        if (found == nullptr) {
            return nullptr;
        }
        if (found == fieldObject) {
            return field;
        }
        T* component = found->template GetComponent<T>();
        if (component == nullptr && warnIfMissing) {
            WarnMissingComponent(*found, kind);
        }
        return component;
    }
    /// The component form without parameters.
    template <class T>
    static T* AssignFile(int32_t constantID, T* field) {
        Engine::SceneObject* fieldObject = field != nullptr ? &OwnerOf(*field) : nullptr;
        Engine::SceneObject* found = AssignFile(constantID, fieldObject);
        if (found == nullptr || found == fieldObject) {
            return found == nullptr ? nullptr : field;
        }
        return found->template GetComponent<T>();
    }

private:
    static bool ResolveObject(ParameterList* parameters, int32_t id, Engine::Object*& object,
                              bool& bound);
    void WarnObjectKind(const Engine::Object& object, std::string_view kind) const;
    void WarnMissingComponent(const Engine::SceneObject& object, std::string_view kind) const;
    static Engine::SceneObject& OwnerOf(const Engine::Component& component);
    void Write(int severity, std::string_view message, Engine::Object* context) const;
};

}  // namespace Vela
