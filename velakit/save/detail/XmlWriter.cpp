/*
 * Turns a record into XML in one forward pass, appending to a string as the record's sync function
 * hands over its fields. Element writes a start tag but leaves it without its closing bracket; the
 * first content to follow adds that bracket through StartContent, so an attribute must be appended
 * before any content. Nested records and lists go through Element again, and one flag is enough
 * for all depths because only the innermost tag can still lack its bracket.
 */
#include "velakit/save/detail/XmlWriter.h"

#include "engine/core/Base64.h"
#include "engine/core/NumberText.h"
#include "velakit/save/detail/TextLayer.h"
#include "velakit/save/detail/Utf8.h"

namespace Vela::detail {

template <class Children>
void XmlWriter::Element(std::string_view name, Children&& children) {
    StartContent();
    out_ += '<';
    out_ += name;
    tagOpen_ = true;
    children();
    if (tagOpen_) {
        out_ += "/>";
        // Cleared here too, so that the enclosing element, whose start tag this one closed, goes
        // on to write a full end tag.
        tagOpen_ = false;
    } else {
        out_ += "</";
        out_ += name;
        out_ += '>';
    }
}

std::string XmlWriter::Write(const RecordRef& record, std::string& error) {
    error.clear();
    const std::string_view kind = SaveRecordKindName(record.kind);
    std::string text;
    text.reserve(256);
    text += "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    // The writer keeps a reference to this string, so what the lambda below appends directly and
    // what the writer appends land in one text, in call order.
    XmlWriter writer(text);
    writer.Element(kind, [&] {
        // Must precede Sync: the first field closes the root's start tag, and an attribute after
        // that would become content.
        text += " version=\"";
        text += Engine::NumberText::FormatInt(static_cast<int64_t>(kCurrentVersion));
        text += '"';
        record.Sync(writer);
    });
    return text;
}

void XmlWriter::StartContent() {
    if (tagOpen_) {
        out_ += '>';
        tagOpen_ = false;
    }
}

void XmlWriter::TextElement(std::string_view name, std::string_view text) {
    Element(name, [&] {
        StartContent();
        out_ += text;
    });
}

void XmlWriter::Escaped(std::string_view text) {
    // The bytes that are not written as they stand: markup, the control characters that
    // pugixml writes as references (all but tab, line feed and carriage return), and the save
    // file's delimiters, which never stand in a record's text (see TextLayer.h).
    static constexpr EscapedBytes kEscaped = [] {
        // Entries not set below stay false, so the bytes of multi-byte UTF-8 characters, 0x80 and
        // up, are not marked.
        EscapedBytes escaped{};
        for (int c = 1; c < 0x20; ++c) {
            escaped[c] = c != '\t' && c != '\n' && c != '\r';
        }
        for (const unsigned char c : {'&', '<', '>', '|', '*'}) {
            escaped[c] = true;
        }
        return escaped;
    }();
    StartContent();
    AppendEscaped(out_, text, kEscaped, [this](unsigned char c) {
        switch (c) {
            case '&':
                out_ += "&amp;";
                break;
            case '<':
                out_ += "&lt;";
                break;
            case '>':
                out_ += "&gt;";
                break;
            case '|':
                out_ += "&#124;";
                break;
            case '*':
                out_ += "&#42;";
                break;
            default: {
                // Two digits are enough, since the marked bytes that get here lie between 1 and
                // 31: byte 7 is written with the digits 07, byte 31 with 31.
                const char code[] = {'&', '#', static_cast<char>('0' + c / 10),
                                     static_cast<char>('0' + c % 10), ';'};
                out_.append(code, sizeof code);
                break;
            }
        }
    });
}

void XmlWriter::Field(std::string_view name, bool& value) {
    TextElement(name, value ? "true" : "false");
}

void XmlWriter::Field(std::string_view name, int32_t& value) {
    TextElement(name, Engine::NumberText::FormatInt(value));
}

void XmlWriter::Field(std::string_view name, int64_t& value) {
    TextElement(name, Engine::NumberText::FormatInt(value));
}

void XmlWriter::Field(std::string_view name, float& value) {
    TextElement(name, Engine::NumberText::FormatFloat(value));
}

void XmlWriter::Field(std::string_view name, double& value) {
    TextElement(name, Engine::NumberText::FormatFloat(value));
}

void XmlWriter::Field(std::string_view name, std::string& value) {
    Element(name, [&] {
        // Returning with the start tag still open makes Element write the short empty form, with
        // no encoding attribute.
        if (value.empty()) {
            return;
        }
        if (IsPlainUtf8(value)) {
            Escaped(value);
        } else {
            out_ += " encoding=\"base64\"";
            StartContent();
            out_ += Engine::Base64::Encode(value);
        }
    });
}

void XmlWriter::RecordField(std::string_view name, SaveRecordKind, void* record,
                            void (*sync)(void*, Archive&)) {
    Element(name, [&] { sync(record, *this); });
}

void XmlWriter::ListField(std::string_view name, const RecordListSlot& slot) {
    const std::string_view elementName = SaveRecordKindName(slot.elementKind);
    Element(name, [&] {
        // An empty list writes no child, so its element takes the short form as well.
        for (size_t i = 0; i < slot.size; ++i) {
            Element(elementName, [&] { slot.syncElement(slot.list, i, *this); });
        }
    });
}

}  // namespace Vela::detail
