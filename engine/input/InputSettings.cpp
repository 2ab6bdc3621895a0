/*
 * Turns JSON settings text into named button and axis bindings, and keeps the finished bindings
 * for lookup by name. Loading runs in two passes: the field reader fills plain records and notes
 * what it refuses, then a checker walks those records, drops what cannot be used and adds its own
 * problems. The checker consults the field paths reported by the first pass, so one mistake is not
 * reported twice; that makes the order of the passes matter. Problems are gathered first and
 * handed to the caller's report or the log at the end.
 */
#include "engine/input/InputSettings.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_set>
#include <utility>

#include "engine/content/ContentReport.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/JsonDocument.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/core/Log.h"
#include "engine/input/KeyNames.h"

namespace Engine {
namespace {

using Json = nlohmann::json;
using KeyList = std::vector<std::optional<std::string>>;

// A name from the file as messages show it: long names are cut.
std::string Shown(const std::string& name) {
    // Counted in bytes: a name of 45 is shown as its first 40 and three dots, 43 in total.
    constexpr size_t kMaxShown = 40;
    return name.size() <= kMaxShown ? name : name.substr(0, kMaxShown) + "...";
}

// The file as it is written; what the field reader lets through is checked further below.
struct ButtonEntry {
    std::optional<std::string> name;
    // Optional at both levels, so that a missing list differs from an empty one and a refused
    // element still holds its place: the index in a message is then the index in the file.
    std::optional<KeyList> keys;
    void VisitFields(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("keys", keys);
    }
};

struct AxisEntry {
    std::optional<std::string> name;
    std::optional<KeyList> negative;
    std::optional<KeyList> positive;
    void VisitFields(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("negative", negative);
        v.Field("positive", positive);
    }
};

struct SettingsFile {
    std::vector<ButtonEntry> buttons;
    std::vector<AxisEntry> axes;
    void VisitFields(FieldVisitor& v) {
        v.Field("buttons", buttons);
        v.Field("axes", axes);
    }
};

// Checks the entries of one settings file and keeps the usable ones.
class SettingsChecker {
public:
    // Takes the paths reported so far, so the checker has to be built after the field reader has
    // run; problems it adds itself do not enter the set.
    SettingsChecker(std::string file, ContentReport& problems)
        : file_(std::move(file)), problems_(problems), reported_(problems.Fields()) {}

    // Hands the usable entries of one list to `add`, in file order. An entry goes by two names:
    // the bare place, "buttons[1]", matches the reported paths, while the longer "buttons[1]
    // 'Jump'" is for messages.
    template <class Entry, class Add>
    void CheckList(const char* list, std::vector<Entry>& entries, Add add) {
        if (entries.size() > InputSettings::kMaxBindings) {
            Error("", list,
                  "holds " + std::to_string(entries.size()) + " entries; only the first " +
                      std::to_string(InputSettings::kMaxBindings) + " are read");
            // With 5000 entries this leaves indexes 0 to 4095 and a single problem for the rest.
            entries.resize(InputSettings::kMaxBindings);
        }
        for (size_t i = 0; i < entries.size(); ++i) {
            const std::string place = std::string(list) + "[" + std::to_string(i) + "]";
            if (reported_.count(place) != 0) {
                continue;  // not an entry at all
            }
            const std::optional<std::string>& name = entries[i].name;
            if (!name || name->empty()) {
                // An empty optional may mean absent or refused; a path the field reader reported
                // is skipped without a second message.
                if (reported_.count(place + ".name") == 0) {
                    Error(place, "name", "missing (a non-empty string); entry skipped");
                }
                continue;
            }
            add(place, place + " '" + Shown(*name) + "'", *name, entries[i]);
        }
    }

    // The usable key names of `keys` (at `place`.`field`); false when the entry is to be
    // skipped. Missing keys are an empty list unless `required`.
    bool Keys(const std::string& place, const std::string& object, const char* field,
              const std::optional<KeyList>& keys, bool required, std::vector<std::string>& out) {
        // The full path, such as "buttons[1].keys", is for the lookups in reported_; messages
        // carry object and field apart.
        const std::string path = place + "." + field;
        if (!keys) {
            const bool refused = reported_.count(path) != 0;  // the field reader said why
            if (required && !refused) {
                Error(object, field, "missing (a list of key names); entry skipped");
            }
            // An absent optional list passes with no keys, as for an axis that has just one
            // direction; a refused list fails in either case and drops the entry.
            return !required && !refused;
        }
        if (keys->size() > InputSettings::kMaxKeys) {
            Error(object, field,
                  "lists " + std::to_string(keys->size()) + " keys; only the first " +
                      std::to_string(InputSettings::kMaxKeys) + " are read");
        }
        // The list is const and cannot be cut, so the second bound stops the loop at 64; later
        // keys are neither checked nor reported one by one.
        for (size_t k = 0; k < keys->size() && k < InputSettings::kMaxKeys; ++k) {
            const std::string slot = std::string(field) + "[" + std::to_string(k) + "]";
            const std::optional<std::string>& key = (*keys)[k];
            if (!key || key->empty()) {
                if (reported_.count(path + "[" + std::to_string(k) + "]") == 0) {
                    Error(object, slot, "not a key name; left out");
                }
            } else if (KeyNames::Find(*key) == nullptr) {
                Error(object, slot, "unknown key name '" + Shown(*key) + "'; left out");
            } else {
                out.push_back(*key);
            }
        }
        return true;
    }

    void Error(const std::string& object, const std::string& field, std::string message) {
        problems_.Add(file_, object, field, std::move(message));
    }

private:
    std::string file_;
    ContentReport& problems_;
    std::unordered_set<std::string> reported_;
};

// The settings in `root`; problems, named by entry, go to `problems`, a definition given twice to
// `repeats`.
InputSettings ReadSettings(const Json& root, const std::string& file, ContentReport& problems,
                           ContentReport& repeats) {
    SettingsFile read;
    JsonFieldReader::ReadRecord(root, read, file, "", problems);
    InputSettings settings;
    SettingsChecker check(file, problems);
    const auto repeated = [&](bool known, const std::string& object) {
        if (known) {
            repeats.Add(file, object, "", "defined again; the later definition is used");
        }
    };
    check.CheckList("buttons", read.buttons,
                    [&](const std::string& place, const std::string& object,
                        const std::string& name, const ButtonEntry& entry) {
                        InputSettings::ButtonBinding binding{name, {}};
                        if (check.Keys(place, object, "keys", entry.keys, true, binding.keys)) {
                            // Asked before AddButton, which would make the name known and turn a
                            // first definition into a repeat.
                            repeated(settings.HasButton(name), object);
                            settings.AddButton(std::move(binding));
                        }
                    });
    check.CheckList(
        "axes", read.axes,
        [&](const std::string& place, const std::string& object, const std::string& name,
            const AxisEntry& entry) {
            InputSettings::AxisBinding binding{name, {}, {}};
            // Both lists are optional, so an axis with neither is still defined and can be driven
            // by value through InputState::OnAxis. The && stops at a refused negative list, and
            // the positive one then goes unchecked.
            if (check.Keys(place, object, "negative", entry.negative, false, binding.negative) &&
                check.Keys(place, object, "positive", entry.positive, false, binding.positive)) {
                repeated(settings.HasAxis(name), object);
                settings.AddAxis(std::move(binding));
            }
        });
    // The field reader's problems, named by entry as the checks name them.
    const auto label = [](const char* list, const auto& entries) {
        return [list, &entries](size_t i) {
            std::string object = std::string(list) + "[" + std::to_string(i) + "]";
            // The bound covers problems about entries that CheckList cut off: index 4500 of 5000
            // is no longer in the vector and is shown without a name.
            if (i < entries.size() && entries[i].name && !entries[i].name->empty()) {
                object += " '" + Shown(*entries[i].name) + "'";
            }
            return object;
        };
    };
    problems.NameEntries("buttons", label("buttons", read.buttons));
    problems.NameEntries("axes", label("axes", read.axes));
    return settings;
}

// Problems go to `report` when there is one, else to the log; a repeated definition is only a
// warning there.
InputSettings Read(JsonDocument document, ContentReport* report) {
    ContentReport repeats;
    InputSettings settings =
        document.parsed ? ReadSettings(document.root, document.file, document.problems, repeats)
                        : InputSettings{};
    document.problems.HandTo(report);
    if (report != nullptr) {
        report->Append(repeats);
    } else {
        for (const ContentProblem& problem : repeats.Problems()) {
            Log::Warning(problem.ToString());
        }
    }
    return settings;
}

}  // namespace

InputSettings InputSettings::LoadFile(const std::string& path, ContentReport* report,
                                      std::string_view label) {
    return Read(JsonDocument::FromFile(path, label), report);
}

InputSettings InputSettings::Parse(std::string_view text, std::string_view sourceName,
                                   ContentReport* report) {
    return Read(JsonDocument::FromText(text, sourceName), report);
}

// Compares the exact spelling, letter case included. The pointer leads into the vector, so adding
// a binding may invalidate it.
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

// Replaces in place, so a name occurs at most once and keeps the position of its first definition;
// InputState can then map one name to one index.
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
