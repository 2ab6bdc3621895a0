// Variable-list text: the first byte picks whose list reads the rest (the global, a scene's
// local or a Variables component's variables, the fuzz game's globals standing in for each)
// and whether it is the options-linked part. What the list saves after reading it reads back
// into a fresh list that saves the same text, and the live globals take it as a load does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzGame.h"
#include "FuzzSupport.h"
#include "velakit/save/VariablesText.h"
#include "velakit/variables/GlobalVariables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using VelaFuzz::Require;
    VelaFuzz::FuzzGame::Get().Reset();
    std::string text;
    if (!VelaFuzz::After(data, size, 1, text)) {
        return 0;
    }
    const auto location = static_cast<Vela::VariableLocation>(data[0] % 3);
    const bool options = ((data[0] >> 2) & 1u) != 0;
    const std::vector<Vela::GVar>* live = Vela::GlobalVariables::GetAllVars();
    Require(live != nullptr, "the fuzz game has its globals");

    std::vector<Vela::GVar> vars = *live;
    Vela::VariablesText::UnloadVariablesData(text, vars, options, location);
    const std::string saved = Vela::VariablesText::CreateVariablesData(vars, options, location);
    std::vector<Vela::GVar> again = *live;
    Vela::VariablesText::UnloadVariablesData(saved, again, options, location);
    Require(Vela::VariablesText::CreateVariablesData(again, options, location) == saved,
            "a list read from its own text saves that text again");

    Vela::VariablesText::UnloadVariablesDataCopies(text, live, options, location);
    Vela::VariablesText::AssignVariables(text, options);
    return 0;
}
