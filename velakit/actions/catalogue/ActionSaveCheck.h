#pragma once
// Checks the saves: how many are listed, whether saving is possible now, whether a slot is
// empty. This build keeps one profile, so the profile checks see that one.

#include <cstdint>
#include <string>

#include "velakit/actions/ActionCheck.h"

namespace Vela {

class ActionSaveCheck final : public ActionCheck {
public:
    enum class SaveCheck : int32_t {
        NumberOfSaveGames = 0,
        NumberOfProfiles = 1,
        IsSavingPossible = 2,
        IsSlotEmpty = 3,
        DoesProfileExist = 4,
        DoesProfileNameExist = 5,
    };
    enum class IntCondition : int32_t { EqualTo = 0, NotEqualTo = 1, LessThan = 2, MoreThan = 3 };

    SaveCheck saveCheck = SaveCheck::NumberOfSaveGames;
    bool includeAutoSaves = true;
    int32_t intValue = 0;
    IntCondition intCondition = IntCondition::EqualTo;
    /// IsSlotEmpty and DoesProfileExist: `saveIndex` is a slot (or profile) index, not an ID.
    bool checkByElementIndex = false;
    int32_t saveIndex = 0;
    int32_t saveIndexParameterID = -1;
    std::string menuName;
    std::string elementName;
    /// DoesProfileNameExist: a global String variable holding the name.
    int32_t profileVarID = 0;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    ActionCategory Category() const override { return ActionCategory::Save; }
    std::string_view Title() const override { return "Check"; }
    std::string_view Description() const override {
        return "Queries the number of save files or profiles, or whether a slot is empty.";
    }
    void AssignParentList(ActionList* list) override { parentList_ = list; }
    bool CheckCondition() override;

private:
    bool Compare(int32_t value) const;

    Engine::Ref<ActionList> parentList_;
};

}  // namespace Vela
