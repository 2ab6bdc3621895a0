#pragma once
// Which record a saved text holds. The values are written into Binary data and must never
// change; new kinds take new values.

#include <cstdint>
#include <string_view>

namespace Vela {

enum class SaveRecordKind : uint16_t {
    None = 0,
    SaveData = 1,
    MainData = 2,
    PlayerData = 3,
    SingleLevelData = 4,
    ScriptData = 5,
    TransformData = 6,
    /// Every stored scene at once (the Binary and XML scene part of a save file).
    SingleLevelDataList = 7,
    OptionsData = 8,

    // The remembered components' records.
    ActionListParamData = 32,
    AnimatorData = 33,
    ColliderData = 34,
    ContainerData = 35,
    ConversationData = 36,
    FootstepSoundData = 37,
    HotspotData = 38,
    MaterialData = 39,
    MoveableData = 40,
    NameData = 41,
    NavMesh2DData = 42,
    NPCData = 43,
    ParticleSystemData = 44,
    ShapeableData = 45,
    SoundData = 46,
    TimelineData = 47,
    TrackData = 48,
    TriggerData = 49,
    VariablesData = 50,
    VideoPlayerData = 51,
    VisibilityData = 52,
};

/// The kind's name as the Json and XML formats write it ("MainData"); empty for an unknown value.
std::string_view SaveRecordKindName(SaveRecordKind kind);

}  // namespace Vela
