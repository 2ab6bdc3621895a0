#pragma once
// Reads one record of an expected kind from the XML that XmlWriter writes, at any version this
// build knows. Strict: the declared fields, in their order, each once, and nothing else
// (whitespace and comments between elements are allowed, so a file indented by hand still
// reads).

#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "velakit/save/Archive.h"
#include "velakit/save/RecordRef.h"
#include "velakit/save/detail/ArchivePath.h"

namespace Vela::detail {

class XmlReader final : public Archive {
public:
    /// Fills `record` from `text`; empty on success, else what was wrong and where.
    static std::string Read(std::string_view text, const RecordRef& record);

    /// A node with its type, asked for once: every question to the document is a call into
    /// the library, and their number, more than the parse, decided the time a large save took.
    struct Node {
        pugi::xml_node node;
        pugi::xml_node_type type = pugi::node_null;
    };

    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, int32_t& value) override;
    void Field(std::string_view name, int64_t& value) override;
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view name, double& value) override;
    void Field(std::string_view name, std::string& value) override;
    using Archive::Field;

private:
    XmlReader(uint32_t version, SaveRecordKind kind);

    std::string Path() const override { return path_.Text(); }
    void RecordField(std::string_view name, SaveRecordKind kind, void* record,
                     void (*sync)(void*, Archive&)) override;
    void ListField(std::string_view name, const RecordListSlot& slot) override;

    /// The next element of the current record, which must be the field `name`; false (and the
    /// archive failed) otherwise.
    bool Next(std::string_view name, pugi::xml_node& element);
    /// The text of a field's element, or false (and the archive failed). One piece of text is
    /// viewed where the document holds it; pieces joined or decoded are kept in `storage`.
    bool TextOf(std::string_view name, pugi::xml_node element, std::string& storage,
                std::string_view& text);
    bool ValueText(std::string_view name, std::string& storage, std::string_view& text);
    /// Syncs a record from `element`'s children (`sync(Archive&)`), refusing any left over.
    template <class SyncFn>
    void SyncElement(pugi::xml_node element, const SyncFn& sync);

    /// The current record's next element (or text standing in its place).
    Node next_;
    ArchivePath path_;
};

}  // namespace Vela::detail
