#include "velakit/save/detail/JsonWriter.h"

#include <cmath>

#include "engine/core/Base64.h"
#include "engine/core/NumberText.h"
#include "velakit/save/detail/TextLayer.h"
#include "velakit/save/detail/Utf8.h"

namespace Vela::detail {

std::string JsonWriter::Write(const RecordRef& record, std::string& error) {
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    root["kind"] = SaveRecordKindName(record.kind);
    root["version"] = kCurrentVersion;
    nlohmann::ordered_json& data = root["data"];
    data = nlohmann::ordered_json::object();
    JsonWriter writer(data);
    record.Sync(writer);
    std::string text;
    try {
        text = root.dump();
    } catch (const nlohmann::ordered_json::exception& e) {
        // Every string was checked to be UTF-8 above, so this is not expected.
        error = std::string("Json could not write the ") +
                std::string(SaveRecordKindName(record.kind)) + ": " + e.what();
        return {};
    }
    HideDelimiters(text, "\\u007c", "\\u002a");
    return text;
}

nlohmann::ordered_json& JsonWriter::Slot(std::string_view name) {
    // A record declares each name once, so the key is appended without the ordered map's
    // search for an existing one.
    auto& object = at_->get_ref<nlohmann::ordered_json::object_t&>();
    auto& keys = static_cast<nlohmann::ordered_json::object_t::Container&>(object);
    keys.emplace_back(std::string(name), nullptr);
    return keys.back().second;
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
        Slot(name) = nlohmann::ordered_json{{"base64", Engine::Base64::Encode(value)}};
    }
}

void JsonWriter::RecordField(std::string_view name, SaveRecordKind, void* record,
                             void (*sync)(void*, Archive&)) {
    nlohmann::ordered_json& object = Slot(name);
    object = nlohmann::ordered_json::object();
    nlohmann::ordered_json* outer = at_;
    at_ = &object;
    sync(record, *this);
    at_ = outer;
}

void JsonWriter::ListField(std::string_view name, const RecordListSlot& slot) {
    nlohmann::ordered_json& array = Slot(name);
    array = nlohmann::ordered_json::array();
    array.get_ref<nlohmann::ordered_json::array_t&>().reserve(slot.size);
    nlohmann::ordered_json* outer = at_;
    for (size_t i = 0; i < slot.size; ++i) {
        array.push_back(nlohmann::ordered_json::object());
        at_ = &array.back();
        slot.syncElement(slot.list, i, *this);
    }
    at_ = outer;
}

}  // namespace Vela::detail
