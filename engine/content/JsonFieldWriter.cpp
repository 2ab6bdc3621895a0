/*
 * Turns objects into JSON by letting their own VisitFields call back into a JsonFieldWriter, which
 * stores what it is handed in a referenced JSON slot. Writing a document takes two passes over the
 * same objects: ids are handed out first and values are written second, because a reference may
 * point at something written later. Records, list elements, optional values and owned objects get
 * a nested writer on their own slot, with a longer field path. The nested writers share one
 * WriteContext, which holds the ids, the asset store and the problem reporting.
 */
#include "engine/content/JsonFieldWriter.h"

#include <cmath>

#include "engine/content/Assets.h"
#include "engine/content/TypeRegistry.h"
#include "engine/content/detail/WriteContext.h"
#include "engine/core/NumberText.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
namespace {

using nlohmann::json;

// The shortest decimal that reads back as the same float, so files say 0.1 rather than
// 0.10000000149011612; the exact value when that decimal would not come back as the same float.
double ShortestDouble(float value) {
    // 0.1f widened directly is 0.10000000149011612, while the text "0.1" parses to a double that
    // casts back to the same float, so 0.1 is returned. A NaN never compares equal and so takes
    // the exact path below.
    double shortest = 0;
    if (NumberText::TryParseFloat(NumberText::FormatFloat(value), shortest) &&
        static_cast<float>(shortest) == value) {
        return shortest;
    }
    return static_cast<double>(value);
}

// JSON has no infinity, so an infinite tangent is kept as a string. NaN becomes 0 without a
// problem being reported, unlike in Number.
json Tangent(float value) {
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    return std::isnan(value) ? json(0) : json(ShortestDouble(value));
}

// Visiting needs a mutable object, but writing never changes it.
Object& Mutable(const Object& object) {
    return const_cast<Object&>(object);
}

// Gives null, with a problem at `path`, when the type has no registered name. An id of 0 means
// none was assigned, and then no "$id" is written.
json WriteOwned(const Object& object, detail::WriteContext& context, const std::string& path) {
    const std::string typeName = Types().NameOf(object);
    if (typeName.empty()) {
        context.Problem(path, "the type " + Types().DisplayName(typeid(object)) +
                                  " is not registered, so it cannot be written");
        return nullptr;
    }
    json out = json::object();
    out["type"] = typeName;
    if (int64_t id = context.IdOf(&object); id != 0) {
        out["$id"] = id;
    }
    JsonFieldWriter writer(out, context, path);
    Mutable(object).VisitFields(writer);
    return out;
}

// Writes the object, its components and then its children by recursion. GiveIds must have walked
// the same tree before, as the ids are only looked up here.
json WriteSceneObject(const SceneObject& object, detail::WriteContext& context) {
    json out = json::object();
    out["id"] = context.IdOf(&object);
    out["name"] = object.name;
    out["tag"] = object.tag;
    out["layer"] = object.Layer();
    out["active"] = object.ActiveSelf();
    const Transform& t = object.transform;
    const Quaternion& q = t.LocalRotation();
    out["transform"] = {
        {"position",
         {ShortestDouble(t.LocalPosition().x), ShortestDouble(t.LocalPosition().y),
          ShortestDouble(t.LocalPosition().z)}},
        {"rotation",
         {ShortestDouble(q.x), ShortestDouble(q.y), ShortestDouble(q.z), ShortestDouble(q.w)}},
        {"scale",
         {ShortestDouble(t.LocalScale().x), ShortestDouble(t.LocalScale().y),
          ShortestDouble(t.LocalScale().z)}},
    };
    json components = json::array();
    for (const auto& component : object.Components()) {
        const int64_t id = context.IdOf(component.get());
        if (id == 0) {
            continue;  // unregistered: reported when ids were given
        }
        json c = json::object();
        c["type"] = Types().NameOf(*component);
        c["id"] = id;
        // The writer refers to `c`, so its work has to be finished before `c` is moved into the
        // array. Its path starts empty, which makes problem paths relative to the component.
        JsonFieldWriter writer(c, context);
        component->VisitFields(writer);
        components.push_back(std::move(c));
    }
    out["components"] = std::move(components);
    json children = json::array();
    for (const Transform* child : t.Children()) {
        // The same test as in GiveIds. The two must agree, or a child would be written without
        // having been given an id.
        if (!child->Owner().IsDestroying()) {
            children.push_back(WriteSceneObject(child->Owner(), context));
        }
    }
    out["children"] = std::move(children);
    return out;
}

// Walks parents before children, giving an id to the object and to its registered components. An
// unregistered component is reported here and gets no id, which is what makes WriteSceneObject
// leave it out.
void GiveIds(const SceneObject& object, detail::WriteContext& context) {
    context.AssignId(object);
    for (const auto& owned : object.Components()) {
        Component& component = *owned;
        if (Types().NameOf(component).empty()) {
            context.Problem("", "object '" + object.name + "': component type " +
                                    Types().DisplayName(typeid(component)) +
                                    " is not registered, so it is left out");
            continue;
        }
        context.AssignId(component);
        context.Collect(component);
    }
    for (const Transform* child : object.transform.Children()) {
        if (!child->Owner().IsDestroying()) {
            GiveIds(child->Owner(), context);
        }
    }
}

}  // namespace

JsonFieldWriter::JsonFieldWriter(json& out, detail::WriteContext& context, std::string path)
    : out_(out), context_(context), path_(std::move(path)) {}

// Only the collecting steps run before writing, since there is no scene tree to number. A null
// `assets` selects the global store.
json JsonFieldWriter::WriteAsset(const Object& asset, ContentReport* report, AssetStore* assets) {
    detail::WriteContext context(report, assets != nullptr ? *assets : Assets());
    context.Collect(Mutable(asset));
    context.AssignReferencedOwned();
    return WriteOwned(asset, context, "");
}

json JsonFieldWriter::WriteObjects(const std::vector<const SceneObject*>& roots,
                                   ContentReport* report, AssetStore* assets) {
    detail::WriteContext context(report, assets != nullptr ? *assets : Assets());
    for (const SceneObject* root : roots) {
        if (root != nullptr) {
            GiveIds(*root, context);
        }
    }
    // Comes after all roots are walked and before anything is written, since ReferenceField and
    // WriteOwned look ids up while writing.
    context.AssignReferencedOwned();
    json objects = json::array();
    for (const SceneObject* root : roots) {
        if (root != nullptr) {
            objects.push_back(WriteSceneObject(*root, context));
        }
    }
    return json{{"objects", std::move(objects)}};
}

// Looking up a missing key creates it as null, so calling this is enough to make the field appear
// in the output. OptionalField avoids the call for that reason. An unnamed value is the slot
// itself.
json& JsonFieldWriter::Slot(std::string_view name) {
    if (name.empty()) {
        return out_;
    }
    return out_[std::string(name)];
}

// With path_ "actions[2]" the name "skipAction" gives "actions[2].skipAction"; an empty name
// leaves "actions[2]".
std::string JsonFieldWriter::PathOf(std::string_view name) const {
    if (name.empty()) {
        return path_;
    }
    return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
}

// JSON cannot hold NaN or infinity, so these are reported and replaced by 0. Vectors call this per
// component, so two bad components give two problems with the same path.
json JsonFieldWriter::Number(std::string_view name, float value) {
    if (!std::isfinite(value)) {
        context_.Problem(PathOf(name), "not a finite number; written as 0");
        return 0;
    }
    return ShortestDouble(value);
}

void JsonFieldWriter::Field(std::string_view name, bool& value) {
    Slot(name) = value;
}

void JsonFieldWriter::Field(std::string_view name, int32_t& value) {
    Slot(name) = value;
}

void JsonFieldWriter::EnumField(std::string_view name, int32_t& value) {
    Slot(name) = value;
}

void JsonFieldWriter::Field(std::string_view name, float& value) {
    Slot(name) = Number(name, value);
}

// Already a double, so it is stored as it is, without the search for a shorter decimal that floats
// need.
void JsonFieldWriter::Field(std::string_view name, double& value) {
    if (!std::isfinite(value)) {
        context_.Problem(PathOf(name), "not a finite number; written as 0");
        Slot(name) = 0;
        return;
    }
    Slot(name) = value;
}

void JsonFieldWriter::Field(std::string_view name, std::string& value) {
    Slot(name) = value;
}

// A braced list of numbers becomes a JSON array, here and in the overloads below.
void JsonFieldWriter::Field(std::string_view name, Vector2& value) {
    Slot(name) = {Number(name, value.x), Number(name, value.y)};
}

void JsonFieldWriter::Field(std::string_view name, Vector3& value) {
    Slot(name) = {Number(name, value.x), Number(name, value.y), Number(name, value.z)};
}

void JsonFieldWriter::Field(std::string_view name, Vector4& value) {
    Slot(name) = {Number(name, value.x), Number(name, value.y), Number(name, value.z),
                  Number(name, value.w)};
}

void JsonFieldWriter::Field(std::string_view name, Quaternion& value) {
    Slot(name) = {Number(name, value.x), Number(name, value.y), Number(name, value.z),
                  Number(name, value.w)};
}

void JsonFieldWriter::Field(std::string_view name, Color& value) {
    Slot(name) = {Number(name, value.r), Number(name, value.g), Number(name, value.b),
                  Number(name, value.a)};
}

void JsonFieldWriter::Field(std::string_view name, Rect& value) {
    Slot(name) = {Number(name, value.x), Number(name, value.y), Number(name, value.width),
                  Number(name, value.height)};
}

void JsonFieldWriter::Field(std::string_view name, AnimationCurve& value) {
    json keys = json::array();
    for (const Keyframe& key : value.keys) {
        json k = {Number(name, key.time), Number(name, key.value)};
        // Tangents are written as a pair or not at all. Time 1, value 2 and tangents 0 and 0.5
        // give [1.0, 2.0, 0.0, 0.5]; with both tangents 0 the key is just [1.0, 2.0].
        if (key.inTangent != 0 || key.outTangent != 0) {
            k.push_back(Tangent(key.inTangent));
            k.push_back(Tangent(key.outTangent));
        }
        keys.push_back(std::move(k));
    }
    Slot(name) = std::move(keys);
}

// The order of the cases matters: an object with an id in this document is written as a "ref" even
// if the asset store also knows a path for it. The handle is the last resort.
void JsonFieldWriter::ReferenceField(std::string_view name, const ReferenceSlot& slot) {
    json& out = Slot(name);
    if (slot.current == nullptr) {
        out = nullptr;
    } else if (int64_t id = context_.IdOf(slot.current); id != 0) {
        // A braced pair that starts with a string becomes an object member, so id 7 gives {"ref":
        // 7} and not a nested array.
        out = {{"ref", id}};
    } else if (std::string path = context_.assets.PathOf(slot.current); !path.empty()) {
        out = {{"asset", path}};
    } else {
        const ObjectHandle handle = slot.current->Handle();
        out = {{"handle", {handle.index, handle.generation}}};
    }
}

void JsonFieldWriter::RecordField(std::string_view name,
                                  const std::function<void(FieldVisitor&)>& visitRecord) {
    json& out = Slot(name);
    // Set before visiting, so that a record without fields is still written as {} and not as null.
    out = json::object();
    JsonFieldWriter writer(out, context_, PathOf(name));
    visitRecord(writer);
}

void JsonFieldWriter::ListField(std::string_view name, const ListSlot& list) {
    json& out = Slot(name);
    out = json::array();
    // Creates the elements as nulls up front, so `out[i]` exists for each writer and an element
    // that writes nothing still keeps its index.
    out.get_ref<json::array_t&>().resize(list.size);
    const std::string path = PathOf(name);
    for (size_t i = 0; i < list.size; ++i) {
        JsonFieldWriter writer(out[i], context_, path + "[" + std::to_string(i) + "]");
        list.visitElement(writer, i);
    }
}

// An empty optional with a name never reaches Slot, so its key is absent from the output.
void JsonFieldWriter::OptionalField(std::string_view name, const OptionalSlot& slot) {
    if (slot.has) {
        JsonFieldWriter writer(Slot(name), context_, PathOf(name));
        slot.visitValue(writer);
    } else if (name.empty()) {
        out_ = nullptr;  // an empty element of a list keeps its place
    }
}

// Null stands for an empty slot, and also for an object whose type is unregistered; only the
// second reports a problem.
void JsonFieldWriter::OwnedField(std::string_view name, const OwnedSlot& slot) {
    json& out = Slot(name);
    out = slot.current != nullptr ? WriteOwned(*slot.current, context_, PathOf(name)) : nullptr;
}

}  // namespace Engine
