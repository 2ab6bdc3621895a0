#pragma once
// The text of a save file: the main part (the SaveData record with its method name) and the
// scene part (every stored scene), joined by "||". Inside each part "||" is written
// "*DOUBLEPIPE*", so the first "||" of a file is always the divider.

#include <string>
#include <string_view>
#include <vector>

#include "velakit/save/ReadResult.h"
#include "velakit/save/SaveData.h"
#include "velakit/save/SingleLevelData.h"
#include "velakit/save/iFileFormatHandler.h"

namespace Vela {

class SaveFileText {
public:
    static constexpr std::string_view mainDataDivider = "||";
    static constexpr std::string_view mainDataDivider_Replacement = "*DOUBLEPIPE*";

    /// The two parts joined into a file text.
    static std::string Join(std::string_view mainPart, std::string_view scenePart);
    /// The file text of a save in `handler`'s format.
    static std::string Create(const SaveData& saveData, const std::vector<SingleLevelData>& levels,
                              const iFileFormatHandler& handler);

    /// The main part of a file text, as its format wrote it; the whole text without a divider.
    static std::string MainPart(std::string_view fileText);
    /// The scene part, as its format wrote it; empty without a divider.
    static std::string ScenePart(std::string_view fileText);

    /// The SaveData of a file text; none for an empty or unreadable main part.
    static ReadResult<SaveData> ExtractMainData(std::string_view fileText,
                                                const iFileFormatHandler& handler);
    /// The stored scenes of a file text; none, with the message, when the scene part cannot be
    /// read (never taken as "no scenes", which would reset every visited scene).
    static ReadResult<std::vector<SingleLevelData>> ExtractSceneData(
        std::string_view fileText, const iFileFormatHandler& handler);
};

}  // namespace Vela
