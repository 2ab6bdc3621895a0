#pragma once
// Writes one record as XML (UTF-8): a root element named after the record kind with a
// "version" attribute, one child element per field named after it, and each list element as an
// element named after its record kind:
//
//     <?xml version="1.0" encoding="utf-8"?>
//     <SaveData version="1"><mainData><currentPlayerID>0</currentPlayerID>...</mainData>
//     <playerData><PlayerData>...</PlayerData></playerData></SaveData>
//
// Strings that are not plain UTF-8 are written as Base64 with encoding="base64". The finished
// text holds no "|" or "*" (they are written &#124; and &#42;), see TextLayer.h.

#include <string>

#include "velakit/save/Archive.h"
#include "velakit/save/RecordRef.h"

namespace pugi {
class xml_node;
}

namespace Vela::detail {

class XmlWriter final : public Archive {
public:
    /// The record's XML text, or empty text with `error` set when it could not be written.
    static std::string Write(const RecordRef& record, std::string& error);

    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, int32_t& value) override;
    void Field(std::string_view name, int64_t& value) override;
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view name, double& value) override;
    void Field(std::string_view name, std::string& value) override;
    using Archive::Field;

private:
    explicit XmlWriter(pugi::xml_node& root);

    std::string Path() const override { return {}; }
    void RecordField(std::string_view name, SaveRecordKind kind, void* record,
                     void (*sync)(void*, Archive&)) override;
    void ListField(std::string_view name, const RecordListSlot& slot) override;

    void Text(std::string_view name, const char* text);

    pugi::xml_node* at_;
};

}  // namespace Vela::detail
