#pragma once
// The list fixture over the catalogue content root: its globals are Pick (Integer 0), Mood
// (PopUp 2 of Calm/Cross/Glad), Word (String "Key"), Step (Integer 0), Speed (Float 2.5), Copy
// (Float 0), Score (Integer 0) and Flag (Boolean false), by IDs 0 to 7.

#include <memory>
#include <vector>

#include "engine/content/Assets.h"
#include "tests/velakit/actions/ListFixture.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/variables/GlobalVariables.h"

namespace VelaTest {

class CatalogueFixture : public ListFixture {
protected:
    std::string RootName() const override { return "catalogue"; }

    /// A default action of that kind with the given endings.
    template <class T>
    static std::shared_ptr<T> Make(std::vector<Vela::ActionEnd> ends = {}) {
        auto action = std::make_shared<T>();
        action->endings = std::move(ends);
        return action;
    }
    static Vela::ActionEnd Next() { return Vela::ActionEnd(false); }
    static Vela::GVar& Global(int32_t id) { return *Vela::GlobalVariables::GetVariable(id); }
    static Vela::ActionListAsset* Asset(const std::string& path) {
        return Engine::Assets().Load<Vela::ActionListAsset>(path);
    }
};

}  // namespace VelaTest
