/*
 * Parses the text into a pugixml tree and fills a record from it by letting the record's sync
 * function pull its fields one after another. A cursor, next_, stands on the content not yet read:
 * Next demands that the element there bears the wanted name and then moves on, so elements must
 * stand in the order the record asks for them. SyncElement points the cursor into a nested element
 * and puts it back afterwards. Once the archive has failed, Next refuses further fields, so the
 * remaining calls fall through without reading.
 */
#include "velakit/save/detail/XmlReader.h"

#include <bit>
#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/core/Base64.h"
#include "engine/core/NumberText.h"

namespace Vela::detail {
namespace {

// Line ends are kept as written: a text field holding "\r\n" reads back with both. A field's
// text is kept in its element (the text before an element's first child is its value), so a
// value field is one node, not two.
constexpr unsigned int kParseFlags =
    (pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_embed_pcdata) & ~pugi::parse_eol;

// pugixml's handles hold one pointer, their only member (see its header); testing it here
// spares a call into the library for each test.
template <class Handle>
bool IsNull(const Handle& handle) {
    // Ties the cast to that layout: a pugixml whose handles differ in size or are not trivially
    // copyable stops the build here.
    static_assert(sizeof(Handle) == sizeof(const void*) && std::is_trivially_copyable_v<Handle>);
    return std::bit_cast<const void*>(handle) == nullptr;
}

// Only the four XML white space characters count as blank, and so does an empty text; a
// non-breaking space is content.
bool IsBlankText(const char* text) {
    for (; *text != '\0'; ++text) {
        if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r') {
            return false;
        }
    }
    return true;
}

// The first element at or after `node`, skipping blanks; a node that is neither gives itself.
XmlReader::Node SkipBlanks(pugi::xml_node node) {
    while (true) {
        if (IsNull(node)) {
            return {};
        }
        const pugi::xml_node_type type = node.type();
        // A CDATA section is neither of these, so it counts as content even when it holds only
        // blanks.
        if (type != pugi::node_comment &&
            (type != pugi::node_pcdata || !IsBlankText(node.value()))) {
            return {node, type};
        }
        node = node.next_sibling();
    }
}

// Without a strlen per name: `own` ends at its NUL, which no declared name holds.
bool NameIs(const char* own, std::string_view name) {
    for (const char c : name) {
        // When `own` is the shorter one, its NUL differs from `c` and ends the walk in time. The
        // test after the loop refuses a longer one, such as "scores" for "score".
        if (*own != c) {
            return false;
        }
        ++own;
    }
    return *own == '\0';
}

// The first child of `element` that is not blank, or the text the element holds before it.
XmlReader::Node FirstContent(pugi::xml_node element) {
    // Embedded text has no node of its own, so the element stands in for it, marked as text. The
    // type kept in a Node can therefore differ from what its handle reports, and callers must test
    // the kept one.
    if (!IsBlankText(element.value())) {
        return {element, pugi::node_pcdata};
    }
    return SkipBlanks(element.first_child());
}

std::string Describe(const XmlReader::Node& node) {
    if (node.type == pugi::node_element) {
        return "the element <" + std::string(node.node.name()) + ">";
    }
    return "text";
}

}  // namespace

std::string XmlReader::Read(std::string_view text, const RecordRef& record) {
    const std::string_view kind = SaveRecordKindName(record.kind);
    const std::string what = "XML " + std::string(kind) + " text";
    pugi::xml_document document;
    pugi::xml_parse_result parsed;
    // Malformed XML is reported through `parsed`; a standard exception is turned into a message
    // too, so the caller handles both alike.
    try {
        parsed = document.load_buffer(text.data(), text.size(), kParseFlags, pugi::encoding_utf8);
    } catch (const std::exception& e) {
        return what + " could not be read: " + e.what();
    }
    if (!parsed) {
        return what + " is not valid XML: " + parsed.description() + " at offset " +
               std::to_string(parsed.offset);
    }
    const Node root = SkipBlanks(document.first_child());
    if (root.type != pugi::node_element) {
        return what + " holds no record";
    }
    if (const Node after = SkipBlanks(root.node.next_sibling()); after.type != pugi::node_null) {
        return what + " holds " + Describe(after) + " after its record";
    }
    if (!NameIs(root.node.name(), kind)) {
        return what + " holds a <" + std::string(root.node.name()) + "> record instead";
    }
    const pugi::xml_attribute versionAttribute = root.node.attribute("version");
    int32_t version = 0;
    if (!versionAttribute ||
        !Engine::NumberText::TryParseInt32(versionAttribute.value(), version)) {
        return what + " does not say its save format version";
    }
    // The lower bound is tested on the signed value, so the casts here and below only ever take a
    // positive number.
    if (version < 1 || static_cast<uint32_t>(version) > kCurrentVersion) {
        return what + " is of save format version " + std::to_string(version) +
               ", but this build reads versions 1 to " + std::to_string(kCurrentVersion);
    }
    // The reader's cursor points into `document`, which is declared earlier in this function and
    // so outlives it.
    XmlReader reader(static_cast<uint32_t>(version), record.kind);
    reader.SyncElement(root.node, [&record](Archive& a) { record.Sync(a); });
    return reader.Failed() ? what + ": " + reader.Error() : std::string();
}

XmlReader::XmlReader(uint32_t version, SaveRecordKind kind)
    : Archive(true, version), path_(SaveRecordKindName(kind)) {}

template <class SyncFn>
void XmlReader::SyncElement(pugi::xml_node element, const SyncFn& sync) {
    // For a nested record Next has already moved the cursor past `element`, so restoring it
    // resumes at the sibling that follows.
    const Node outer = next_;
    next_ = FirstContent(element);
    sync(static_cast<Archive&>(*this));
    // Content left over after the sync is an undeclared field. After a failure the cursor merely
    // stands where reading stopped, and complaining about that would blame the wrong element.
    if (!Failed() && next_.type != pugi::node_null) {
        Fail(path_.Text() + " has " + Describe(next_) + " that the record does not declare");
    }
    next_ = outer;
}

bool XmlReader::Next(std::string_view name, pugi::xml_node& element) {
    if (Failed()) {
        return false;
    }
    if (next_.type == pugi::node_null) {
        FailField(name, "is missing");
        return false;
    }
    // The type has to be tested as well as the name: for embedded text the handle is the enclosing
    // element, whose own name could match.
    if (next_.type != pugi::node_element || !NameIs(next_.node.name(), name)) {
        FailField(name, "is missing: " + Describe(next_) + " stands in its place");
        return false;
    }
    element = next_.node;
    next_ = SkipBlanks(element.next_sibling());
    return true;
}

// On success `text` views either the document or `storage`, so the caller must keep `storage`
// alive and unchanged while using it.
bool XmlReader::TextOf(std::string_view name, pugi::xml_node element, std::string& storage,
                       std::string_view& text) {
    const char* const own = element.value();
    const pugi::xml_node first = element.first_child();
    if (IsNull(first)) {
        text = own;
    } else {
        // Text before the first child sits in the element, the rest in its children, so the pieces
        // join in document order: "ab", a CDATA section "c" and then "d" give "abcd".
        storage = own;
        for (pugi::xml_node child = first; !IsNull(child); child = child.next_sibling()) {
            const pugi::xml_node_type type = child.type();
            if (type == pugi::node_pcdata || type == pugi::node_cdata) {
                storage += child.value();
            } else if (type != pugi::node_comment) {
                FailField(name, "holds " + Describe({child, type}) + " where a value belongs");
                return false;
            }
        }
        text = storage;
    }
    if (IsNull(element.first_attribute())) {
        return true;
    }
    const pugi::xml_attribute encoding = element.attribute("encoding");
    if (!encoding) {
        return true;
    }
    if (std::strcmp(encoding.value(), "base64") != 0) {
        FailField(name,
                  "has an encoding \"" + std::string(encoding.value()) + "\" that is not base64");
        return false;
    }
    // Decoding goes to a separate string because `text` may be a view of `storage`, which must
    // stay intact until it has been read. Only then is `text` pointed at the decoded bytes.
    std::string decoded;
    std::string error;
    if (!Engine::Base64::Decode(text, decoded, error)) {
        FailField(name, error);
        return false;
    }
    storage = std::move(decoded);
    text = storage;
    return true;
}

bool XmlReader::ValueText(std::string_view name, std::string& storage, std::string_view& text) {
    pugi::xml_node element;
    return Next(name, element) && TextOf(name, element, storage, text);
}

void XmlReader::Field(std::string_view name, bool& value) {
    std::string storage;
    std::string_view text;
    if (!ValueText(name, storage, text)) {
        return;
    }
    // The match is exact: "1", "True" or a padded "true" fails and leaves `value` as it was.
    if (text == "true" || text == "false") {
        value = text == "true";
    } else {
        FailField(name, "holds \"" + std::string(text) + "\" where true or false belongs");
    }
}

void XmlReader::Field(std::string_view name, int32_t& value) {
    std::string storage;
    std::string_view text;
    // When ValueText returns false the failure is already recorded, so only a text that was found
    // but does not parse is reported here.
    if (ValueText(name, storage, text) && !Engine::NumberText::TryParseInt32(text, value)) {
        FailField(name, "holds \"" + std::string(text) + "\" where a 32-bit whole number belongs");
    }
}

void XmlReader::Field(std::string_view name, int64_t& value) {
    std::string storage;
    std::string_view text;
    if (ValueText(name, storage, text) && !Engine::NumberText::TryParseInt(text, value)) {
        FailField(name, "holds \"" + std::string(text) + "\" where a 64-bit whole number belongs");
    }
}

void XmlReader::Field(std::string_view name, float& value) {
    std::string storage;
    std::string_view text;
    if (ValueText(name, storage, text) && !Engine::NumberText::TryParseFloat32(text, value)) {
        FailField(name, "holds \"" + std::string(text) + "\" where a number belongs");
    }
}

void XmlReader::Field(std::string_view name, double& value) {
    std::string storage;
    std::string_view text;
    if (ValueText(name, storage, text) && !Engine::NumberText::TryParseFloat(text, value)) {
        FailField(name, "holds \"" + std::string(text) + "\" where a number belongs");
    }
}

// `value` itself serves as the storage, so a failure can leave it holding part of the text.
void XmlReader::Field(std::string_view name, std::string& value) {
    std::string_view text;
    // A text in one piece is copied out of the document; one put together lands in `value`.
    if (ValueText(name, value, text) && text.data() != value.data()) {
        value.assign(text);
    }
}

void XmlReader::RecordField(std::string_view name, SaveRecordKind, void* record,
                            void (*sync)(void*, Archive&)) {
    pugi::xml_node element;
    if (!Next(name, element)) {
        return;
    }
    // Next hands the name to FailField itself, so the path takes it only once the element is
    // found. The Pop below must match it, or later messages would name the wrong place.
    path_.Push(name);
    SyncElement(element, [record, sync](Archive& a) { sync(record, a); });
    path_.Pop();
}

void XmlReader::ListField(std::string_view name, const RecordListSlot& slot) {
    pugi::xml_node list;
    if (!Next(name, list)) {
        return;
    }
    const std::string_view elementName = SaveRecordKindName(slot.elementKind);
    // The children are gathered and checked before the list is touched, so a wrong child leaves
    // the list at its old size.
    std::vector<pugi::xml_node> elements;
    for (Node child = FirstContent(list); child.type != pugi::node_null;
         child = SkipBlanks(child.node.next_sibling())) {
        if (child.type != pugi::node_element || !NameIs(child.node.name(), elementName)) {
            path_.Push(name);
            // The count of accepted elements is the index of the offending one: with two good
            // children before it, the path says index 2.
            path_.PushIndex(elements.size());
            FailField({}, "is " + Describe(child) + " where a <" + std::string(elementName) +
                              "> belongs");
            path_.Pop();
            path_.Pop();
            return;
        }
        elements.push_back(child.node);
    }
    // Must come before the loop, which syncs elements in place by index. An empty list element
    // resizes to 0.
    slot.resize(slot.list, elements.size());
    path_.Push(name);
    // Stops after the first element that fails; the list keeps its new size, with the later
    // elements not filled from the text.
    for (size_t i = 0; i < elements.size() && !Failed(); ++i) {
        path_.PushIndex(i);
        SyncElement(elements[i], [&slot, i](Archive& a) { slot.syncElement(slot.list, i, a); });
        path_.Pop();
    }
    path_.Pop();
}

}  // namespace Vela::detail
