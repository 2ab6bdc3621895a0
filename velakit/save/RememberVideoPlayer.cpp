/*
 * Visits the base record's fields first and then the clip switch of its own.
 */
#include "velakit/save/RememberVideoPlayer.h"

#include "engine/content/FieldVisitor.h"

namespace Vela {

void RememberVideoPlayer::VisitFields(Engine::FieldVisitor& v) {
    RememberRecord<VideoPlayerData>::VisitFields(v);
    v.Field("saveClipAsset", saveClipAsset);
}

}  // namespace Vela
