#pragma once
// Writes one record as Json: {"kind": "<record>", "version": N, "data": {<fields by name>}}.
//
// Strings that are not plain UTF-8 are written {"base64": "..."}; floats that are not finite as
// the strings "NaN", "Infinity" and "-Infinity". The finished text holds no "|" or "*" (they
// are written \u007c and \u002a), see TextLayer.h.
//
// The text is written as the fields come, with nlohmann-json's spelling of numbers and strings
// (its dump of the same document gives the same text), without building its document tree:
// building and freeing that tree cost more than writing the text.

#include <string>

#include "velakit/save/Archive.h"
#include "velakit/save/RecordRef.h"

namespace Vela::detail {

class JsonWriter final : public Archive {
public:
    /// The record's Json text. Writing cannot fail (every string is written as UTF-8 or as
    /// Base64), so `error` is left empty.
    static std::string Write(const RecordRef& record, std::string& error);

    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, int32_t& value) override;
    void Field(std::string_view name, int64_t& value) override;
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view name, double& value) override;
    void Field(std::string_view name, std::string& value) override;
    using Archive::Field;

private:
    explicit JsonWriter(std::string& out) : Archive(false, kCurrentVersion), out_(out) {}

    std::string Path() const override { return {}; }
    void RecordField(std::string_view name, SaveRecordKind kind, void* record,
                     void (*sync)(void*, Archive&)) override;
    void ListField(std::string_view name, const RecordListSlot& slot) override;

    /// The separator before a member and its quoted name.
    void Key(std::string_view name);
    void Number(double value);
    void Text(std::string_view text);
    /// The fields that `members()` writes, as one object.
    template <class Members>
    void Object(Members&& members);

    std::string& out_;
    /// Whether the object being written has no member yet.
    bool empty_ = true;
};

}  // namespace Vela::detail
