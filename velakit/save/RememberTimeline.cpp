/*
 * Adds the timeline's three settings to the visited fields; the base call before them keeps the
 * inherited ones in the visit.
 */
#include "velakit/save/RememberTimeline.h"

#include "engine/content/FieldVisitor.h"

namespace Vela {

void RememberTimeline::VisitFields(Engine::FieldVisitor& v) {
    RememberRecord<TimelineData>::VisitFields(v);
    v.Field("saveBindings", saveBindings);
    v.Field("saveTimelineAsset", saveTimelineAsset);
    v.Field("evaluateWhenStopped", evaluateWhenStopped);
}

}  // namespace Vela
