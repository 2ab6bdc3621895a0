#pragma once
// The object templates that saved objects and variables are recreated from: those under
// "SaveableData/Prefabs" in the resources folder, or every template there when that folder holds
// none. Loaded once per instance, so one restore reads the folder once.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/content/ObjectTemplate.h"

namespace Vela {

class SaveablePrefabs {
public:
    static constexpr std::string_view kFolder = "SaveableData/Prefabs";

    /// The first template whose root's RememberTransform carries that constant ID, or none.
    Engine::ObjectTemplate* WithConstantID(int32_t id);
    /// The last template with that name, or none.
    Engine::ObjectTemplate* WithName(std::string_view name);
    /// Whether the folder was read.
    bool Loaded() const { return loaded_; }

private:
    struct Entry {
        Engine::Ref<Engine::ObjectTemplate> objectTemplate;
        int32_t constantID = 0;
        bool idRead = false;
    };
    std::vector<Entry>& Entries();
    /// The constant ID of the template's root RememberTransform, 0 when it has none.
    static int32_t ReadConstantID(const Engine::ObjectTemplate& objectTemplate);

    std::vector<Entry> entries_;
    bool loaded_ = false;
};

}  // namespace Vela
