#pragma once
// The resources folder: data assets and object templates loaded by path, once, and owned here.
//
// A path names a file under `<contentRoot>/Resources/` without its ".json": "ActionLists/Intro".
// The store may search several content roots in order; an asset comes from the first root that
// has its file. Paths are relative and never leave `Resources/`: ".." and absolute paths are
// refused.
// A data-asset file is `{"type": "References", ...fields}`; a template file is
// `{"objects": [ one root object ]}` and loads as an ObjectTemplate. Authored assets are never
// changed at run time: code that needs to change one works on a `CloneAsset` copy.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/ContentReport.h"
#include "engine/core/Object.h"

namespace Engine {

class AssetStore {
public:
    AssetStore();
    ~AssetStore();
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    /// The folder that holds `Resources/` (and `scenes.json`). Clears what was loaded.
    void SetContentRoot(std::filesystem::path root);
    /// Folders that hold `Resources/`, searched in order: an asset comes from the first that has
    /// its file, so later folders supply what earlier ones leave out. Empty paths are left out.
    /// Clears what was loaded.
    void SetContentRoots(std::vector<std::filesystem::path> roots);
    /// The folders searched, in order.
    const std::vector<std::filesystem::path>& ContentRoots() const { return roots_; }

    /// The asset at `path` as a T. nullptr (logged) when the file is missing (warning), broken or
    /// of another type (error). Loaded once; later calls return the same object, and a file that
    /// failed is not read again until Clear.
    template <class T>
    T* Load(std::string_view path) {
        Object* object = LoadObject(path);
        if (object == nullptr) {
            return nullptr;
        }
        if (T* typed = dynamic_cast<T*>(object)) {
            return typed;
        }
        ReportWrongType(path, *object, typeid(T));
        return nullptr;
    }

    /// Every asset of type T under `folder` (recursively), sorted by path.
    template <class T>
    std::vector<T*> LoadAll(std::string_view folder) {
        std::vector<T*> found;
        for (Object* object : LoadAllObjects(folder)) {
            if (T* typed = dynamic_cast<T*>(object)) {
                found.push_back(typed);
            }
        }
        return found;
    }

    /// The asset at `path` whatever its type; nullptr when it cannot be loaded. Problems go to
    /// `report` when given, else to the report sink or the log.
    Object* LoadObject(std::string_view path, ContentReport* report = nullptr);
    /// Every loadable asset under `folder` in any of the roots, sorted by path.
    std::vector<Object*> LoadAllObjects(std::string_view folder, ContentReport* report = nullptr);

    /// The file an asset path reads: `<root>/Resources/<path>.json` in the first root that has it,
    /// else in the first root; empty when no content folder is set or the path is refused.
    std::filesystem::path FileOf(std::string_view path) const;
    /// The path an asset was loaded from, or "" when the object is not one of this store's.
    std::string PathOf(const Object* asset) const;
    /// Number of assets held.
    size_t Count() const { return byObject_.size(); }
    /// Destroys every asset (handles to them read as none). For tests and content reloads.
    void Clear();

    /// Sends problems to `sink` instead of the log (nullptr: back to the log).
    void SetReportSink(ContentReport* sink) { sink_ = sink; }

    /// "Actions\\Intro.json" -> "Actions/Intro"; "" when the path is empty, absolute ("/x", "C:/x")
    /// or leaves the folder ("../x").
    static std::string NormalizePath(std::string_view path);

private:
    struct Entry {
        std::unique_ptr<Object> object;
        bool failed = false;
    };

    Object* LoadEntry(const std::string& path, ContentReport& report, bool& missing);
    void Deliver(const ContentReport& problems, ContentReport* report) const;
    void ReportWrongType(std::string_view path, const Object& object, const std::type_info& wanted);

    std::vector<std::filesystem::path> roots_;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<const Object*, std::string> byObject_;
    ContentReport* sink_ = nullptr;
};

/// The asset store of the running program.
AssetStore& Assets();

/// A deep run-time copy of an asset: owned objects are copied, references keep pointing at the
/// same targets (references among the copied objects point at the copies). nullptr (logged) when
/// the asset's type is not registered.
std::unique_ptr<Object> CloneObject(const Object& asset);

template <class T>
std::unique_ptr<T> CloneAsset(const T& asset) {
    std::unique_ptr<Object> copy = CloneObject(asset);
    if (auto* typed = dynamic_cast<T*>(copy.get())) {
        copy.release();
        return std::unique_ptr<T>(typed);
    }
    return nullptr;
}

}  // namespace Engine
