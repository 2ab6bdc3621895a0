// Formulas: the text of a variable-set action in formula mode, run on the Integer, PopUp and
// Float globals of fuzz/content, whose values are then shown through tokens.
#include <cstddef>
#include <cstdint>

#include "FuzzGame.h"
#include "FuzzSupport.h"
#include "velakit/actions/catalogue/ActionVarSet.h"
#include "velakit/core/AdvGame.h"

namespace {
// Score (Integer), Mood (PopUp) and Speed (Float).
constexpr int32_t kTargets[] = {0, 2, 3};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VelaFuzz::FuzzGame::Get().Reset();
    for (const int32_t variableID : kTargets) {
        Vela::ActionVarSet set;
        set.variableID = variableID;
        set.setVarMethod = Vela::ActionVarSet::SetVarMethod::Formula;
        set.formula = VelaFuzz::Text(data, size);
        set.AssignValues(nullptr);
        set.Run();
    }
    Vela::AdvGame::ConvertTokens("[var:0] [var:2] [var:3]");
    return 0;
}
