#pragma once
// The records of the remembered components: each one's saved state, derived from RememberData.
//
// They share this header because each is a handful of fields; a remembered component turns its
// record into text with Serializer::SaveScriptData and back with Serializer::LoadScriptData.

#include <cstdint>
#include <string>

#include "velakit/save/SaveRecordKind.h"

namespace Vela {

class Archive;

/// What every remembered component's record starts with.
struct RememberData {
    /// The component's constant ID.
    int32_t objectID = 0;
    bool savePrevented = false;

    void Sync(Archive& archive);
};

/// An action list's parameter values.
struct ActionListParamData : RememberData {
    static constexpr SaveRecordKind kKind = SaveRecordKind::ActionListParamData;

    std::string paramData;

    void Sync(Archive& archive);
};

/// An animator's controller, parameters, layer weights and states.
struct AnimatorData : RememberData {
    static constexpr SaveRecordKind kKind = SaveRecordKind::AnimatorData;

    std::string controllerID;
    std::string parameterData;
    std::string layerWeightData;
    std::string stateData;

    void Sync(Archive& archive);
};

/// Whether a collider is on.
struct ColliderData : RememberData {
    static constexpr SaveRecordKind kKind = SaveRecordKind::ColliderData;

    bool isOn = false;

    void Sync(Archive& archive);
};

/// A container's items.
struct ContainerData : RememberData {
    static constexpr SaveRecordKind kKind = SaveRecordKind::ContainerData;

    std::string _linkedIDs;
    std::string _counts;
    std::string _IDs;
    std::string collectionData;

    void Sync(Archive& archive);
};

/// A conversation's options.
struct ConversationData : RememberData {
    static constexpr SaveRecordKind kKind = SaveRecordKind::ConversationData;

    std::string _optionStates;
    std::string _optionLocks;
    std::string _optionChosens;
    int32_t lastOption = 0;
    std::string _optionLabels;
    std::string _optionLineIDs;

    void Sync(Archive& archive);
};

/// A character's footstep sounds.
struct FootstepSoundData : RememberData {
    static constexpr SaveRecordKind kKind = SaveRecordKind::FootstepSoundData;

    std::string walkSounds;
    std::string runSounds;

    void Sync(Archive& archive);
};

/// A hotspot's state, interactions and name.
struct HotspotData : RememberData {
    static constexpr SaveRecordKind kKind = SaveRecordKind::HotspotData;

    bool isOn = false;
    std::string buttonStates;
    int32_t displayLineID = 0;
    std::string hotspotName;

    void Sync(Archive& archive);
};

/// A renderer's materials.
struct MaterialData : RememberData {
    static constexpr SaveRecordKind kKind = SaveRecordKind::MaterialData;

    std::string _materialIDs;

    void Sync(Archive& archive);
};

/// A moveable object's place on its track, or in the world.
struct MoveableData : RememberData {
    static constexpr SaveRecordKind kKind = SaveRecordKind::MoveableData;

    bool isOn = false;
    int32_t trackID = 0;
    float trackValue = 0;
    int32_t revolutions = 0;
    float LocX = 0;
    float LocY = 0;
    float LocZ = 0;
    bool doEulerRotation = false;
    float RotW = 0;
    float RotX = 0;
    float RotY = 0;
    float RotZ = 0;
    float ScaleX = 1;
    float ScaleY = 1;
    float ScaleZ = 1;
    bool inWorldSpace = false;

    void Sync(Archive& archive);
};

/// An object's new name.
struct NameData : RememberData {
    static constexpr SaveRecordKind kKind = SaveRecordKind::NameData;

    std::string newName;

    void Sync(Archive& archive);
};

/// A 2D navigation mesh's holes.
struct NavMesh2DData : RememberData {
    static constexpr SaveRecordKind kKind = SaveRecordKind::NavMesh2DData;

    std::string _linkedIDs;

    void Sync(Archive& archive);
};

/// A non-player character's place, looks, path, following and head turning.
struct NPCData : RememberData {
    static constexpr SaveRecordKind kKind = SaveRecordKind::NPCData;

    bool isOn = false;
    float LocX = 0;
    float LocY = 0;
    float LocZ = 0;
    float RotX = 0;
    float RotY = 0;
    float RotZ = 0;
    float ScaleX = 1;
    float ScaleY = 1;
    float ScaleZ = 1;
    std::string idleAnim;
    std::string walkAnim;
    std::string talkAnim;
    std::string runAnim;
    std::string walkSound;
    std::string runSound;
    std::string portraitGraphic;
    float walkSpeed = 0;
    float runSpeed = 0;
    bool lockDirection = false;
    std::string spriteDirection;
    bool lockScale = false;
    float spriteScale = 0;
    bool lockSorting = false;
    int32_t sortingOrder = 0;
    std::string sortingLayer;
    int32_t pathID = 0;
    int32_t targetNode = 0;
    int32_t prevNode = 0;
    std::string pathData;
    bool isRunning = false;
    bool pathAffectY = false;
    int32_t lastPathID = 0;
    int32_t lastTargetNode = 0;
    int32_t lastPrevNode = 0;
    int32_t followTargetID = 0;
    bool followTargetIsPlayer = false;
    float followFrequency = 0;
    float followDistance = 0;
    float followDistanceMax = 0;
    bool followFaceWhenIdle = false;
    bool followRandomDirection = false;
    bool inCustomCharState = false;
    bool isHeadTurning = false;
    int32_t headTargetID = 0;
    float headTargetX = 0;
    float headTargetY = 0;
    float headTargetZ = 0;
    bool followSortingMap = false;
    int32_t customSortingMapID = 0;
    std::string speechLabel;
    int32_t displayLineID = 0;
    std::string leftHandIKState;
    std::string rightHandIKState;
    std::string spriteDirectionData;

    void Sync(Archive& archive);
};

/// A particle system's playback.
struct ParticleSystemData : RememberData {
    static constexpr SaveRecordKind kKind = SaveRecordKind::ParticleSystemData;

    bool isPaused = false;
    bool isPlaying = false;
    float currentTime = 0;

    void Sync(Archive& archive);
};

/// A shapeable's active blend shapes.
struct ShapeableData : RememberData {
    static constexpr SaveRecordKind kKind = SaveRecordKind::ShapeableData;

    std::string _activeKeyIDs;
    std::string _values;

    void Sync(Archive& archive);
};

/// A sound emitter's clip, playback and volumes.
struct SoundData : RememberData {
    static constexpr SaveRecordKind kKind = SaveRecordKind::SoundData;

    bool isPlaying = false;
    bool isLooping = false;
    int32_t samplePoint = 0;
    std::string clipID;
    float relativeVolume = 0;
    float maxVolume = 0;
    float smoothVolume = 0;
    float fadeTime = 0;
    float originalFadeTime = 0;
    int32_t fadeType = 0;
    float otherVolume = 0;
    float targetRelativeVolume = 0;
    float originalRelativeVolume = 0;
    float relativeChangeTime = 0;
    float originalRelativeChangeTime = 0;

    void Sync(Archive& archive);
};

/// A timeline's playback and tracks.
struct TimelineData : RememberData {
    static constexpr SaveRecordKind kKind = SaveRecordKind::TimelineData;

    bool isPlaying = false;
    double currentTime = 0;
    std::string trackObjectData;
    std::string timelineAssetID;

    void Sync(Archive& archive);
};

/// A drag track's state.
struct TrackData : RememberData {
    static constexpr SaveRecordKind kKind = SaveRecordKind::TrackData;

    bool isOn = false;
    std::string enabledStates;

    void Sync(Archive& archive);
};

/// Whether a trigger is on.
struct TriggerData : RememberData {
    static constexpr SaveRecordKind kKind = SaveRecordKind::TriggerData;

    bool isOn = false;

    void Sync(Archive& archive);
};

/// A Variables component's variables.
struct VariablesData : RememberData {
    static constexpr SaveRecordKind kKind = SaveRecordKind::VariablesData;

    std::string variablesData;

    void Sync(Archive& archive);
};

/// A video player's clip and playback.
struct VideoPlayerData : RememberData {
    static constexpr SaveRecordKind kKind = SaveRecordKind::VideoPlayerData;

    bool isPlaying = false;
    int64_t currentFrame = 0;
    double currentTime = 0;
    std::string clipAssetID;

    void Sync(Archive& archive);
};

/// An object's visibility, fading and tint.
struct VisibilityData : RememberData {
    static constexpr SaveRecordKind kKind = SaveRecordKind::VisibilityData;

    bool isOn = false;
    bool isFading = false;
    bool isFadingIn = false;
    float fadeTime = 0;
    float fadeStartTime = 0;
    float fadeAlpha = 0;
    bool useDefaultTintMap = false;
    int32_t tintMapID = 0;
    float tintIntensity = 0;
    float colourR = 0;
    float colourG = 0;
    float colourB = 0;
    float colourA = 0;

    void Sync(Archive& archive);
};

}  // namespace Vela
