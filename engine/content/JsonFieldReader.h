#pragma once
// Reads one object's declared fields from a JSON object node.
//
// Values: numbers, strings and booleans as themselves (an int must be a whole number in int32
// range); vectors, rects and quaternions as arrays of numbers (a quaternion of three numbers is
// Euler degrees); colours as [r, g, b(, a)] or "#RRGGBB(AA)"; curves as [[time, value(, in, out)]];
// enumerations as their integers; lists as arrays; records as objects. References are
// `{"ref": id}` (an object or component of the same document; a field that wants a component may
// name the object carrying it), `{"asset": "path"}` or null. Owned polymorphic objects are
// `{"type": "Registered", ...fields}` or null, and may carry `"$id": n` so that references in
// the same document can name them.
//
// Missing fields keep their defaults; an optional field that is missing or null is left empty.
// A key that no field of the object visits, a value of the wrong kind and a reference that cannot
// be resolved are problems naming the file, the object and the field path
// ("actions[2].endings[0].skipAction"); the field then keeps its default (an optional one stays
// empty).
// `{"ref": id}` references wait until the whole document is read (ObjectBuilder resolves them).

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/content/ContentReport.h"
#include "engine/content/FieldVisitor.h"

namespace Engine {

class AssetStore;

namespace detail {
class ReadContext;
}

class JsonFieldReader final : public FieldVisitor {
public:
    /// `object` describes the owner for messages ("object 'Door' (id 7)"); `path` is the field
    /// path of `node` itself (empty at the top of an object).
    JsonFieldReader(const nlohmann::json& node, detail::ReadContext& context, std::string object,
                    std::string path = {});

    /// Reads `node` into `target`'s fields in one go: unknown keys are reported, and references
    /// resolved among the owned objects the node holds (those marked `"$id": n`) or to assets.
    /// `reserved` keys are skipped (e.g. "type"). False when any problem was found.
    static bool ReadObject(const nlohmann::json& node, Object& target, std::string_view fileLabel,
                           std::string_view objectLabel, ContentReport& report,
                           std::initializer_list<std::string_view> reserved = {},
                           bool cloneMode = false, AssetStore* assets = nullptr);
    /// ReadObject for a plain record: the settings files, layers and input scripts declare their
    /// fields this way. An empty `objectLabel` names no object (the file's top level).
    template <FieldRecord R>
    static bool ReadRecord(const nlohmann::json& node, R& record, std::string_view fileLabel,
                           std::string_view objectLabel, ContentReport& report,
                           std::initializer_list<std::string_view> reserved = {}) {
        return ReadFields(
            node, [&record](FieldVisitor& v) { record.VisitFields(v); }, fileLabel, objectLabel,
            report, reserved, false, nullptr);
    }

    /// Reports each key of the node that no field visited, other than `reserved` ones.
    void ReportUnvisited(std::initializer_list<std::string_view> reserved = {});
    /// Whether some field read `key`.
    bool Visited(std::string_view key) const { return visited_.count(std::string(key)) != 0; }

    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, int32_t& value) override;
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view name, double& value) override;
    void Field(std::string_view name, std::string& value) override;
    void Field(std::string_view name, Vector2& value) override;
    void Field(std::string_view name, Vector3& value) override;
    void Field(std::string_view name, Vector4& value) override;
    void Field(std::string_view name, Quaternion& value) override;
    void Field(std::string_view name, Color& value) override;
    void Field(std::string_view name, Rect& value) override;
    void Field(std::string_view name, AnimationCurve& value) override;
    using FieldVisitor::Field;

protected:
    void EnumField(std::string_view name, int32_t& value) override;
    void ReferenceField(std::string_view name, const ReferenceSlot& slot) override;
    void RecordField(std::string_view name,
                     const std::function<void(FieldVisitor&)>& visitRecord) override;
    void ListField(std::string_view name, const ListSlot& list) override;
    void OptionalField(std::string_view name, const OptionalSlot& slot) override;
    void OwnedField(std::string_view name, const OwnedSlot& slot) override;

private:
    static bool ReadFields(const nlohmann::json& node,
                           const std::function<void(FieldVisitor&)>& visitFields,
                           std::string_view fileLabel, std::string_view objectLabel,
                           ContentReport& report, std::initializer_list<std::string_view> reserved,
                           bool cloneMode, AssetStore* assets);
    /// The value of field `name` (the node itself for an unnamed element), or nullptr.
    const nlohmann::json* Take(std::string_view name);
    std::string PathOf(std::string_view name) const;
    void WrongType(std::string_view name, std::string_view expected, const nlohmann::json& got);
    /// Reads field `name` with `read(node, value)`; on false the field keeps its value and the
    /// problem names what was `expected`.
    template <class T, class Read>
    void ReadValue(std::string_view name, T& value, std::string_view expected, Read read) {
        if (const nlohmann::json* j = Take(name)) {
            if (!read(*j, value)) {
                WrongType(name, expected, *j);
            }
        }
    }
    void Problem(std::string_view name, std::string message);
    bool Enter(std::string_view name);
    void Leave();

    const nlohmann::json& node_;
    detail::ReadContext& context_;
    std::string object_;
    std::string path_;
    std::unordered_set<std::string> visited_;
    /// The node itself was refused (a value of the wrong kind), not just something inside it.
    bool refused_ = false;
};

}  // namespace Engine
