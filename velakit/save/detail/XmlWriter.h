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
//
// The text is written as the fields come, spelt as pugixml saves the same document raw
// (control characters as "&#01;", empty elements as "<name/>"), without building its document:
// building and freeing that document cost more than writing the text.

#include <string>

#include "velakit/save/Archive.h"
#include "velakit/save/RecordRef.h"

namespace Vela::detail {

class XmlWriter final : public Archive {
public:
    /// The record's XML text. Writing cannot fail (every string is written as UTF-8 or as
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
    explicit XmlWriter(std::string& out) : Archive(false, kCurrentVersion), out_(out) {}

    std::string Path() const override { return {}; }
    void RecordField(std::string_view name, SaveRecordKind kind, void* record,
                     void (*sync)(void*, Archive&)) override;
    void ListField(std::string_view name, const RecordListSlot& slot) override;

    /// An element holding `text` as it stands (numbers and words need no escape).
    void TextElement(std::string_view name, std::string_view text);
    /// An element holding the fields that `children()` writes; "<name/>" when it writes none.
    template <class Children>
    void Element(std::string_view name, Children&& children);
    /// Closes the start tag of the element being written before its first child.
    void StartContent();
    /// `text` as element content.
    void Escaped(std::string_view text);

    std::string& out_;
    /// Whether the start tag written last still lacks its ">".
    bool tagOpen_ = false;
};

}  // namespace Vela::detail
