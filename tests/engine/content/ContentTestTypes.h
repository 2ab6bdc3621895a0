/*
 * Declares the components, steps and assets that the content tests build from JSON, and registers
 * them under the names the JSON uses. The string given to Field in VisitFields is the field's JSON
 * key. Derived types call the base version first, since inherited keys would otherwise be unknown.
 * Content creates objects by type name, so RegisterTestTypes must run before any content is read.
 */
#pragma once
// Small component and asset types for the content tests, registered once in the global registry.

#include <memory>
#include <string>
#include <vector>

#include "engine/content/FieldVisitor.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace ContentTest {

using namespace Engine;

// Content gives the number, so Cross is written as 2; the load tests check that the string "Cross"
// is refused.
enum class Mood : int32_t { Calm = 0, Cross = 2 };

/// Base of an owned polymorphic family.
class Step : public Object {
public:
    int32_t id = 0;
    void VisitFields(FieldVisitor& v) override {
        Object::VisitFields(v);
        v.Field("id", id);
    }
};

class WaitStep : public Step {
public:
    float seconds = 1.0f;
    void VisitFields(FieldVisitor& v) override {
        Step::VisitFields(v);
        v.Field("seconds", seconds);
    }
};

class SayStep : public Step {
public:
    std::string line;
    // Refers to a step without owning it; in the Intro asset that is another entry of the same
    // sequence.
    Ref<Step> next;
    void VisitFields(FieldVisitor& v) override {
        Step::VisitFields(v);
        v.Field("line", line);
        v.Field("next", next);
    }
};

/// Steps inside a step: content can nest these as deep as it likes.
class GroupStep : public Step {
public:
    // Holds the base type, so a GroupStep can contain further GroupSteps.
    std::vector<std::shared_ptr<Step>> inner;
    void VisitFields(FieldVisitor& v) override {
        Step::VisitFields(v);
        v.Field("inner", inner);
    }
};

/// Registered, but not a Step: slots that want a Step must refuse it.
class Stranger : public Object {};

// Not an Object and not registered: it is stored by value, so its JSON is an object without a
// "type" key.
struct Ending {
    int32_t skip = -1;
    Ref<Step> skipStep;
    void VisitFields(FieldVisitor& v) {
        v.Field("skip", skip);
        v.Field("skipStep", skipStep);
    }
};

/// A data asset: a list of owned steps and plain values.
class Sequence : public Object {
public:
    std::vector<std::shared_ptr<Step>> steps;
    std::vector<Ending> endings;
    bool skippable = true;
    Color tint;
    AnimationCurve fade;
    Rect area;
    Vector2 size;
    Vector4 weights;
    double scale = 1.0;
    Mood mood = Mood::Calm;
    // May name the very asset it belongs to.
    Ref<Sequence> then;
    void VisitFields(FieldVisitor& v) override {
        Object::VisitFields(v);
        v.Field("steps", steps);
        v.Field("endings", endings);
        v.Field("skippable", skippable);
        v.Field("tint", tint);
        v.Field("fade", fade);
        v.Field("area", area);
        v.Field("size", size);
        v.Field("weights", weights);
        v.Field("scale", scale);
        v.Field("mood", mood);
        v.Field("then", then);
    }
};

class Lamp : public Component {
public:
    float intensity = 1.0f;
    // Left out of VisitFields on purpose of the tests: content cannot set it and copying does not
    // carry it over, so it counts only this lamp's own OnCreate calls.
    int32_t createCount = 0;
    void VisitFields(FieldVisitor& v) override {
        Component::VisitFields(v);
        v.Field("intensity", intensity);
    }

protected:
    void OnCreate() override { ++createCount; }
};

class Door : public Component {
public:
    int32_t code = 0;
    std::string label;
    Vector3 offset;
    Quaternion turn = Quaternion::Identity();
    Mood mood = Mood::Calm;
    Ref<SceneObject> target;
    Ref<Lamp> lamp;
    Ref<Sequence> sequence;
    std::vector<int32_t> codes;
    std::vector<Ref<Lamp>> lamps;
    // The unique_ptr makes Door impossible to copy by constructor, so a copy has to be made by way
    // of its fields.
    std::unique_ptr<Step> step;
    void VisitFields(FieldVisitor& v) override {
        Component::VisitFields(v);
        v.Field("code", code);
        v.Field("label", label);
        v.Field("offset", offset);
        v.Field("turn", turn);
        v.Field("mood", mood);
        v.Field("target", target);
        v.Field("lamp", lamp);
        v.Field("sequence", sequence);
        v.Field("codes", codes);
        v.Field("lamps", lamps);
        v.Field("step", step);
    }
};

inline void RegisterTestTypes() {
    TypeRegistry& types = Types();
    // The registry is global and outlasts a single test, so later calls must do nothing. Door
    // stands for the whole set; register any new test type below, together with it.
    if (types.Contains("Door")) {
        return;
    }
    // The engine's own types may already be there; ObjectTemplate is the sign of that.
    if (!types.Contains("ObjectTemplate")) {
        RegisterEngineTypes(types);
    }
    types.Register<Door>("Door");
    types.Register<Lamp>("Lamp");
    types.Register<Sequence>("Sequence");
    types.Register<Step>("Step");
    types.Register<WaitStep>("WaitStep");
    types.Register<SayStep>("SayStep");
    types.Register<GroupStep>("GroupStep");
    types.Register<Stranger>("Stranger");
}

/// tests/data/content/<name>
inline std::string DataDir(const std::string& name) {
    // The macro must be a string literal supplied by the build. The folder is not checked, which
    // lets a test ask for a missing one.
    return std::string(VELA_TEST_DATA_DIR) + "/content/" + name;
}

}  // namespace ContentTest
