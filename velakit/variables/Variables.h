#pragma once
// Variables held by one scene object (component variables). A remembering component may load
// their saved values before the first frame; otherwise they exchange values with their links
// then.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "velakit/variables/GVar.h"

namespace Vela {

class Variables : public Engine::Component {
public:
    std::vector<GVar> vars;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    // Each lookup returns the first match, downloaded (location Component) first; none when
    // missing. The typed forms also give none when the type differs.
    GVar* GetVariable(int32_t id);
    GVar* GetVariable(int32_t id, VariableType type);
    GVar* GetVariable(const std::string& name);
    GVar* GetVariable(const std::string& name, VariableType type);

    /// Set by the remembering component once it has put saved values in; the first frame then
    /// leaves the links alone.
    void SetLoadedSaveData(bool loaded) { loadedSaveData_ = loaded; }
    bool LoadedSaveData() const { return loadedSaveData_; }

protected:
    void OnStart() override;

private:
    bool loadedSaveData_ = false;
};

}  // namespace Vela
