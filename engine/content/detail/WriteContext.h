#pragma once
// State shared by the writers of one document: the ids given to the objects written with it.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/content/ContentReport.h"
#include "engine/core/Object.h"

namespace Engine {

class AssetStore;

namespace detail {

class WriteContext {
public:
    WriteContext(ContentReport* problems, AssetStore& assetStore)
        : report(problems), assets(assetStore) {}

    ContentReport* report;  ///< nullptr: problems are logged
    AssetStore& assets;

    /// Gives `object` the next free id (or returns the one it has).
    int64_t AssignId(const Object& object);
    /// The id of an object written in this document, or 0.
    int64_t IdOf(const Object* object) const;

    /// Walks `object`'s fields, noting the owned objects inside and what is referenced.
    void Collect(Object& object);
    /// Gives ids to the collected owned objects that something references, so the references
    /// stay inside the copy.
    void AssignReferencedOwned();

    void Problem(const std::string& field, std::string message);

private:
    std::unordered_map<const Object*, int64_t> ids_;
    int64_t nextId_ = 1;
    std::vector<const Object*> owned_;
    std::unordered_set<const Object*> referenced_;
    friend class ReferenceCollector;
};

}  // namespace detail
}  // namespace Engine
