#pragma once
// Remembers what a sound emitter plays: its clip (by the clip library's ID), position, volumes
// and fades. Music and ambience players save through the main record instead.

#include "velakit/save/RememberData.h"
#include "velakit/save/RememberRecord.h"

namespace Vela {

class RememberSound final : public RememberRecord<SoundData> {
public:
    std::string SaveData() override;
    bool ReadData(const std::string& text, std::string& error) override;

    /// Puts the record's clip on the sound's source and restores the sound. The clip ID is
    /// looked up among the clips the run knows, never opened as a path; the sample position is
    /// kept inside the clip.
    void ApplyData(const SoundData& data);
};

}  // namespace Vela
