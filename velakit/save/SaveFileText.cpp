/*
 * Builds and takes apart the text of a save file. Create serializes the game's records and the
 * stored scenes separately and Join puts them together; reading goes the other way, cutting at the
 * first divider, undoing the replacement in the wanted part and handing it to the format handler.
 * Either part can be read without parsing the other.
 */
#include "velakit/save/SaveFileText.h"

#include "velakit/save/Serializer.h"

namespace Vela {
namespace {

// Replaces from left to right without looking at replaced text again, so "a||b" becomes
// "a*DOUBLEPIPE*b". The text searched for must not be empty, because the search would then stop
// advancing; both callers pass the divider constants.
std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    size_t copied = 0;
    for (size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, copied)) {
        out.append(text, copied, at - copied);
        out += to;
        copied = at + from.size();
    }
    out.append(text, copied);
    return out;
}

}  // namespace

// Both parts are escaped before the bare divider goes between them. Escaping the joined text
// instead would replace the divider as well.
std::string SaveFileText::Join(std::string_view mainPart, std::string_view scenePart) {
    return Replace(mainPart, mainDataDivider, mainDataDivider_Replacement) +
           std::string(mainDataDivider) +
           Replace(scenePart, mainDataDivider, mainDataDivider_Replacement);
}

std::string SaveFileText::Create(const SaveData& saveData,
                                 const std::vector<SingleLevelData>& levels,
                                 const iFileFormatHandler& handler) {
    return Join(Serializer::SerializeObject(saveData, true, &handler),
                handler.SerializeAllRoomData(levels));
}

std::string SaveFileText::MainPart(std::string_view fileText) {
    // Without a divider, find returns npos and substr takes the whole text. The cut comes before
    // the unescaping, which would otherwise bring back earlier "||" pairs and move the cut.
    return Replace(fileText.substr(0, fileText.find(mainDataDivider)), mainDataDivider_Replacement,
                   mainDataDivider);
}

std::string SaveFileText::ScenePart(std::string_view fileText) {
    const size_t divider = fileText.find(mainDataDivider);
    if (divider == std::string_view::npos) {
        return {};
    }
    // The cut is made past both characters of the divider, so the part starts with what the format
    // wrote.
    return Replace(fileText.substr(divider + mainDataDivider.size()), mainDataDivider_Replacement,
                   mainDataDivider);
}

ReadResult<SaveData> SaveFileText::ExtractMainData(std::string_view fileText,
                                                   const iFileFormatHandler& handler) {
    return Serializer::DeserializeObject<SaveData>(MainPart(fileText), &handler);
}

ReadResult<std::vector<SingleLevelData>> SaveFileText::ExtractSceneData(
    std::string_view fileText, const iFileFormatHandler& handler) {
    return handler.DeserializeAllRoomData(ScenePart(fileText));
}

}  // namespace Vela
