#pragma once
// State shared by the readers of one content document: its file-local ids, the references
// waiting for the whole document, and where problems go.

#include <cstdint>
#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/content/ContentReport.h"
#include "engine/core/Object.h"

namespace Engine {

class AssetStore;

namespace detail {

/// A `{"ref": id}` seen before the document was complete.
struct PendingReference {
    int64_t id = 0;
    std::string object;  ///< where it was written, for messages
    std::string field;
    std::type_index type = typeid(void);
    std::function<bool(Object*)> accepts;
    std::function<void(Object*)> assign;
};

class ReadContext {
public:
    ReadContext(std::string fileLabel, ContentReport& problems, AssetStore& assetStore,
                bool cloneMode)
        : file(std::move(fileLabel)), report(problems), assets(assetStore), clone(cloneMode) {}

    std::string file;
    ContentReport& report;
    AssetStore& assets;
    /// Clones may carry `{"handle": [index, generation]}` to live objects; files may not.
    bool clone = false;
    /// Nesting of records, lists and owned objects being read, to refuse runaway input.
    int depth = 0;

    void Problem(const std::string& object, const std::string& field, std::string message) {
        report.Add(file, object, field, std::move(message));
    }

    /// Records a file-local id; false (with a problem) when another object already has it.
    bool AddId(int64_t id, Object& target, const std::string& object, const std::string& field);
    Object* FindId(int64_t id) const;

    void Defer(PendingReference reference) { pending_.push_back(std::move(reference)); }
    /// Points every deferred reference at its target; dangling or mistyped ones are problems.
    void ResolvePending();

private:
    struct IdEntry {
        Object* object = nullptr;
        std::string where;
    };
    std::unordered_map<int64_t, IdEntry> ids_;
    std::vector<PendingReference> pending_;
};

}  // namespace detail
}  // namespace Engine
