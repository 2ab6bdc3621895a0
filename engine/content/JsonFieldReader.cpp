/*
 * Reads a JSON node into the fields that a type declares through VisitFields. ReadFields creates
 * one ReadContext, runs the visit, reports the keys no field asked for and finally resolves
 * references. Nested records, list elements, optional values and owned objects each get a reader
 * of their own with the path to their part, while depth, ids and waiting references live in the
 * shared context. A wrong value is added to the report and reading goes on, so one pass can find
 * several problems.
 */
#include "engine/content/JsonFieldReader.h"

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/content/Assets.h"
#include "engine/content/JsonFile.h"
#include "engine/content/TypeRegistry.h"
#include "engine/content/detail/JsonValues.h"
#include "engine/content/detail/ReadContext.h"
#include "engine/core/NumberText.h"

namespace Engine {
namespace {

using detail::ReadInteger;
using detail::ShortText;
using nlohmann::json;

// Records, lists and owned objects nest this deep at most; deeper input is refused rather than
// walked, so hostile files cannot exhaust the stack.
constexpr int kMaxDepth = 64;

// The number is read as a double first, so that 1e39, which a double holds but a float does not,
// is refused before the cast. `out` is written only on success.
bool ReadFloat(const json& value, float& out) {
    double number = 0;
    if (!JsonFile::ReadNumber(value, number) || std::fabs(number) > FLT_MAX) {
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

// Reading into 64 bits first lets the range be tested before narrowing: 2147483647 passes and
// 2147483648 is refused.
bool ReadInt32(const json& value, int32_t& out) {
    int64_t wide = 0;
    if (!ReadInteger(value, wide) || wide < std::numeric_limits<int32_t>::min() ||
        wide > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    out = static_cast<int32_t>(wide);
    return true;
}

// Reads an array of exactly `count` numbers.
bool ReadFloats(const json& value, size_t count, float* out) {
    // The length is tested before anything is written, but a bad element further on leaves the
    // earlier ones in `out`. Callers therefore pass a local buffer and copy it only on success.
    if (!value.is_array() || value.size() != count) {
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!ReadFloat(value[i], out[i])) {
            return false;
        }
    }
    return true;
}

// A curve key: [time, value] or [time, value, inTangent, outTangent]; a tangent may be
// "Infinity" or "-Infinity" (JSON has no such number), which makes its segment a step.
bool ReadKey(const json& value, float* out) {
    if (!value.is_array() || (value.size() != 2 && value.size() != 4)) {
        return false;
    }
    for (size_t i = 0; i < value.size(); ++i) {
        // Only positions 2 and 3, the tangents, may be strings. The infinity test keeps quoted
        // ordinary numbers out, so "1.5" is refused here while a bare 1.5 is read below.
        if (i >= 2 && value[i].is_string()) {
            if (!NumberText::TryParseFloat32(value[i].get_ref<const json::string_t&>(), out[i]) ||
                !std::isinf(out[i])) {
                return false;
            }
        } else if (!ReadFloat(value[i], out[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

JsonFieldReader::JsonFieldReader(const json& node, detail::ReadContext& context, std::string object,
                                 std::string path)
    : node_(node), context_(context), object_(std::move(object)), path_(std::move(path)) {}

bool JsonFieldReader::ReadObject(const json& node, Object& target, std::string_view fileLabel,
                                 std::string_view objectLabel, ContentReport& report,
                                 std::initializer_list<std::string_view> reserved, bool cloneMode,
                                 AssetStore* assets) {
    return ReadFields(
        node, [&target](FieldVisitor& v) { target.VisitFields(v); }, fileLabel, objectLabel, report,
        reserved, cloneMode, assets);
}

bool JsonFieldReader::ReadFields(const json& node,
                                 const std::function<void(FieldVisitor&)>& visitFields,
                                 std::string_view fileLabel, std::string_view objectLabel,
                                 ContentReport& report,
                                 std::initializer_list<std::string_view> reserved, bool cloneMode,
                                 AssetStore* assets) {
    // The report may already hold problems from earlier reads, so success means that this call
    // added none, not that the report is empty.
    const size_t before = report.Count();
    detail::ReadContext context(std::string(fileLabel), report,
                                assets != nullptr ? *assets : Assets(), cloneMode);
    // A node of the wrong kind ends the read before any field is visited, so the target stays as
    // it was.
    if (!node.is_object()) {
        context.Problem(std::string(objectLabel), "",
                        "expected a JSON object, got " + ShortText(node));
        return false;
    }
    JsonFieldReader reader(node, context, std::string(objectLabel));
    visitFields(reader);
    // This has to follow the visit, because the visit is what fills `visited_`.
    reader.ReportUnvisited(reserved);
    // References wait until the whole node is read, since an id may be registered after the field
    // that names it. The stored `assign` functions write to the fields by address, so the target
    // must not move before this point.
    context.ResolvePending();
    return report.Count() == before;
}

// `reserved` holds keys that are legal but belong to no field, such as the "type" and "$id" of an
// owned object.
void JsonFieldReader::ReportUnvisited(std::initializer_list<std::string_view> reserved) {
    if (!node_.is_object()) {
        return;
    }
    for (auto it = node_.begin(); it != node_.end(); ++it) {
        const std::string& key = it.key();
        if (visited_.count(key) != 0) {
            continue;
        }
        bool isReserved = false;
        for (std::string_view r : reserved) {
            isReserved = isReserved || r == key;
        }
        if (!isReserved) {
            context_.Problem(object_, PathOf(key), "unknown field");
        }
    }
}

// Returns null for a key that is not there, which is no problem: callers then leave the field
// alone. A key holding JSON null does return a value. The empty name stands for the node itself,
// as list elements and optional values are visited.
const json* JsonFieldReader::Take(std::string_view name) {
    if (name.empty()) {
        return &node_;
    }
    if (!node_.is_object()) {
        return nullptr;
    }
    auto it = node_.find(name);
    if (it == node_.end()) {
        return nullptr;
    }
    // The key is marked before its value is checked, so a field of the wrong type is not reported
    // a second time as unknown.
    visited_.insert(std::string(name));
    return &*it;
}

// With path "actions[2]", the name "delay" gives "actions[2].delay" and the empty name gives
// "actions[2]".
std::string JsonFieldReader::PathOf(std::string_view name) const {
    if (name.empty()) {
        return path_;
    }
    if (path_.empty()) {
        return std::string(name);
    }
    return path_ + "." + std::string(name);
}

void JsonFieldReader::WrongType(std::string_view name, std::string_view expected, const json& got) {
    Problem(name, "expected " + std::string(expected) + ", got " + ShortText(got));
}

void JsonFieldReader::Problem(std::string_view name, std::string message) {
    // A problem with an empty name is about the reader's whole value. OptionalField reads this
    // flag to tell a refused value from one that merely has a bad field inside.
    refused_ = refused_ || name.empty();
    context_.Problem(object_, PathOf(name), std::move(message));
}

// The depth is counted in the shared context, so it spans all nested readers. A true result must
// be paired with Leave; a false one has not raised the count. At depth 63 one more level is
// allowed, at 64 none is.
bool JsonFieldReader::Enter(std::string_view name) {
    if (context_.depth >= kMaxDepth) {
        Problem(name, "nested more than " + std::to_string(kMaxDepth) + " levels deep");
        return false;
    }
    ++context_.depth;
    return true;
}

void JsonFieldReader::Leave() {
    --context_.depth;
}

void JsonFieldReader::Field(std::string_view name, bool& value) {
    ReadValue(name, value, "true or false", [](const json& j, bool& out) {
        if (!j.is_boolean()) {
            return false;
        }
        out = j.get_ref<const json::boolean_t&>();
        return true;
    });
}

void JsonFieldReader::Field(std::string_view name, int32_t& value) {
    ReadValue(name, value, "a whole number (32-bit)", ReadInt32);
}

// Takes the same numbers as the int32_t overload; only the wording of the problem differs.
void JsonFieldReader::EnumField(std::string_view name, int32_t& value) {
    ReadValue(name, value, "an enumeration value (a whole number)", ReadInt32);
}

void JsonFieldReader::Field(std::string_view name, float& value) {
    ReadValue(name, value, "a number", ReadFloat);
}

void JsonFieldReader::Field(std::string_view name, double& value) {
    ReadValue(name, value, "a number", JsonFile::ReadNumber);
}

void JsonFieldReader::Field(std::string_view name, std::string& value) {
    ReadValue(name, value, "a string", [](const json& j, std::string& out) {
        if (!j.is_string()) {
            return false;
        }
        out = j.get_ref<const json::string_t&>();
        return true;
    });
}

void JsonFieldReader::Field(std::string_view name, Vector2& value) {
    ReadValue(name, value, "[x, y]", [](const json& j, Vector2& out) {
        float v[2];
        // The comma expression assigns `out` only once both numbers have been read, then yields
        // true. The larger vectors below work the same way.
        return ReadFloats(j, 2, v) && (out = {v[0], v[1]}, true);
    });
}

void JsonFieldReader::Field(std::string_view name, Vector3& value) {
    ReadValue(name, value, "[x, y, z]", [](const json& j, Vector3& out) {
        float v[3];
        return ReadFloats(j, 3, v) && (out = {v[0], v[1], v[2]}, true);
    });
}

void JsonFieldReader::Field(std::string_view name, Vector4& value) {
    ReadValue(name, value, "[x, y, z, w]", [](const json& j, Vector4& out) {
        float v[4];
        return ReadFloats(j, 4, v) && (out = {v[0], v[1], v[2], v[3]}, true);
    });
}

// The array length decides the meaning: four numbers are the components themselves, three are
// Euler degrees. [0, 90, 0] is converted, [0, 0, 0, 1] is stored as written.
void JsonFieldReader::Field(std::string_view name, Quaternion& value) {
    if (const json* j = Take(name)) {
        float v[4];
        if (ReadFloats(*j, 4, v)) {
            // Four zeros have the right shape but describe no rotation, so they get a message of
            // their own and the field keeps its value.
            if (v[0] == 0 && v[1] == 0 && v[2] == 0 && v[3] == 0) {
                Problem(name, "[0, 0, 0, 0] is no rotation; the identity is [0, 0, 0, 1]");
                return;
            }
            value.x = v[0];
            value.y = v[1];
            value.z = v[2];
            value.w = v[3];
        } else if (ReadFloats(*j, 3, v)) {
            value = Quaternion::Euler(v[0], v[1], v[2]);
        } else {
            WrongType(name, "[x, y, z, w] or Euler degrees [x, y, z]", *j);
        }
    }
}

void JsonFieldReader::Field(std::string_view name, Color& value) {
    if (const json* j = Take(name)) {
        // Alpha starts at 1 for the three-number form. For [1, 0, 0] the four-number attempt fails
        // on length without touching the buffer, so the color becomes (1, 0, 0, 1).
        float v[4] = {0, 0, 0, 1};
        if (ReadFloats(*j, 4, v) || ReadFloats(*j, 3, v)) {
            value.r = v[0];
            value.g = v[1];
            value.b = v[2];
            // Searching backwards from position 0 tests the first character alone, so "FF0000"
            // without its # is refused before FromHex is asked.
            value.a = v[3];
        } else if (!j->is_string() || j->get_ref<const json::string_t&>().rfind('#', 0) != 0 ||
                   !Color::FromHex(j->get_ref<const json::string_t&>(), value)) {
            WrongType(name, "[r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\"", *j);
        }
    }
}

void JsonFieldReader::Field(std::string_view name, Rect& value) {
    ReadValue(name, value, "[x, y, width, height]", [](const json& j, Rect& out) {
        float v[4];
        if (!ReadFloats(j, 4, v)) {
            return false;
        }
        out.x = v[0];
        out.y = v[1];
        out.width = v[2];
        out.height = v[3];
        return true;
    });
}

void JsonFieldReader::Field(std::string_view name, AnimationCurve& value) {
    const json* j = Take(name);
    if (j == nullptr) {
        return;
    }
    if (!j->is_array()) {
        WrongType(name, "an array of keys [time, value(, inTangent, outTangent)]", *j);
        return;
    }
    // Keys gather in a local curve that replaces the field only at the end, so one bad key leaves
    // the old curve whole. An empty array gives a curve without keys.
    AnimationCurve curve;
    for (size_t i = 0; i < j->size(); ++i) {
        // The zeros become the tangents of a two-number key: [0.5, 1] gives time 0.5, value 1 and
        // both tangents 0.
        float v[4] = {0, 0, 0, 0};
        if (!ReadKey((*j)[i], v)) {
            Problem(name, "key " + std::to_string(i) +
                              ": expected [time, value] or [time, value, inTangent, outTangent], "
                              "got " +
                              ShortText((*j)[i]));
            return;
        }
        Keyframe key;
        key.time = v[0];
        key.value = v[1];
        key.inTangent = v[2];
        key.outTangent = v[3];
        curve.keys.push_back(key);
    }
    value = std::move(curve);
}

void JsonFieldReader::ReferenceField(std::string_view name, const ReferenceSlot& slot) {
    const json* j = Take(name);
    if (j == nullptr) {
        return;
    }
    if (j->is_null()) {
        slot.assign(nullptr);
        return;
    }
    const char* expected = "{\"ref\": id}, {\"asset\": \"path\"} or null";
    // Exactly one key is allowed, so an object with both "ref" and "asset" is refused instead of
    // one silently winning.
    if (!j->is_object() || j->size() != 1) {
        WrongType(name, expected, *j);
        return;
    }
    const auto entry = j->begin();
    const std::string& key = entry.key();
    const json& target = entry.value();
    if (key == "ref") {
        int64_t id = 0;
        if (!ReadInteger(target, id)) {
            WrongType(name, "a whole-number id in {\"ref\": id}", *j);
            return;
        }
        // The target may not have been built yet, so the id is queued with everything needed
        // later: where to report, which type is wanted and how to store it.
        context_.Defer({id, object_, PathOf(name), slot.type, slot.accepts, slot.assign});
    } else if (key == "asset") {
        if (!target.is_string()) {
            WrongType(name, "a path in {\"asset\": \"path\"}", *j);
            return;
        }
        const std::string& path = target.get_ref<const json::string_t&>();
        Object* asset = context_.assets.LoadObject(path);
        if (asset == nullptr) {
            // Loading gives null in both cases; whether the file exists picks the message that
            // helps the author.
            Problem(name, std::filesystem::exists(context_.assets.FileOf(path))
                              ? "asset '" + path + "' could not be loaded"
                              : "no asset '" + path + "' (Resources/" + path + ".json not found)");
        } else if (!slot.accepts(asset)) {
            Problem(name, "asset '" + path + "' is a " + Types().DisplayName(typeid(*asset)) +
                              "; the field wants a " + Types().DisplayName(slot.type));
        } else {
            slot.assign(asset);
        }
    } else if (key == "handle" && context_.clone) {
        // The two numbers are a handle's index and generation, which Object::Resolve turns back
        // into a live object. This is how a run-time copy keeps pointing at objects outside the
        // copied tree.
        int64_t parts[2] = {0, 0};
        if (!target.is_array() || target.size() != 2 || !ReadInteger(target[0], parts[0]) ||
            !ReadInteger(target[1], parts[1])) {
            WrongType(name, "{\"handle\": [index, generation]}", *j);
            return;
        }
        Object* live =
            Object::Resolve({static_cast<uint32_t>(parts[0]), static_cast<uint32_t>(parts[1])});
        // A null result skips the type check and clears the field below, without a problem.
        if (live != nullptr && !slot.accepts(live)) {
            Problem(name, "handle names a " + Types().DisplayName(typeid(*live)) +
                              "; the field wants a " + Types().DisplayName(slot.type));
            return;
        }
        slot.assign(live);
    } else if (key == "handle") {
        // Kept apart from the unknown-key case so that the message says why this form is refused
        // in a file.
        Problem(name, "{\"handle\": ...} references only exist in run-time copies, not in files");
    } else {
        WrongType(name, expected, *j);
    }
}

void JsonFieldReader::RecordField(std::string_view name,
                                  const std::function<void(FieldVisitor&)>& visitRecord) {
    const json* j = Take(name);
    if (j == nullptr) {
        return;
    }
    if (!j->is_object()) {
        WrongType(name, "an object", *j);
        return;
    }
    if (!Enter(name)) {
        return;
    }
    // The nested reader tracks its own visited keys, so an unknown key is reported with its full
    // path, such as "layout.colour". Fields are read in place, and a bad one does not undo its
    // neighbours.
    JsonFieldReader nested(*j, context_, object_, PathOf(name));
    visitRecord(nested);
    nested.ReportUnvisited();
    Leave();
}

void JsonFieldReader::ListField(std::string_view name, const ListSlot& list) {
    const json* j = Take(name);
    if (j == nullptr) {
        return;
    }
    if (!j->is_array()) {
        WrongType(name, "an array", *j);
        return;
    }
    if (!Enter(name)) {
        return;
    }
    // The list takes its full size before any element is read. Growing it during the loop could
    // move elements whose addresses waiting references already hold. Elements that existed before
    // keep their old values where the file gives none: three defaults and an array of two leave
    // the first two, updated.
    list.resize(j->size());
    const std::string path = PathOf(name);
    for (size_t i = 0; i < j->size(); ++i) {
        // The index goes into the path because the element is visited without a name; a problem
        // then reads "buttons[3]".
        JsonFieldReader element((*j)[i], context_, object_, path + "[" + std::to_string(i) + "]");
        list.visitElement(element, i);
    }
    Leave();
}

// Three cases differ: a missing key leaves the optional as it was, null empties it, and anything
// else is read into a fresh value.
void JsonFieldReader::OptionalField(std::string_view name, const OptionalSlot& slot) {
    const json* j = Take(name);
    if (j == nullptr) {
        return;
    }
    if (j->is_null()) {
        slot.reset();
        return;
    }
    // A new value is made even if one was there, so fields missing from the file get the type's
    // defaults, not leftovers.
    slot.emplace();
    JsonFieldReader value(*j, context_, object_, PathOf(name));
    slot.visitValue(value);
    // If the value itself was refused, the optional is emptied so that it does not pass off a
    // default as authored. An optional record given as 5 ends empty; one with a single bad field
    // inside keeps its value.
    if (value.refused_) {
        slot.reset();
    }
}

void JsonFieldReader::OwnedField(std::string_view name, const OwnedSlot& slot) {
    const json* j = Take(name);
    if (j == nullptr) {
        return;
    }
    if (j->is_null()) {
        slot.assign(nullptr);
        return;
    }
    // `find` is used only on an object; other kinds get the end iterator and are refused by the
    // next test.
    auto typeKey = j->is_object() ? j->find("type") : j->end();
    if (!j->is_object() || typeKey == j->end() || !typeKey->is_string()) {
        WrongType(name, "{\"type\": \"TypeName\", ...} or null", *j);
        return;
    }
    const std::string& typeName = typeKey->get_ref<const json::string_t&>();
    const TypeInfo* info = Types().Find(typeName);
    if (info == nullptr) {
        Problem(name, "unknown type '" + typeName + "'");
        return;
    }
    // Component types are turned away without being created, and the null pointer leads to the
    // same message as a type that does not fit the field.
    std::unique_ptr<Object> owned = info->isComponent ? nullptr : info->create();
    if (owned == nullptr || !slot.accepts(owned.get())) {
        Problem(name, "type '" + typeName + "' is not a " + Types().DisplayName(slot.type));
        return;
    }
    // Entered only after the type checks, so the returns above need no Leave. If the limit is
    // reached, the new object is dropped and the field keeps what it had.
    if (!Enter(name)) {
        return;
    }
    const std::string path = PathOf(name);
    if (auto idKey = j->find("$id"); idKey != j->end()) {
        int64_t id = 0;
        if (ReadInteger(*idKey, id)) {
            // The id is bound to the object's address before ownership moves. That stays valid
            // because `assign` passes on the pointer, not a copy of the object.
            context_.AddId(id, *owned, object_, path + ".$id");
        } else {
            context_.Problem(object_, path + ".$id",
                             "expected a whole-number id, got " + ShortText(*idKey));
        }
    }
    JsonFieldReader nested(*j, context_, object_, path);
    owned->VisitFields(nested);
    // The fields sit in the same JSON object as "type" and "$id", so those two must be excused
    // here.
    nested.ReportUnvisited({"type", "$id"});
    // The object is stored even if some of its fields had problems.
    slot.assign(std::move(owned));
    Leave();
}

}  // namespace Engine
