/*
 * Streams a record into one growing string as its fields arrive. Write lays down the envelope and
 * hands the writer to the record's Sync, which calls back into the Field overloads, RecordField
 * and ListField; each of these begins with Key and then appends its value. Write and the writer
 * append to the same string, so what both add lands in call order. Commas between members hang on
 * a single flag, which Object saves and restores around a nested object.
 */
#include "velakit/save/detail/JsonWriter.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Base64.h"
#include "engine/core/NumberText.h"
#include "velakit/save/detail/TextLayer.h"
#include "velakit/save/detail/Utf8.h"

namespace Vela::detail {
namespace {

template <class Int>
void AppendInt(std::string& out, Int value) {
    // A 64-bit integer takes at most 20 characters with its sign, so to_chars cannot run out of
    // room. It adds no NUL, hence the append up to written.ptr.
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, written.ptr);
}

}  // namespace

template <class Members>
void JsonWriter::Object(Members&& members) {
    out_ += '{';
    // The flag describes the innermost open object. For {"a":{"b":1},"c":2}, Key clears it at a,
    // the inner object sets it again so b gets no comma, and restoring the cleared value gives c
    // its comma.
    const bool outer = empty_;
    empty_ = true;
    members();
    empty_ = outer;
    out_ += '}';
}

std::string JsonWriter::Write(const RecordRef& record, std::string& error) {
    error.clear();
    std::string text;
    text.reserve(256);
    text += "{\"kind\":";
    JsonWriter writer(text);
    // The envelope bypasses Key and spells its own commas, so the flag is still untouched when the
    // data object opens.
    writer.Text(SaveRecordKindName(record.kind));
    text += ",\"version\":";
    AppendInt(text, kCurrentVersion);
    text += ",\"data\":";
    writer.Object([&] { record.Sync(writer); });
    text += '}';
    return text;
}

void JsonWriter::Key(std::string_view name) {
    if (!empty_) {
        out_ += ',';
    }
    empty_ = false;
    Text(name);
    out_ += ':';
}

void JsonWriter::Number(double value) {
    // nlohmann-json's own shortest spelling, "0.0" and "1e-07" as its dump writes them.
    char buffer[64];
    char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, end);
}

void JsonWriter::Text(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    // Which bytes need an escape: the control characters, the quote and backslash, and the save
    // file's delimiters, which never stand in a record's text (see TextLayer.h).
    static constexpr EscapedBytes kEscaped = [] {
        EscapedBytes escaped{};
        for (int c = 0; c < 0x20; ++c) {
            escaped[c] = true;
        }
        for (const unsigned char c : {'"', '\\', '|', '*'}) {
            escaped[c] = true;
        }
        return escaped;
    }();
    out_ += '"';
    AppendEscaped(out_, text, kEscaped, [this](unsigned char c) {
        switch (c) {
            case '"':
                out_ += "\\\"";
                break;
            case '\\':
                out_ += "\\\\";
                break;
            case '\b':
                out_ += "\\b";
                break;
            case '\t':
                out_ += "\\t";
                break;
            case '\n':
                out_ += "\\n";
                break;
            case '\f':
                out_ += "\\f";
                break;
            case '\r':
                out_ += "\\r";
                break;
            case '|':
                out_ += "\\u007c";
                break;
            case '*':
                out_ += "\\u002a";
                break;
            default: {
                const char code[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
                out_.append(code, sizeof code);
                break;
            }
        }
    });
    out_ += '"';
}

void JsonWriter::Field(std::string_view name, bool& value) {
    Key(name);
    out_ += value ? "true" : "false";
}

void JsonWriter::Field(std::string_view name, int32_t& value) {
    Key(name);
    AppendInt(out_, value);
}

void JsonWriter::Field(std::string_view name, int64_t& value) {
    Key(name);
    AppendInt(out_, value);
}

void JsonWriter::Field(std::string_view name, float& value) {
    Key(name);
    if (std::isfinite(value)) {
        Number(ShortestAsDouble(value));
    } else {
        Text(Engine::NumberText::FormatFloat(value));
    }
}

void JsonWriter::Field(std::string_view name, double& value) {
    Key(name);
    if (std::isfinite(value)) {
        Number(value);
    } else {
        Text(Engine::NumberText::FormatFloat(value));
    }
}

void JsonWriter::Field(std::string_view name, std::string& value) {
    Key(name);
    // Text copies bytes from 0x80 up unchanged, so malformed UTF-8 has to be turned away here or
    // it would spoil the whole document.
    if (IsPlainUtf8(value)) {
        Text(value);
    } else {
        out_ += "{\"base64\":";
        Text(Engine::Base64::Encode(value));
        out_ += '}';
    }
}

void JsonWriter::RecordField(std::string_view name, SaveRecordKind, void* record,
                             void (*sync)(void*, Archive&)) {
    Key(name);
    Object([&] { sync(record, *this); });
}

void JsonWriter::ListField(std::string_view name, const RecordListSlot& slot) {
    Key(name);
    out_ += '[';
    for (size_t i = 0; i < slot.size; ++i) {
        // Key separates members only; elements have no key, so their commas follow the index, and
        // an empty list gives [].
        if (i > 0) {
            out_ += ',';
        }
        Object([&] { slot.syncElement(slot.list, i, *this); });
    }
    out_ += ']';
}

}  // namespace Vela::detail
