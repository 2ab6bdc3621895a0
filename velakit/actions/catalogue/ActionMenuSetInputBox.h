/*
 * Describes which text input to change and where its new text comes from. The public fields are
 * the authored values; the private ones are what Run reads, filled by AssignValues.
 */
#pragma once
// Replaces the text of a menu's text input, with the text entered here (tokens replaced) or a
// global variable's value.

#include <cstdint>
#include <string>

#include "velakit/actions/Action.h"

namespace Vela {

class ActionMenuSetInputBox : public Action {
public:
    enum class SetMenuInputBoxSource : int32_t { EnteredHere = 0, FromGlobalVariable = 1 };

    std::string menuName;
    int32_t menuNameParameterID = -1;
    std::string elementName;
    int32_t elementNameParameterID = -1;
    SetMenuInputBoxSource setMenuInputBoxSource = SetMenuInputBoxSource::EnteredHere;
    // Used only with EnteredHere, just as varID is used only with FromGlobalVariable. The field
    // for the other source is still resolved but has no effect.
    std::string newLabel;
    int32_t newLabelParameterID = -1;
    int32_t varID = 0;
    int32_t varParameterID = -1;

    void VisitFields(Engine::FieldVisitor& visitor) override;
    ActionCategory Category() const override { return ActionCategory::Menu; }
    std::string_view Title() const override { return "Set Input box text"; }
    std::string_view Description() const override {
        return "Replaces the text within an Input box element.";
    }
    void AssignValues(ParameterList* parameters) override;
    float Run() override;

private:
    std::string runtimeMenu_;
    std::string runtimeElement_;
    // Text ready to show, with parameter and tokens already replaced.
    std::string runtimeLabel_;
    int32_t runtimeVarID_ = 0;
};

}  // namespace Vela
