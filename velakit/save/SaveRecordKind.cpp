/*
 * Gives each record kind the fixed name that text formats store. The mapping is a plain switch
 * over the enum and keeps no state.
 */
#include "velakit/save/SaveRecordKind.h"

namespace Vela {

// The views point at string literals, so they stay valid for the whole run and need no copy. Files
// written in a text format hold these names, so changing one changes what is written from then on,
// and data saved under the old name no longer matches it.
std::string_view SaveRecordKindName(SaveRecordKind kind) {
    switch (kind) {
        // None shares the empty result with unknown values, so a caller cannot tell the two apart
        // by the name.
        case SaveRecordKind::None:
            return {};
        case SaveRecordKind::SaveData:
            return "SaveData";
        case SaveRecordKind::MainData:
            return "MainData";
        case SaveRecordKind::PlayerData:
            return "PlayerData";
        case SaveRecordKind::SingleLevelData:
            return "SingleLevelData";
        case SaveRecordKind::ScriptData:
            return "ScriptData";
        case SaveRecordKind::TransformData:
            return "TransformData";
        case SaveRecordKind::SingleLevelDataList:
            return "SingleLevelDataList";
        case SaveRecordKind::OptionsData:
            return "OptionsData";
        case SaveRecordKind::ActionListParamData:
            return "ActionListParamData";
        case SaveRecordKind::AnimatorData:
            return "AnimatorData";
        case SaveRecordKind::ColliderData:
            return "ColliderData";
        case SaveRecordKind::ContainerData:
            return "ContainerData";
        case SaveRecordKind::ConversationData:
            return "ConversationData";
        case SaveRecordKind::FootstepSoundData:
            return "FootstepSoundData";
        case SaveRecordKind::HotspotData:
            return "HotspotData";
        case SaveRecordKind::MaterialData:
            return "MaterialData";
        case SaveRecordKind::MoveableData:
            return "MoveableData";
        case SaveRecordKind::NameData:
            return "NameData";
        case SaveRecordKind::NavMesh2DData:
            return "NavMesh2DData";
        case SaveRecordKind::NPCData:
            return "NPCData";
        case SaveRecordKind::ParticleSystemData:
            return "ParticleSystemData";
        case SaveRecordKind::ShapeableData:
            return "ShapeableData";
        case SaveRecordKind::SoundData:
            return "SoundData";
        case SaveRecordKind::TimelineData:
            return "TimelineData";
        case SaveRecordKind::TrackData:
            return "TrackData";
        case SaveRecordKind::TriggerData:
            return "TriggerData";
        case SaveRecordKind::VariablesData:
            return "VariablesData";
        case SaveRecordKind::VideoPlayerData:
            return "VideoPlayerData";
        case SaveRecordKind::VisibilityData:
            return "VisibilityData";
    }
    // Reached by numbers that are not in the enum, for example 9, which lies in the gap between
    // OptionsData at 8 and ActionListParamData at 32. There is no default label, so compilers that
    // check enum switches can point out a new kind without a case.
    return {};
}

}  // namespace Vela
