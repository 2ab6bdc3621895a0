#include "engine/input/InputSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "engine/core/Log.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

// Reads a list of key names; a non-string element is reported and left out.
bool ReadKeys(const Json& entry, const char* field, std::vector<std::string>& out,
              const std::string& where, bool required) {
    auto it = entry.find(field);
    if (it == entry.end()) {
        if (required) {
            Log::Error(where + ": missing \"" + field + "\" (a list of key names)");
            return false;
        }
        return true;
    }
    if (!it->is_array()) {
        Log::Error(where + ": \"" + field + "\" must be a list of key names");
        return false;
    }
    for (size_t k = 0; k < it->size(); ++k) {
        const Json& key = (*it)[k];
        if (!key.is_string() || key.get_ref<const std::string&>().empty()) {
            Log::Error(where + ": \"" + field + "\" element " + std::to_string(k) +
                       " is not a key name; left out");
            continue;
        }
        out.push_back(key.get<std::string>());
    }
    return true;
}

bool ReadName(const Json& entry, std::string& out, const std::string& where) {
    auto it = entry.find("name");
    if (it == entry.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
        Log::Error(where + ": missing \"name\" (a non-empty string); entry skipped");
        return false;
    }
    out = it->get<std::string>();
    return true;
}

}  // namespace

InputSettings InputSettings::LoadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("input settings " + path + ": cannot open the file; no buttons or axes defined");
        return {};
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path);
}

InputSettings InputSettings::Parse(std::string_view text, std::string_view sourceName) {
    const std::string source = "input settings " + std::string(sourceName);
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        Log::Error(source + ": not valid JSON (" + e.what() + "); no buttons or axes defined");
        return {};
    }
    if (!root.is_object()) {
        Log::Error(source + ": the top level must be an object; no buttons or axes defined");
        return {};
    }

    InputSettings settings;
    for (const char* section : {"buttons", "axes"}) {
        const bool isButtons = section[0] == 'b';
        auto list = root.find(section);
        if (list == root.end()) {
            continue;
        }
        if (!list->is_array()) {
            Log::Error(source + ": \"" + section + "\" must be a list");
            continue;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& entry = (*list)[i];
            std::string where = source + ": " + section + "[" + std::to_string(i) + "]";
            if (!entry.is_object()) {
                Log::Error(where + ": must be an object; entry skipped");
                continue;
            }
            std::string name;
            if (!ReadName(entry, name, where)) {
                continue;
            }
            where += " '" + name + "'";
            if (isButtons) {
                ButtonBinding binding{name, {}};
                if (!ReadKeys(entry, "keys", binding.keys, where, true)) {
                    continue;
                }
                if (settings.HasButton(name)) {
                    Log::Warning(where + ": defined again; the later definition is used");
                }
                settings.AddButton(std::move(binding));
            } else {
                AxisBinding binding{name, {}, {}};
                if (!ReadKeys(entry, "negative", binding.negative, where, false) ||
                    !ReadKeys(entry, "positive", binding.positive, where, false)) {
                    continue;
                }
                if (settings.HasAxis(name)) {
                    Log::Warning(where + ": defined again; the later definition is used");
                }
                settings.AddAxis(std::move(binding));
            }
        }
    }
    return settings;
}

const InputSettings::ButtonBinding* InputSettings::FindButton(std::string_view name) const {
    for (const ButtonBinding& b : buttons_) {
        if (b.name == name) {
            return &b;
        }
    }
    return nullptr;
}

const InputSettings::AxisBinding* InputSettings::FindAxis(std::string_view name) const {
    for (const AxisBinding& a : axes_) {
        if (a.name == name) {
            return &a;
        }
    }
    return nullptr;
}

void InputSettings::AddButton(ButtonBinding binding) {
    for (ButtonBinding& b : buttons_) {
        if (b.name == binding.name) {
            b = std::move(binding);
            return;
        }
    }
    buttons_.push_back(std::move(binding));
}

void InputSettings::AddAxis(AxisBinding binding) {
    for (AxisBinding& a : axes_) {
        if (a.name == binding.name) {
            a = std::move(binding);
            return;
        }
    }
    axes_.push_back(std::move(binding));
}

}  // namespace Engine
