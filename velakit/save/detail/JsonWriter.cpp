#include "velakit/save/detail/JsonWriter.h"

#include <cmath>

#include "engine/core/Base64.h"
#include "engine/core/NumberText.h"
#include "velakit/save/detail/TextLayer.h"
#include "velakit/save/detail/Utf8.h"

namespace Vela::detail {

std::string JsonWriter::Write(const RecordRef& record, std::string& error) {
    nlohmann::json root = nlohmann::json::object();
    root["kind"] = SaveRecordKindName(record.kind);
    root["version"] = kCurrentVersion;
    nlohmann::json& data = root["data"];
    data = nlohmann::json::object();
    JsonWriter writer(data);
    record.Sync(writer);
    std::string text;
    try {
        text = root.dump();
    } catch (const nlohmann::json::exception& e) {
        // Every string was checked to be UTF-8 above, so this is not expected.
        error = std::string("Json could not write the ") +
                std::string(SaveRecordKindName(record.kind)) + ": " + e.what();
        return {};
    }
    HideDelimiters(text, "\\u007c", "\\u002a");
    return text;
}

nlohmann::json& JsonWriter::Slot(std::string_view name) {
    return (*at_)[std::string(name)];
}

void JsonWriter::Field(std::string_view name, bool& value) {
    Slot(name) = value;
}

void JsonWriter::Field(std::string_view name, int32_t& value) {
    Slot(name) = value;
}

void JsonWriter::Field(std::string_view name, int64_t& value) {
    Slot(name) = value;
}

void JsonWriter::Field(std::string_view name, float& value) {
    if (std::isfinite(value)) {
        Slot(name) = ShortestAsDouble(value);
    } else {
        Slot(name) = Engine::NumberText::FormatFloat(value);
    }
}

void JsonWriter::Field(std::string_view name, double& value) {
    if (std::isfinite(value)) {
        Slot(name) = value;
    } else {
        Slot(name) = Engine::NumberText::FormatFloat(value);
    }
}

void JsonWriter::Field(std::string_view name, std::string& value) {
    if (IsPlainUtf8(value)) {
        Slot(name) = value;
    } else {
        Slot(name) = nlohmann::json{{"base64", Engine::Base64::Encode(value)}};
    }
}

void JsonWriter::RecordField(std::string_view name, SaveRecordKind, void* record,
                             void (*sync)(void*, Archive&)) {
    nlohmann::json& object = Slot(name);
    object = nlohmann::json::object();
    nlohmann::json* outer = at_;
    at_ = &object;
    sync(record, *this);
    at_ = outer;
}

void JsonWriter::ListField(std::string_view name, const RecordListSlot& slot) {
    nlohmann::json& array = Slot(name);
    array = nlohmann::json::array();
    array.get_ref<nlohmann::json::array_t&>().reserve(slot.size);
    nlohmann::json* outer = at_;
    for (size_t i = 0; i < slot.size; ++i) {
        array.push_back(nlohmann::json::object());
        at_ = &array.back();
        slot.syncElement(slot.list, i, *this);
    }
    at_ = outer;
}

}  // namespace Vela::detail
