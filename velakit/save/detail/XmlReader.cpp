#include "velakit/save/detail/XmlReader.h"

#include <cstring>

#include "engine/core/Base64.h"
#include "engine/core/NumberText.h"

namespace Vela::detail {
namespace {

// Line ends are kept as written: a text field holding "\r\n" reads back with both.
constexpr unsigned int kParseFlags =
    (pugi::parse_default | pugi::parse_ws_pcdata) & ~pugi::parse_eol;

bool IsBlank(const pugi::xml_node& node) {
    if (node.type() == pugi::node_comment) {
        return true;
    }
    if (node.type() != pugi::node_pcdata) {
        return false;
    }
    for (const char* c = node.value(); *c != '\0'; ++c) {
        if (*c != ' ' && *c != '\t' && *c != '\n' && *c != '\r') {
            return false;
        }
    }
    return true;
}

// The first element at or after `node`, skipping blanks; a node that is neither gives itself.
pugi::xml_node SkipBlanks(pugi::xml_node node) {
    while (node && IsBlank(node)) {
        node = node.next_sibling();
    }
    return node;
}

bool NameIs(const pugi::xml_node& node, std::string_view name) {
    const char* own = node.name();
    return std::strlen(own) == name.size() && name.compare(own) == 0;
}

std::string Describe(const pugi::xml_node& node) {
    if (node.type() == pugi::node_element) {
        return "the element <" + std::string(node.name()) + ">";
    }
    return "text";
}

}  // namespace

std::string XmlReader::Read(std::string_view text, const RecordRef& record) {
    const std::string_view kind = SaveRecordKindName(record.kind);
    const std::string what = "XML " + std::string(kind) + " text";
    pugi::xml_document document;
    pugi::xml_parse_result parsed;
    try {
        parsed = document.load_buffer(text.data(), text.size(), kParseFlags, pugi::encoding_utf8);
    } catch (const std::exception& e) {
        return what + " could not be read: " + e.what();
    }
    if (!parsed) {
        return what + " is not valid XML: " + parsed.description() + " at offset " +
               std::to_string(parsed.offset);
    }
    pugi::xml_node root = SkipBlanks(document.first_child());
    if (!root || root.type() != pugi::node_element) {
        return what + " holds no record";
    }
    if (pugi::xml_node after = SkipBlanks(root.next_sibling())) {
        return what + " holds " + Describe(after) + " after its record";
    }
    if (!NameIs(root, kind)) {
        return what + " holds a <" + std::string(root.name()) + "> record instead";
    }
    const pugi::xml_attribute versionAttribute = root.attribute("version");
    int32_t version = 0;
    if (!versionAttribute ||
        !Engine::NumberText::TryParseInt32(versionAttribute.value(), version)) {
        return what + " does not say its save format version";
    }
    if (version < 1 || static_cast<uint32_t>(version) > kCurrentVersion) {
        return what + " is of save format version " + std::to_string(version) +
               ", but this build reads versions 1 to " + std::to_string(kCurrentVersion);
    }
    XmlReader reader(static_cast<uint32_t>(version), record.kind);
    reader.SyncElement(root, [&record](Archive& a) { record.Sync(a); });
    return reader.Failed() ? what + ": " + reader.Error() : std::string();
}

XmlReader::XmlReader(uint32_t version, SaveRecordKind kind)
    : Archive(true, version), path_(SaveRecordKindName(kind)) {}

template <class SyncFn>
void XmlReader::SyncElement(pugi::xml_node element, const SyncFn& sync) {
    const pugi::xml_node outer = next_;
    next_ = SkipBlanks(element.first_child());
    sync(static_cast<Archive&>(*this));
    if (!Failed() && next_) {
        Fail(path_.Text() + " has " + Describe(next_) + " that the record does not declare");
    }
    next_ = outer;
}

pugi::xml_node XmlReader::Next(std::string_view name) {
    if (Failed()) {
        return {};
    }
    const pugi::xml_node element = next_;
    if (!element) {
        FailField(name, "is missing");
        return {};
    }
    if (element.type() != pugi::node_element || !NameIs(element, name)) {
        FailField(name, "is missing: " + Describe(element) + " stands in its place");
        return {};
    }
    next_ = SkipBlanks(element.next_sibling());
    return element;
}

bool XmlReader::TextOf(std::string_view name, pugi::xml_node element, std::string& text) {
    text.clear();
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        } else if (child.type() != pugi::node_comment) {
            FailField(name, "holds " + Describe(child) + " where a value belongs");
            return false;
        }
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
    std::string encoded = std::move(text);
    std::string error;
    if (!Engine::Base64::Decode(encoded, text, error)) {
        FailField(name, error);
        return false;
    }
    return true;
}

bool XmlReader::ValueText(std::string_view name, std::string& text) {
    const pugi::xml_node element = Next(name);
    return element && TextOf(name, element, text);
}

void XmlReader::Field(std::string_view name, bool& value) {
    std::string text;
    if (!ValueText(name, text)) {
        return;
    }
    if (text == "true" || text == "false") {
        value = text == "true";
    } else {
        FailField(name, "holds \"" + text + "\" where true or false belongs");
    }
}

void XmlReader::Field(std::string_view name, int32_t& value) {
    std::string text;
    if (ValueText(name, text) && !Engine::NumberText::TryParseInt32(text, value)) {
        FailField(name, "holds \"" + text + "\" where a 32-bit whole number belongs");
    }
}

void XmlReader::Field(std::string_view name, int64_t& value) {
    std::string text;
    if (ValueText(name, text) && !Engine::NumberText::TryParseInt(text, value)) {
        FailField(name, "holds \"" + text + "\" where a 64-bit whole number belongs");
    }
}

void XmlReader::Field(std::string_view name, float& value) {
    std::string text;
    if (ValueText(name, text) && !Engine::NumberText::TryParseFloat32(text, value)) {
        FailField(name, "holds \"" + text + "\" where a number belongs");
    }
}

void XmlReader::Field(std::string_view name, double& value) {
    std::string text;
    if (ValueText(name, text) && !Engine::NumberText::TryParseFloat(text, value)) {
        FailField(name, "holds \"" + text + "\" where a number belongs");
    }
}

void XmlReader::Field(std::string_view name, std::string& value) {
    const pugi::xml_node element = Next(name);
    if (element) {
        TextOf(name, element, value);
    }
}

void XmlReader::RecordField(std::string_view name, SaveRecordKind, void* record,
                            void (*sync)(void*, Archive&)) {
    const pugi::xml_node element = Next(name);
    if (!element) {
        return;
    }
    path_.Push(name);
    SyncElement(element, [record, sync](Archive& a) { sync(record, a); });
    path_.Pop();
}

void XmlReader::ListField(std::string_view name, const RecordListSlot& slot) {
    const pugi::xml_node list = Next(name);
    if (!list) {
        return;
    }
    const std::string_view elementName = SaveRecordKindName(slot.elementKind);
    size_t count = 0;
    for (pugi::xml_node child = SkipBlanks(list.first_child()); child;
         child = SkipBlanks(child.next_sibling())) {
        if (child.type() != pugi::node_element || !NameIs(child, elementName)) {
            path_.Push(name);
            path_.PushIndex(count);
            FailField({}, "is " + Describe(child) + " where a <" + std::string(elementName) +
                              "> belongs");
            path_.Pop();
            path_.Pop();
            return;
        }
        ++count;
    }
    slot.resize(slot.list, count);
    path_.Push(name);
    size_t i = 0;
    for (pugi::xml_node child = SkipBlanks(list.first_child()); child && !Failed();
         child = SkipBlanks(child.next_sibling()), ++i) {
        path_.PushIndex(i);
        SyncElement(child, [&slot, i](Archive& a) { slot.syncElement(slot.list, i, a); });
        path_.Pop();
    }
    path_.Pop();
}

}  // namespace Vela::detail
