/*
 * Hands the fields of each remembered component's record to an Archive, one by one and under a
 * fixed name. A record has no other member function, so its Sync is the one list of what it
 * exposes, and a field left out of it does not reach the archive. A derived Sync starts with
 * RememberData::Sync for the shared fields, then passes its own in the order the struct declares
 * them. Adding a field to a struct therefore means adding a line here as well.
 */
#include "velakit/save/RememberData.h"

#include "velakit/save/Archive.h"

namespace Vela {

// Sync is not virtual: a call through a RememberData reference passes these two fields and none of
// the derived ones, so the caller must know the record's real type. Derived versions hide this
// one, hence their explicit call to it.
void RememberData::Sync(Archive& archive) {
    archive.Field("objectID", objectID);
    archive.Field("savePrevented", savePrevented);
}

void ActionListParamData::Sync(Archive& archive) {
    RememberData::Sync(archive);
    archive.Field("paramData", paramData);
}

// RememberAnimator goes through RememberRecord, which saves a default-built record and ignores the
// one it reads, so it neither fills nor uses these four strings.
void AnimatorData::Sync(Archive& archive) {
    RememberData::Sync(archive);
    archive.Field("controllerID", controllerID);
    archive.Field("parameterData", parameterData);
    archive.Field("layerWeightData", layerWeightData);
    archive.Field("stateData", stateData);
}

void ColliderData::Sync(Archive& archive) {
    RememberData::Sync(archive);
    // RememberColliderState reaches this member by the name isOn, so each record it is used with
    // must keep a field of that name. An object without a collider is saved with the default,
    // false.
    archive.Field("isOn", isOn);
}

void ContainerData::Sync(Archive& archive) {
    RememberData::Sync(archive);
    // The four strings are passed as they are; nothing here checks that they fit together.
    archive.Field("_linkedIDs", _linkedIDs);
    archive.Field("_counts", _counts);
    archive.Field("_IDs", _IDs);
    archive.Field("collectionData", collectionData);
}

void ConversationData::Sync(Archive& archive) {
    RememberData::Sync(archive);
    archive.Field("_optionStates", _optionStates);
    archive.Field("_optionLocks", _optionLocks);
    archive.Field("_optionChosens", _optionChosens);
    // Left unset this is 0, the same as a stored 0, so the record alone cannot tell the two apart.
    archive.Field("lastOption", lastOption);
    archive.Field("_optionLabels", _optionLabels);
    archive.Field("_optionLineIDs", _optionLineIDs);
}

void FootstepSoundData::Sync(Archive& archive) {
    RememberData::Sync(archive);
    archive.Field("walkSounds", walkSounds);
    archive.Field("runSounds", runSounds);
}

void HotspotData::Sync(Archive& archive) {
    RememberData::Sync(archive);
    archive.Field("isOn", isOn);
    archive.Field("buttonStates", buttonStates);
    archive.Field("displayLineID", displayLineID);
    archive.Field("hotspotName", hotspotName);
}

void MaterialData::Sync(Archive& archive) {
    RememberData::Sync(archive);
    archive.Field("_materialIDs", _materialIDs);
}

void MoveableData::Sync(Archive& archive) {
    RememberData::Sync(archive);
    archive.Field("isOn", isOn);
    archive.Field("trackID", trackID);
    archive.Field("trackValue", trackValue);
    archive.Field("revolutions", revolutions);
    archive.Field("LocX", LocX);
    archive.Field("LocY", LocY);
    archive.Field("LocZ", LocZ);
    archive.Field("doEulerRotation", doEulerRotation);
    // Four rotation numbers, unlike the three in NPCData, and they are passed whatever
    // doEulerRotation says.
    archive.Field("RotW", RotW);
    archive.Field("RotX", RotX);
    archive.Field("RotY", RotY);
    archive.Field("RotZ", RotZ);
    // Scales start at 1 while positions start at 0, so a record nobody filled describes an object
    // of normal size rather than one shrunk to nothing.
    archive.Field("ScaleX", ScaleX);
    archive.Field("ScaleY", ScaleY);
    archive.Field("ScaleZ", ScaleZ);
    archive.Field("inWorldSpace", inWorldSpace);
}

void NameData::Sync(Archive& archive) {
    RememberData::Sync(archive);
    // RememberName fills this from the object's name and assigns it back as it stands, so an empty
    // string gives an empty name.
    archive.Field("newName", newName);
}

void NavMesh2DData::Sync(Archive& archive) {
    RememberData::Sync(archive);
    archive.Field("_linkedIDs", _linkedIDs);
}

// The flags do not filter the fields beside them: with isHeadTurning false the head target is
// still passed, as zeros unless it was set.
void NPCData::Sync(Archive& archive) {
    RememberData::Sync(archive);
    archive.Field("isOn", isOn);
    archive.Field("LocX", LocX);
    archive.Field("LocY", LocY);
    archive.Field("LocZ", LocZ);
    archive.Field("RotX", RotX);
    archive.Field("RotY", RotY);
    archive.Field("RotZ", RotZ);
    archive.Field("ScaleX", ScaleX);
    archive.Field("ScaleY", ScaleY);
    archive.Field("ScaleZ", ScaleZ);
    archive.Field("idleAnim", idleAnim);
    archive.Field("walkAnim", walkAnim);
    archive.Field("talkAnim", talkAnim);
    archive.Field("runAnim", runAnim);
    archive.Field("walkSound", walkSound);
    archive.Field("runSound", runSound);
    archive.Field("portraitGraphic", portraitGraphic);
    archive.Field("walkSpeed", walkSpeed);
    archive.Field("runSpeed", runSpeed);
    archive.Field("lockDirection", lockDirection);
    archive.Field("spriteDirection", spriteDirection);
    archive.Field("lockScale", lockScale);
    archive.Field("spriteScale", spriteScale);
    archive.Field("lockSorting", lockSorting);
    archive.Field("sortingOrder", sortingOrder);
    archive.Field("sortingLayer", sortingLayer);
    archive.Field("pathID", pathID);
    archive.Field("targetNode", targetNode);
    archive.Field("prevNode", prevNode);
    archive.Field("pathData", pathData);
    archive.Field("isRunning", isRunning);
    archive.Field("pathAffectY", pathAffectY);
    archive.Field("lastPathID", lastPathID);
    archive.Field("lastTargetNode", lastTargetNode);
    archive.Field("lastPrevNode", lastPrevNode);
    archive.Field("followTargetID", followTargetID);
    archive.Field("followTargetIsPlayer", followTargetIsPlayer);
    archive.Field("followFrequency", followFrequency);
    archive.Field("followDistance", followDistance);
    archive.Field("followDistanceMax", followDistanceMax);
    archive.Field("followFaceWhenIdle", followFaceWhenIdle);
    archive.Field("followRandomDirection", followRandomDirection);
    archive.Field("inCustomCharState", inCustomCharState);
    archive.Field("isHeadTurning", isHeadTurning);
    archive.Field("headTargetID", headTargetID);
    archive.Field("headTargetX", headTargetX);
    archive.Field("headTargetY", headTargetY);
    archive.Field("headTargetZ", headTargetZ);
    archive.Field("followSortingMap", followSortingMap);
    archive.Field("customSortingMapID", customSortingMapID);
    archive.Field("speechLabel", speechLabel);
    archive.Field("displayLineID", displayLineID);
    archive.Field("leftHandIKState", leftHandIKState);
    archive.Field("rightHandIKState", rightHandIKState);
    archive.Field("spriteDirectionData", spriteDirectionData);
}

void ParticleSystemData::Sync(Archive& archive) {
    RememberData::Sync(archive);
    archive.Field("isPaused", isPaused);
    archive.Field("isPlaying", isPlaying);
    archive.Field("currentTime", currentTime);
}

void ShapeableData::Sync(Archive& archive) {
    RememberData::Sync(archive);
    archive.Field("_activeKeyIDs", _activeKeyIDs);
    archive.Field("_values", _values);
}

void SoundData::Sync(Archive& archive) {
    RememberData::Sync(archive);
    archive.Field("isPlaying", isPlaying);
    archive.Field("isLooping", isLooping);
    archive.Field("samplePoint", samplePoint);
    archive.Field("clipID", clipID);
    archive.Field("relativeVolume", relativeVolume);
    archive.Field("maxVolume", maxVolume);
    archive.Field("smoothVolume", smoothVolume);
    archive.Field("fadeTime", fadeTime);
    archive.Field("originalFadeTime", originalFadeTime);
    // A plain int32_t, so no range check happens here on the number that is read.
    archive.Field("fadeType", fadeType);
    archive.Field("otherVolume", otherVolume);
    archive.Field("targetRelativeVolume", targetRelativeVolume);
    archive.Field("originalRelativeVolume", originalRelativeVolume);
    archive.Field("relativeChangeTime", relativeChangeTime);
    archive.Field("originalRelativeChangeTime", originalRelativeChangeTime);
}

void TimelineData::Sync(Archive& archive) {
    RememberData::Sync(archive);
    archive.Field("isPlaying", isPlaying);
    // A double keeps late times fine-grained: near 100000 a float can only move in steps of about
    // 0.008, so narrowing the member would make a restored time jump.
    archive.Field("currentTime", currentTime);
    archive.Field("trackObjectData", trackObjectData);
    archive.Field("timelineAssetID", timelineAssetID);
}

void TrackData::Sync(Archive& archive) {
    RememberData::Sync(archive);
    archive.Field("isOn", isOn);
    archive.Field("enabledStates", enabledStates);
}

void TriggerData::Sync(Archive& archive) {
    RememberData::Sync(archive);
    archive.Field("isOn", isOn);
}

void VariablesData::Sync(Archive& archive) {
    RememberData::Sync(archive);
    archive.Field("variablesData", variablesData);
}

void VideoPlayerData::Sync(Archive& archive) {
    RememberData::Sync(archive);
    archive.Field("isPlaying", isPlaying);
    // Held in 64 bits, so the frame number can pass 2,147,483,647, the most an int32_t holds.
    archive.Field("currentFrame", currentFrame);
    archive.Field("currentTime", currentTime);
    archive.Field("clipAssetID", clipAssetID);
}

void VisibilityData::Sync(Archive& archive) {
    RememberData::Sync(archive);
    archive.Field("isOn", isOn);
    archive.Field("isFading", isFading);
    archive.Field("isFadingIn", isFadingIn);
    archive.Field("fadeTime", fadeTime);
    archive.Field("fadeStartTime", fadeStartTime);
    archive.Field("fadeAlpha", fadeAlpha);
    archive.Field("useDefaultTintMap", useDefaultTintMap);
    archive.Field("tintMapID", tintMapID);
    archive.Field("tintIntensity", tintIntensity);
    // The four colour parts default to 0, so whoever fills the record has to set them even for
    // plain white.
    archive.Field("colourR", colourR);
    archive.Field("colourG", colourG);
    archive.Field("colourB", colourB);
    archive.Field("colourA", colourA);
}

}  // namespace Vela
