/*
 * Turns a write time into a key that sorts recent saves first, and takes labels through AdvGame's
 * escaping in both directions.
 */
#include "velakit/save/SaveFile.h"

#include <utility>

#include "velakit/core/AdvGame.h"

namespace Vela {

// A time of 100 gives the key 199999900 and a time of 200 gives 199999800, so ascending order puts
// the later save first.
SaveFile::SaveFile(int32_t saveID, int32_t profileID, std::string label, std::string fileName,
                   std::string screenshotFilename, int32_t updatedTime)
    : saveID(saveID),
      profileID(profileID),
      label(std::move(label)),
      fileName(std::move(fileName)),
      screenshotFilename(std::move(screenshotFilename)),
      updatedTime(updatedTime > 0 ? kTimeKeyBase - updatedTime : 0) {}

void SaveFile::SetLabel(std::string_view text) {
    label = AdvGame::PrepareStringForLoading(text);
}

std::string SaveFile::GetSafeLabel() const {
    return AdvGame::PrepareStringForSaving(label);
}

}  // namespace Vela
