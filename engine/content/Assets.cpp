/*
 * Turns asset paths into live objects, trying each key at most once until Clear. A request is
 * reduced to a normalized key and looked up in entries_; a miss goes through LoadEntry, which
 * finds the file, parses it and makes either an ObjectTemplate or an instance of a registered
 * type. entries_ owns the objects and byObject_ maps them back to their keys, so the two must
 * change together. Problems are gathered per request and passed on by Deliver. CloneObject stands
 * apart: its copies belong to the caller and do not enter the store.
 */
#include "engine/content/Assets.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/content/JsonFieldReader.h"
#include "engine/content/JsonFieldWriter.h"
#include "engine/content/JsonFile.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

std::string LabelOf(const std::string& path) {
    return "Resources/" + path + ".json";
}

std::string StemOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "/x" here, and "C:/x" as a path written on Windows, which this system would read as relative.
bool IsAbsolute(std::string_view path) {
    const bool drive = path.size() >= 2 && path[1] == ':' &&
                       ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    return drive || (!path.empty() && path[0] == '/');
}

std::string RefusedPath(std::string_view path, const char* what) {
    return "'" + std::string(path) + "' is not a " + what +
           " under Resources/: asset paths are relative and stay inside the folder";
}

}  // namespace

AssetStore::AssetStore() = default;

// Clearing here destroys the assets while both maps are still alive; left to member destruction,
// byObject_ would already be gone when an asset's destructor asks the store for something.
AssetStore::~AssetStore() {
    Clear();
}

void AssetStore::SetContentRoot(std::filesystem::path root) {
    SetContentRoots({std::move(root)});
}

void AssetStore::SetContentRoots(std::vector<std::filesystem::path> roots) {
    Clear();
    // An empty root joined with "Resources" would give a relative path and so search the working
    // directory.
    roots.erase(std::remove_if(roots.begin(), roots.end(),
                               [](const std::filesystem::path& root) { return root.empty(); }),
                roots.end());
    roots_ = std::move(roots);
}

// Backslashes are turned before the other tests, so "C:\x" and "\x" are recognised as absolute.
// Empty and "." parts are dropped: "Actions//./Intro.json" becomes "Actions/Intro". An empty
// result means either that nothing was left or that the path was refused; a caller that cares must
// tell the two apart.
std::string AssetStore::NormalizePath(std::string_view path) {
    std::string text(path);
    std::replace(text.begin(), text.end(), '\\', '/');
    constexpr std::string_view kExtension = ".json";
    if (text.size() >= kExtension.size() &&
        text.compare(text.size() - kExtension.size(), kExtension.size(), kExtension) == 0) {
        text.resize(text.size() - kExtension.size());
    }
    if (IsAbsolute(text)) {
        return {};
    }
    std::string normalized;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string_view part(text.data() + start, end - start);
        // Refused even where the path would stay inside, as in "a/../b", so no part ever has to be
        // taken back.
        if (part == "..") {
            return {};
        }
        if (!part.empty() && part != ".") {
            if (!normalized.empty()) {
                normalized += '/';
            }
            normalized += part;
        }
        start = end + 1;
    }
    return normalized;
}

// The first root is the fallback when no root has the file, so a non-empty result does not prove
// that the file exists; LoadEntry tests again.
std::filesystem::path AssetStore::FileOf(std::string_view path) const {
    const std::string key = NormalizePath(path);
    if (roots_.empty() || key.empty()) {
        return {};
    }
    const std::filesystem::path relative = std::filesystem::path("Resources") / (key + ".json");
    for (const std::filesystem::path& root : roots_) {
        std::error_code error;
        if (std::filesystem::is_regular_file(root / relative, error)) {
            return root / relative;
        }
    }
    return roots_.front() / relative;
}

Object* AssetStore::LoadObject(std::string_view path, ContentReport* report) {
    const std::string key = NormalizePath(path);
    ContentReport problems;
    if (key.empty()) {
        problems.Add("", "", "", RefusedPath(path, "path"));
        Deliver(problems, report);
        return nullptr;
    }
    // A failed load leaves an entry with a null object, so a repeated request returns nullptr here
    // with no second read and no second report.
    if (auto it = entries_.find(key); it != entries_.end()) {
        return it->second.object.get();
    }
    bool missing = false;
    Object* object = LoadEntry(key, problems, missing);
    // Broken files and unknown types do not take this way out; they reach Deliver below. With a
    // sink set and no report passed, a missing asset is not passed on at all.
    if (missing && report == nullptr) {
        // Whoever asked reports a missing asset in their own words; the log still hears of it.
        if (sink_ == nullptr) {
            Log::Warning("No asset at " + LabelOf(key) +
                         (roots_.empty() ? ": no content folder is set." : "."));
        }
        return nullptr;
    }
    Deliver(problems, report);
    return object;
}

// Runs once per key until Clear. The entry is marked failed before anything else, so each early
// return leaves a remembered failure, and only the two paths that store an object reset the mark.
Object* AssetStore::LoadEntry(const std::string& path, ContentReport& report, bool& missing) {
    Entry& entry = entries_[path];
    entry.failed = true;
    const std::string label = LabelOf(path);
    if (roots_.empty()) {
        missing = true;
        report.Add(label, "", "", "no content folder is set");
        return nullptr;
    }
    const std::filesystem::path file = FileOf(path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        missing = true;
        report.Add(label, "", "", "file not found");
        return nullptr;
    }
    nlohmann::json document;
    if (!ReadJsonFile(file, document, report, label)) {
        return nullptr;
    }
    // "objects" is tested before "type", so a document with both loads as a template.
    if (document.is_object() && document.contains("objects")) {
        auto asset = std::make_unique<ObjectTemplate>(std::move(document), label);
        asset->name = StemOf(path);
        entry.failed = false;
        entry.object = std::move(asset);
        byObject_[entry.object.get()] = path;
        return entry.object.get();
    }
    auto type = document.is_object() ? document.find("type") : document.end();
    if (type == document.end() || !type->is_string()) {
        report.Add(label, "", "",
                   "not a data asset ({\"type\": \"TypeName\", ...}) or an object template "
                   "({\"objects\": [...]})");
        return nullptr;
    }
    const std::string& typeName = type->get_ref<const nlohmann::json::string_t&>();
    const TypeInfo* info = Types().Find(typeName);
    if (info == nullptr) {
        report.Add(label, "", "type", "unknown type '" + typeName + "'");
        return nullptr;
    }
    if (info->type == typeid(ObjectTemplate)) {
        report.Add(label, "", "type", "a template is written as {\"objects\": [...]}");
        return nullptr;
    }
    if (info->isComponent) {
        report.Add(label, "", "type",
                   "'" + typeName + "' is a component type; a data asset cannot be one");
        return nullptr;
    }
    // Stored before its fields are read, so an asset that refers back to one being loaded gets
    // the same object instead of loading it again.
    entry.failed = false;
    entry.object = info->create();
    Object& asset = *entry.object;
    asset.name = StemOf(path);
    byObject_[&asset] = path;
    // The call's result is not looked at: problems go to the report, and the asset is returned and
    // stays cached even when some were found.
    JsonFieldReader::ReadObject(document, asset, label, "asset '" + asset.name + "'", report,
                                {"type"}, false, this);
    return &asset;
}

// Exactly one receiver gets the problems: the caller's report if given, then the sink, then the
// log.
void AssetStore::Deliver(const ContentReport& problems, ContentReport* report) const {
    if (report != nullptr) {
        report->Append(problems);
    } else if (sink_ != nullptr) {
        sink_->Append(problems);
    } else {
        problems.LogErrors();
    }
}

// The object stays cached under its real type, so each further Load with the wrong T reports
// again.
void AssetStore::ReportWrongType(std::string_view path, const Object& object,
                                 const std::type_info& wanted) {
    ContentReport problems;
    problems.Add(LabelOf(NormalizePath(path)), "", "",
                 "the asset is a " + Types().DisplayName(typeid(object)) + ", not a " +
                     Types().DisplayName(wanted));
    Deliver(problems, nullptr);
}

std::vector<Object*> AssetStore::LoadAllObjects(std::string_view folder, ContentReport* report) {
    std::vector<Object*> found;
    const std::string key = NormalizePath(folder);
    // NormalizePath gives "" both for a refused path and for the top folder, so three spellings of
    // the top folder are let through by hand.
    if (key.empty() && !folder.empty() && folder != "/" && folder != ".") {
        ContentReport problems;
        problems.Add("", "", "", RefusedPath(folder, "folder"));
        Deliver(problems, report);
        return found;
    }
    // A path found in several roots is one asset: the first root's, as LoadObject reads it.
    std::set<std::string> paths;
    for (const std::filesystem::path& root : roots_) {
        const std::filesystem::path resources = root / "Resources";
        const std::filesystem::path start = key.empty() ? resources : resources / key;
        std::error_code error;
        if (!std::filesystem::is_directory(start, error)) {
            continue;
        }
        for (auto it = std::filesystem::recursive_directory_iterator(start, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_regular_file(error) && it->path().extension() == ".json") {
                // The key is taken relative to Resources, not to the start folder, so that it
                // matches what LoadObject expects: Resources/Actions/Intro.json gives
                // "Actions/Intro".
                paths.insert(
                    NormalizePath(it->path().lexically_relative(resources).generic_string()));
            }
        }
    }
    for (const std::string& path : paths) {
        if (Object* object = LoadObject(path, report)) {
            found.push_back(object);
        }
    }
    return found;
}

std::string AssetStore::PathOf(const Object* asset) const {
    auto it = byObject_.find(asset);
    return it != byObject_.end() ? it->second : std::string();
}

void AssetStore::Clear() {
    byObject_.clear();
    // Destroyed outside the map, so an asset whose destructor reaches the store finds it empty.
    auto entries = std::move(entries_);
    // A moved-from map is valid but not promised to be empty, so it is emptied explicitly.
    entries_.clear();
    entries.clear();
}

AssetStore& Assets() {
    static AssetStore store;
    return store;
}

// A template copies itself and needs no registered type. Anything else is written to JSON and read
// back into a new instance, so what the writer leaves out is not carried over by that step.
// Problems on either side are logged, and the copy is still returned.
std::unique_ptr<Object> CloneObject(const Object& asset) {
    if (const auto* source = dynamic_cast<const ObjectTemplate*>(&asset)) {
        auto copy = source->Clone();
        copy->name = source->name;
        return copy;
    }
    const TypeInfo* info = Types().Find(std::type_index(typeid(asset)));
    if (info == nullptr) {
        Log::Error("Cannot copy '" + asset.name + "': its type " +
                       Types().DisplayName(typeid(asset)) + " is not registered.",
                   &asset);
        return nullptr;
    }
    ContentReport report;
    const nlohmann::json fields = JsonFieldWriter::WriteAsset(asset, &report);
    std::unique_ptr<Object> copy = info->create();
    copy->name = asset.name;
    JsonFieldReader::ReadObject(fields, *copy, "(copy of '" + asset.name + "')",
                                "asset '" + asset.name + "'", report, {"type"}, true);
    report.LogErrors();
    return copy;
}

}  // namespace Engine
