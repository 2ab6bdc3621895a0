/*
 * Stores a list of scene records by presenting it as a single SingleLevelDataList record, so the
 * format's own Write and Read do the work.
 */
#include "velakit/save/iFileFormatHandler.h"

#include "velakit/save/SingleLevelDataList.h"

namespace Vela {

std::string iFileFormatHandler::SerializeAllRoomData(
    const std::vector<SingleLevelData>& levels) const {
    // Writing archives only read the fields that Sync hands them.
    return Write(SingleLevelDataList::Of(const_cast<std::vector<SingleLevelData>&>(levels)));
}

ReadResult<std::vector<SingleLevelData>> iFileFormatHandler::DeserializeAllRoomData(
    std::string_view text) const {
    std::vector<SingleLevelData> levels;
    // Empty text means that no scene was stored: the result is an empty list, and Read is not
    // called.
    if (text.empty()) {
        return levels;
    }
    std::string error = Read(text, SingleLevelDataList::Of(levels));
    if (!error.empty()) {
        return ReadResult<std::vector<SingleLevelData>>::Fail(std::move(error));
    }
    return levels;
}

}  // namespace Vela
