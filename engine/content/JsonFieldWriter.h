#pragma once
// Writes one object's declared fields to JSON, in the formats JsonFieldReader reads.
//
// References to objects written in the same document become `{"ref": id}`, references to loaded
// assets `{"asset": "path"}`, and any other live reference `{"handle": [index, generation]}`,
// which only run-time copies may carry (the reader refuses it in files).

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentReport.h"
#include "engine/content/FieldVisitor.h"

namespace Engine {

class AssetStore;
class SceneObject;

namespace detail {
class WriteContext;
}

class JsonFieldWriter final : public FieldVisitor {
public:
    /// Fields are written as members of `out` (or as `out` itself for unnamed elements).
    JsonFieldWriter(nlohmann::json& out, detail::WriteContext& context, std::string path = {});

    /// A data asset or owned object as `{"type": "Name", ...fields}`; problems (an unregistered
    /// type somewhere) go to `report`, or the log when it is nullptr.
    static nlohmann::json WriteAsset(const Object& asset, ContentReport* report = nullptr,
                                     AssetStore* assets = nullptr);
    /// A scene document `{"objects": [...]}` of `roots` with their children and components.
    static nlohmann::json WriteObjects(const std::vector<const SceneObject*>& roots,
                                       ContentReport* report = nullptr,
                                       AssetStore* assets = nullptr);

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
    nlohmann::json& Slot(std::string_view name);
    std::string PathOf(std::string_view name) const;
    nlohmann::json Number(std::string_view name, float value);

    nlohmann::json& out_;
    detail::WriteContext& context_;
    std::string path_;
};

}  // namespace Engine
