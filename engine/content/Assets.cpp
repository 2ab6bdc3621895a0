#include "engine/content/Assets.h"

#include <algorithm>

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

}  // namespace

AssetStore::AssetStore() = default;

AssetStore::~AssetStore() {
    Clear();
}

void AssetStore::SetContentRoot(std::filesystem::path root) {
    Clear();
    root_ = std::move(root);
}

std::string AssetStore::NormalizePath(std::string_view path) {
    std::string text(path);
    std::replace(text.begin(), text.end(), '\\', '/');
    constexpr std::string_view kExtension = ".json";
    if (text.size() >= kExtension.size() &&
        text.compare(text.size() - kExtension.size(), kExtension.size(), kExtension) == 0) {
        text.resize(text.size() - kExtension.size());
    }
    std::string normalized;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string_view part(text.data() + start, end - start);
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

std::filesystem::path AssetStore::FileOf(std::string_view path) const {
    const std::string key = NormalizePath(path);
    if (root_.empty() || key.empty()) {
        return {};
    }
    return root_ / "Resources" / (key + ".json");
}

Object* AssetStore::LoadObject(std::string_view path, ContentReport* report) {
    const std::string key = NormalizePath(path);
    ContentReport problems;
    if (key.empty()) {
        problems.Add("", "", "", "'" + std::string(path) + "' is not a path under Resources/");
        Deliver(problems, report);
        return nullptr;
    }
    if (auto it = entries_.find(key); it != entries_.end()) {
        return it->second.object.get();
    }
    bool missing = false;
    Object* object = LoadEntry(key, problems, missing);
    if (missing && report == nullptr) {
        // Whoever asked reports a missing asset in their own words; the log still hears of it.
        if (sink_ == nullptr) {
            Log::Warning("No asset at " + LabelOf(key) +
                         (root_.empty() ? ": no content folder is set." : "."));
        }
        return nullptr;
    }
    Deliver(problems, report);
    return object;
}

Object* AssetStore::LoadEntry(const std::string& path, ContentReport& report, bool& missing) {
    Entry& entry = entries_[path];
    entry.failed = true;
    const std::string label = LabelOf(path);
    if (root_.empty()) {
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
    JsonFieldReader::ReadObject(document, asset, label, "asset '" + asset.name + "'", report,
                                {"type"}, false, this);
    return &asset;
}

void AssetStore::Deliver(const ContentReport& problems, ContentReport* report) const {
    if (report != nullptr) {
        report->Append(problems);
    } else if (sink_ != nullptr) {
        sink_->Append(problems);
    } else {
        problems.LogErrors();
    }
}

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
    if (root_.empty() || (key.empty() && !folder.empty() && folder != "/" && folder != ".")) {
        return found;
    }
    const std::filesystem::path resources = root_ / "Resources";
    const std::filesystem::path start = key.empty() ? resources : resources / key;
    std::error_code error;
    if (!std::filesystem::is_directory(start, error)) {
        return found;
    }
    std::vector<std::string> paths;
    for (auto it = std::filesystem::recursive_directory_iterator(start, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == ".json") {
            std::string relative = it->path().lexically_relative(resources).generic_string();
            paths.push_back(NormalizePath(relative));
        }
    }
    std::sort(paths.begin(), paths.end());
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
    entries_.clear();
    entries.clear();
}

AssetStore& Assets() {
    static AssetStore store;
    return store;
}

std::unique_ptr<Object> CloneObject(const Object& asset) {
    if (const auto* source = dynamic_cast<const ObjectTemplate*>(&asset)) {
        auto copy = std::make_unique<ObjectTemplate>(source->document, source->label);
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
