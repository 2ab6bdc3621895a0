#include "engine/input/InputSettings.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/content/ContentReport.h"
#include "engine/content/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/input/KeyNames.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

// A name from the file as messages show it: long names are cut.
std::string Shown(const std::string& name) {
    constexpr size_t kMaxShown = 40;
    return name.size() <= kMaxShown ? name : name.substr(0, kMaxShown) + "...";
}

// Reads one settings document; problems go to the report, or to the log when there is none.
class SettingsReader {
public:
    SettingsReader(std::string source, ContentReport* report)
        : source_(std::move(source)), report_(report) {}

    void Problem(LogSeverity severity, const std::string& object, const std::string& field,
                 std::string message) {
        ContentProblem problem{source_, object, field, std::move(message)};
        if (report_ != nullptr) {
            report_->Add(std::move(problem));
        } else {
            Log::Write(severity, problem.ToString());
        }
    }
    void Error(const std::string& object, const std::string& field, std::string message) {
        Problem(LogSeverity::Error, object, field, std::move(message));
    }

    /// The settings in `root`, or none (with the parse error) when the text did not parse.
    InputSettings Read(bool parsed, const Json& root, const std::string& parseError);

private:
    bool ReadName(const Json& entry, std::string& out, const std::string& where);
    // Reads a list of key names; a bad or unknown name is reported and left out.
    bool ReadKeys(const Json& entry, const char* field, std::vector<std::string>& out,
                  const std::string& where, bool required);

    std::string source_;
    ContentReport* report_;
};

bool SettingsReader::ReadName(const Json& entry, std::string& out, const std::string& where) {
    auto it = entry.find("name");
    if (it == entry.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
        Error(where, "name", "missing (a non-empty string); entry skipped");
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool SettingsReader::ReadKeys(const Json& entry, const char* field, std::vector<std::string>& out,
                              const std::string& where, bool required) {
    auto it = entry.find(field);
    if (it == entry.end()) {
        if (required) {
            Error(where, field, "missing (a list of key names); entry skipped");
        }
        return !required;
    }
    if (!it->is_array()) {
        Error(where, field, "must be a list of key names; entry skipped");
        return false;
    }
    if (it->size() > InputSettings::kMaxKeys) {
        Error(where, field,
              "lists " + std::to_string(it->size()) + " keys; only the first " +
                  std::to_string(InputSettings::kMaxKeys) + " are read");
    }
    for (size_t k = 0; k < it->size() && k < InputSettings::kMaxKeys; ++k) {
        const Json& key = (*it)[k];
        const std::string slot = std::string(field) + "[" + std::to_string(k) + "]";
        if (!key.is_string() || key.get_ref<const std::string&>().empty()) {
            Error(where, slot, "not a key name; left out");
            continue;
        }
        const std::string& name = key.get_ref<const std::string&>();
        if (KeyNames::Find(name) == nullptr) {
            Error(where, slot, "unknown key name '" + Shown(name) + "'; left out");
            continue;
        }
        out.push_back(name);
    }
    return true;
}

InputSettings SettingsReader::Read(bool parsed, const Json& root, const std::string& parseError) {
    if (!parsed) {
        Error("", "", parseError + "; no buttons or axes defined");
        return {};
    }
    if (!root.is_object()) {
        Error("", "", "the top level must be an object; no buttons or axes defined");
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
            Error("", section, "must be a list");
            continue;
        }
        if (list->size() > InputSettings::kMaxBindings) {
            Error("", section,
                  "holds " + std::to_string(list->size()) + " entries; only the first " +
                      std::to_string(InputSettings::kMaxBindings) + " are read");
        }
        for (size_t i = 0; i < list->size() && i < InputSettings::kMaxBindings; ++i) {
            const Json& entry = (*list)[i];
            std::string where = std::string(section) + "[" + std::to_string(i) + "]";
            if (!entry.is_object()) {
                Error(where, "", "must be an object; entry skipped");
                continue;
            }
            std::string name;
            if (!ReadName(entry, name, where)) {
                continue;
            }
            where += " '" + Shown(name) + "'";
            const bool known = isButtons ? settings.HasButton(name) : settings.HasAxis(name);
            if (isButtons) {
                InputSettings::ButtonBinding binding{name, {}};
                if (!ReadKeys(entry, "keys", binding.keys, where, true)) {
                    continue;
                }
                settings.AddButton(std::move(binding));
            } else {
                InputSettings::AxisBinding binding{name, {}, {}};
                if (!ReadKeys(entry, "negative", binding.negative, where, false) ||
                    !ReadKeys(entry, "positive", binding.positive, where, false)) {
                    continue;
                }
                settings.AddAxis(std::move(binding));
            }
            if (known) {
                Problem(LogSeverity::Warning, where, "",
                        "defined again; the later definition is used");
            }
        }
    }
    return settings;
}

}  // namespace

InputSettings InputSettings::LoadFile(const std::string& path, ContentReport* report,
                                      std::string_view label) {
    Json root;
    std::string error;
    const bool parsed = JsonFile::Read(path, root, error);
    return SettingsReader(label.empty() ? path : std::string(label), report)
        .Read(parsed, root, error);
}

InputSettings InputSettings::Parse(std::string_view text, std::string_view sourceName,
                                   ContentReport* report) {
    Json root;
    std::string error;
    const bool parsed = JsonFile::Parse(text, root, error);
    return SettingsReader(std::string(sourceName), report).Read(parsed, root, error);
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
