#pragma once
// Remembers a video player's clip, frame and time. Thin for now: it saves and restores the fields
// every record starts with; the video players fill the rest when they arrive.

#include "velakit/save/RememberData.h"
#include "velakit/save/RememberRecord.h"

namespace Vela {

class RememberVideoPlayer final : public RememberRecord<VideoPlayerData> {
public:
    /// Keep which clip plays.
    bool saveClipAsset = false;

    void VisitFields(Engine::FieldVisitor& visitor) override;
};

}  // namespace Vela
