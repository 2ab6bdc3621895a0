#pragma once
// Remembers a timeline's playing state, time, asset and bindings. Thin for now: it saves and
// restores the fields every record starts with; the timelines fill the rest when they arrive.

#include "velakit/save/RememberData.h"
#include "velakit/save/RememberRecord.h"

namespace Vela {

class RememberTimeline final : public RememberRecord<TimelineData> {
public:
    /// Keep the objects bound to the output tracks.
    bool saveBindings = false;
    /// Keep which timeline asset plays.
    bool saveTimelineAsset = false;
    /// Show the stored time of a stopped timeline.
    bool evaluateWhenStopped = false;

    void VisitFields(Engine::FieldVisitor& visitor) override;
};

}  // namespace Vela
