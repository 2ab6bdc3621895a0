#pragma once
// The variable-list text: the values of a list of variables as "ID:value" pieces joined by "|".
// It stores the global variables of a save, a scene's local variables, a Variables component's
// and the options-linked ones of a profile.
//
// Values by type: Boolean, Integer and PopUp their number; String the escaped text, ":" and its
// translation line; Float its shortest text that reads back to the same float; Vector3 the
// escaped "x,y,z"; GameObject the escaped name of the object (global variables) or template,
// or the object's constant ID. A GameObject variable that holds nothing is written "ID::", so
// a load can tell "no object" (clears the variable) from a piece with no value ("ID:", left
// alone, as older texts and objects without a constant ID write it).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "velakit/variables/GVar.h"

namespace Engine {
class Scene;
}

namespace Vela {

class iFileFormatHandler;

class VariablesText {
public:
    /// The list's text. For global lists, `isOptionsData` keeps only the options-linked
    /// variables, and otherwise leaves them out; other lists are never filtered.
    static std::string CreateVariablesData(const std::vector<GVar>& vars, bool isOptionsData,
                                           VariableLocation location);

    /// Gives every variable of `vars` the value its piece holds. `fromOptions` touches only
    /// options-linked variables, and otherwise leaves them alone. Objects named by constant ID
    /// are looked for in `preferredScene` first (the scene whose variables these are).
    static void UnloadVariablesData(std::string_view text, std::vector<GVar>& vars,
                                    bool fromOptions, VariableLocation location,
                                    const Engine::Scene* preferredScene = nullptr);
    /// The same on copies of `existingVars` (with fresh run-time translations), which keeps its
    /// values; none without a list.
    static std::optional<std::vector<GVar>> UnloadVariablesDataCopies(
        std::string_view text, const std::vector<GVar>* existingVars, bool fromOptions,
        VariableLocation location);

    /// Restores the live global variables from the text, then uploads them all; nothing without
    /// a text or without the run-time variables.
    static void AssignVariables(std::optional<std::string_view> text, bool fromOptions);
    /// Copies of the global variables with the values of a save file's text; none, saying so,
    /// when its main part cannot be read.
    static std::optional<std::vector<GVar>> ExtractSaveFileVariables(
        std::string_view fileText, int32_t saveID, const iFileFormatHandler& handler);
};

}  // namespace Vela
