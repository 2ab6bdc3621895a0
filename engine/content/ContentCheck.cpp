/*
 * Checks a content folder by running its files through the loaders and throwing the results away;
 * what counts is the ContentReport that the steps add to. CheckContent makes a private AssetStore,
 * reads the build list, then builds the usable scenes, loads the files under Resources and finally
 * reads the settings files. Scenes and resources share that store, so an asset already loaded for
 * one is not read again for the other. A bad scene or resource is skipped and the rest is still
 * checked.
 */
#include "engine/content/ContentCheck.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/content/Assets.h"
#include "engine/content/JsonFile.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/detail/JsonValues.h"
#include "engine/input/InputSettings.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Layers.h"

namespace Engine {
namespace {

using detail::ReadInteger;
using detail::ShortText;
using nlohmann::json;

constexpr const char* kBuildList = "scenes.json";
constexpr const char* kInputSettings = "input.json";
constexpr const char* kLayers = "layers.json";
constexpr const char* kDemoInput = "demo-input.json";
// Far more scenes than any game has; bigger indices are typos.
constexpr int64_t kMaxIndex = 100000;

// A content-relative file that stays inside the content folder.
bool IsInsideRoot(const std::string& file) {
    // has_root_name also catches "C:x" on Windows, which is_absolute lets through.
    const std::filesystem::path path(file);
    if (file.empty() || path.is_absolute() || path.has_root_name()) {
        return false;
    }
    for (const auto& part : path) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

// Reads one entry of the build list; false when it cannot be used.
bool ReadEntry(const json& node, size_t position, const std::filesystem::path& root,
               BuildListEntry& entry, ContentReport& report) {
    // The label grows as fields prove readable: "scene entry 2", then "scene 'Title'", then "scene
    // 'Title' (index 2)". That is why the name is read first, then the index, then the file.
    std::string label = "scene entry " + std::to_string(position);
    if (!node.is_object()) {
        report.Add(kBuildList, label, "",
                   "expected {\"index\", \"name\", \"file\"}, got " + ShortText(node));
        return false;
    }
    // Problems clear this flag instead of returning, so one pass reports all the bad fields of an
    // entry.
    bool usable = true;
    auto index = node.find("index");
    auto name = node.find("name");
    auto file = node.find("file");
    if (name != node.end() && name->is_string()) {
        entry.name = name->get<std::string>();
        label = "scene '" + entry.name + "'";
    } else {
        report.Add(kBuildList, label, "name", "expected a scene name (a string)");
        usable = false;
    }
    // -1 stands for missing and unreadable alike; the range test below refuses it together with
    // other negative numbers and those above kMaxIndex.
    int64_t number = -1;
    if (index != node.end() && !ReadInteger(*index, number)) {
        number = -1;
    }
    if (number >= 0 && number <= kMaxIndex) {
        entry.index = static_cast<int32_t>(number);
        label += " (index " + std::to_string(entry.index) + ")";
    } else {
        report.Add(kBuildList, label, "index",
                   index == node.end() ? std::string("missing build index")
                                       : "expected a build index 0..n-1, got " + ShortText(*index));
        usable = false;
    }
    if (file != node.end() && file->is_string() && IsInsideRoot(file->get<std::string>())) {
        entry.file = file->get<std::string>();
        std::error_code error;
        // A missing file is reported but leaves the entry usable, so its index still counts and no
        // false gap appears; CheckScene passes over it later.
        if (!std::filesystem::is_regular_file(root / entry.file, error)) {
            report.Add(kBuildList, label, "file", "scene file '" + entry.file + "' not found");
        }
    } else {
        report.Add(kBuildList, label, "file",
                   file == node.end()
                       ? std::string("missing scene file")
                       : "expected a file path inside the content folder, got " + ShortText(*file));
        usable = false;
    }
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (it.key() != "index" && it.key() != "name" && it.key() != "file") {
            report.Add(kBuildList, label, it.key(), "unknown field");
        }
    }
    return usable;
}

// The built objects die with this function; only the problems found while building them are kept.
void CheckScene(const std::filesystem::path& root, const BuildListEntry& entry, AssetStore& assets,
                ContentReport& report) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(root / entry.file, error)) {
        return;  // reported with the build list
    }
    json document;
    if (!ReadJsonFile(root / entry.file, document, report, entry.file)) {
        return;
    }
    BuiltObjects built;
    BuildObjects(document, entry.file, built, report, BuildOptions{false, &assets});
}

void CheckResources(const std::filesystem::path& root, AssetStore& assets, ContentReport& report) {
    const std::filesystem::path resources = root / "Resources";
    std::error_code error;
    if (!std::filesystem::is_directory(resources, error)) {
        return;
    }
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(resources, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_directory(error)) {
            files.push_back(it->path());
        }
    }
    // The walk also ends on an error, and this tells that end from a normal one. Files found
    // before it are still checked.
    if (error) {
        report.Add("Resources", "", "", "cannot list the folder: " + error.message());
    }
    // Directory order is unspecified; sorting keeps the order of the report the same from run to
    // run.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        const std::string relative = file.lexically_relative(root).generic_string();
        if (file.extension() != ".json" || !std::filesystem::is_regular_file(file, error)) {
            report.Add(relative, "", "",
                       "not a content file (data assets and templates are .json)");
            continue;
        }
        const std::string path = file.lexically_relative(resources).generic_string();
        // The report is passed explicitly because LoadObject, given none, does not forward a
        // missing file to the sink. If this path has been loaded before, the store answers from
        // its cache and adds nothing.
        Object* asset = assets.LoadObject(path, &report);
        const auto* objectTemplate = dynamic_cast<const ObjectTemplate*>(asset);
        // Covers failed loads, where the cast of nullptr gives nullptr, and data assets, whose
        // fields were read during the load.
        if (objectTemplate == nullptr) {
            continue;
        }
        // The store hands a template its document without reading the fields inside, so the
        // objects are built here to bring out their problems.
        BuiltObjects built;
        BuildObjects(objectTemplate->Document(), objectTemplate->label, built, report,
                     BuildOptions{false, &assets});
        const auto objects = objectTemplate->Document().find("objects");
        if (objects != objectTemplate->Document().end() && objects->is_array() &&
            objects->size() != 1) {
            report.Add(objectTemplate->label, "", "objects",
                       "a template holds exactly one root object, this one has " +
                           std::to_string(objects->size()));
        }
    }
}

// The files beside the scenes, each checked when the folder has it: the bindings the window
// reads (a key name it would not know is a problem here too), the layer names and the input the
// headless game plays by default.
void CheckSettingsFiles(const std::filesystem::path& root, ContentReport& report) {
    // An error while probing counts as absent, so the file is then skipped without a problem.
    const auto present = [&root](const char* file) {
        std::error_code error;
        return std::filesystem::exists(root / file, error);
    };
    if (present(kInputSettings)) {
        InputSettings::LoadFile((root / kInputSettings).string(), &report, kInputSettings);
    }
    if (present(kLayers)) {
        Layers::FileNames names;
        Layers::Read(root / kLayers, names, report, kLayers);
    }
    if (present(kDemoInput)) {
        ScriptedInput::LoadFile((root / kDemoInput).string(), &report, kDemoInput);
    }
}

}  // namespace

// False means that the list as a whole could not be read, and out is then empty. Bad single
// entries are reported and left out while the result is still true, so callers must look at the
// report as well.
bool ReadBuildList(const std::filesystem::path& contentRoot, std::vector<BuildListEntry>& out,
                   ContentReport& report) {
    out.clear();
    json document;
    if (!ReadJsonFile(contentRoot / kBuildList, document, report, kBuildList)) {
        return false;
    }
    if (!document.is_object()) {
        report.Add(kBuildList, "", "", "expected {\"scenes\": [...]}, got " + ShortText(document));
        return false;
    }
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (it.key() != "scenes") {
            report.Add(kBuildList, "", it.key(), "unknown field");
        }
    }
    auto scenes = document.find("scenes");
    if (scenes == document.end() || !scenes->is_array()) {
        report.Add(kBuildList, "", "scenes", "expected an array of scenes");
        return false;
    }
    std::unordered_map<int32_t, std::string> byIndex;
    std::set<std::string> names;
    for (size_t i = 0; i < scenes->size(); ++i) {
        BuildListEntry entry;
        if (!ReadEntry((*scenes)[i], i, contentRoot, entry, report)) {
            continue;
        }
        const std::string label =
            "scene '" + entry.name + "' (index " + std::to_string(entry.index) + ")";
        // emplace keeps the first scene for an index, and the later one is dropped. This comes
        // before the name test, so a dropped scene's name is not recorded and cannot cause a
        // duplicate-name problem.
        if (auto [it, added] = byIndex.emplace(entry.index, entry.name); !added) {
            report.Add(kBuildList, label, "index",
                       "duplicate index " + std::to_string(entry.index) + " (already scene '" +
                           it->second + "')");
            continue;
        }
        // A repeated name is reported but the entry is kept, since its index is needed for the gap
        // test.
        if (!names.insert(entry.name).second) {
            report.Add(kBuildList, label, "name", "duplicate scene name '" + entry.name + "'");
        }
        out.push_back(std::move(entry));
    }
    std::sort(out.begin(), out.end(),
              [](const BuildListEntry& a, const BuildListEntry& b) { return a.index < b.index; });
    // Sorted and free of duplicates, the list has no gap exactly when position and index agree.
    // With indices 0, 1, 3 the test fails at i = 2 and reports 0..2 with index 2 missing. Later
    // positions would differ for the same reason, so the first is enough. An entry dropped above
    // can leave a gap too.
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i].index != static_cast<int32_t>(i)) {
            report.Add(kBuildList, "", "scenes",
                       "build indices must run 0.." + std::to_string(out.size() - 1) +
                           " without gaps; index " + std::to_string(i) + " is missing");
            break;
        }
    }
    return true;
}

ContentReport CheckContent(const std::filesystem::path& contentRoot) {
    ContentReport report;
    std::error_code error;
    if (!std::filesystem::is_directory(contentRoot, error)) {
        report.Add(contentRoot.generic_string(), "", "", "content folder not found");
        return report;
    }
    // A store of its own: the check neither uses nor disturbs what the game has loaded.
    AssetStore assets;
    assets.SetContentRoot(contentRoot);
    // Catches loads that are made without a report of their own. The report is declared before the
    // store, so the pointer stays valid for as long as the store lives.
    assets.SetReportSink(&report);

    std::vector<BuildListEntry> entries;
    // A list that could not be read has been reported already, so only a readable one without
    // usable entries gets this message.
    if (ReadBuildList(contentRoot, entries, report) && entries.empty()) {
        report.Add(kBuildList, "", "scenes", "no usable scene: the game has none to start with");
    }
    for (const BuildListEntry& entry : entries) {
        CheckScene(contentRoot, entry, assets, report);
    }
    CheckResources(contentRoot, assets, report);
    CheckSettingsFiles(contentRoot, report);
    return report;
}

}  // namespace Engine
