#include "velakit/save/detail/XmlWriter.h"

#include <pugixml.hpp>

#include "engine/core/Base64.h"
#include "engine/core/NumberText.h"
#include "velakit/save/detail/TextLayer.h"
#include "velakit/save/detail/Utf8.h"

namespace Vela::detail {
namespace {

class StringWriter final : public pugi::xml_writer {
public:
    std::string text;
    void write(const void* data, size_t size) override {
        text.append(static_cast<const char*>(data), size);
    }
};

// pugixml takes names as C strings, and a view need not end in NUL: names are short, so they
// are copied into a buffer on the stack.
class Name {
public:
    explicit Name(std::string_view name) {
        if (name.size() < sizeof buffer_) {
            name.copy(buffer_, name.size());
            buffer_[name.size()] = '\0';
        } else {
            long_ = std::string(name);
        }
    }
    const char* c_str() const { return long_.empty() ? buffer_ : long_.c_str(); }

private:
    char buffer_[64];
    std::string long_;
};

}  // namespace

XmlWriter::XmlWriter(pugi::xml_node& root) : Archive(false, kCurrentVersion), at_(&root) {}

std::string XmlWriter::Write(const RecordRef& record, std::string& error) {
    try {
        pugi::xml_document document;
        pugi::xml_node declaration = document.append_child(pugi::node_declaration);
        declaration.append_attribute("version") = "1.0";
        declaration.append_attribute("encoding") = "utf-8";
        pugi::xml_node root = document.append_child(Name(SaveRecordKindName(record.kind)).c_str());
        root.append_attribute("version") = kCurrentVersion;
        XmlWriter writer(root);
        record.Sync(writer);
        StringWriter out;
        document.save(out, "", pugi::format_raw, pugi::encoding_utf8);
        HideDelimiters(out.text, "&#124;", "&#42;");
        return std::move(out.text);
    } catch (const std::exception& e) {
        error = std::string("XML could not write the ") +
                std::string(SaveRecordKindName(record.kind)) + ": " + e.what();
        return {};
    }
}

void XmlWriter::Text(std::string_view name, const char* text) {
    at_->append_child(Name(name).c_str()).append_child(pugi::node_pcdata).set_value(text);
}

void XmlWriter::Field(std::string_view name, bool& value) {
    Text(name, value ? "true" : "false");
}

void XmlWriter::Field(std::string_view name, int32_t& value) {
    Text(name, Engine::NumberText::FormatInt(value).c_str());
}

void XmlWriter::Field(std::string_view name, int64_t& value) {
    Text(name, Engine::NumberText::FormatInt(value).c_str());
}

void XmlWriter::Field(std::string_view name, float& value) {
    Text(name, Engine::NumberText::FormatFloat(value).c_str());
}

void XmlWriter::Field(std::string_view name, double& value) {
    Text(name, Engine::NumberText::FormatFloat(value).c_str());
}

void XmlWriter::Field(std::string_view name, std::string& value) {
    pugi::xml_node element = at_->append_child(Name(name).c_str());
    if (value.empty()) {
        return;
    }
    if (IsPlainUtf8(value)) {
        element.append_child(pugi::node_pcdata).set_value(value.data(), value.size());
    } else {
        element.append_attribute("encoding") = "base64";
        element.append_child(pugi::node_pcdata).set_value(Engine::Base64::Encode(value).c_str());
    }
}

void XmlWriter::RecordField(std::string_view name, SaveRecordKind, void* record,
                            void (*sync)(void*, Archive&)) {
    pugi::xml_node element = at_->append_child(Name(name).c_str());
    pugi::xml_node* outer = at_;
    at_ = &element;
    sync(record, *this);
    at_ = outer;
}

void XmlWriter::ListField(std::string_view name, const RecordListSlot& slot) {
    pugi::xml_node list = at_->append_child(Name(name).c_str());
    const Name elementName(SaveRecordKindName(slot.elementKind));
    pugi::xml_node* outer = at_;
    for (size_t i = 0; i < slot.size; ++i) {
        pugi::xml_node element = list.append_child(elementName.c_str());
        at_ = &element;
        slot.syncElement(slot.list, i, *this);
    }
    at_ = outer;
}

}  // namespace Vela::detail
