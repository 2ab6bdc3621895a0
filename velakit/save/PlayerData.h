#pragma once
// One player character's part of a save: where it is, how it moves, its camera, inventory,
// documents and objectives. The characters subsystem owns most of the fields; the rest are
// written by the subsystems their comments name.

#include <cstdint>
#include <string>
#include <vector>

#include "velakit/save/SaveRecordKind.h"
#include "velakit/save/ScriptData.h"
#include "velakit/save/TeleportPlayerStartMethod.h"

namespace Vela {

class Archive;

struct PlayerData {
    static constexpr SaveRecordKind kKind = SaveRecordKind::PlayerData;

    /// The player character's ID.
    int32_t playerID = 0;
    /// Build index of the scene the player is in; -1 before any.
    int32_t currentScene = -1;
    std::string currentSceneName;
    int32_t previousScene = -1;
    std::string previousSceneName;
    /// Build indices of open sub-scenes joined by "|".
    std::string openSubScenes;
    float playerLocX = 0;
    float playerLocY = 0;
    float playerLocZ = 0;
    /// Facing angle about the vertical axis, degrees.
    float playerRotY = 0;
    float playerWalkSpeed = 0;
    float playerRunSpeed = 0;
    std::string playerIdleAnim;
    std::string playerWalkAnim;
    std::string playerTalkAnim;
    std::string playerRunAnim;
    std::string playerWalkSound;
    std::string playerRunSound;
    std::string playerPortraitGraphic;
    std::string playerSpeechLabel;
    int32_t playerDisplayLineID = 0;
    int32_t playerTargetNode = 0;
    int32_t playerPrevNode = 0;
    /// The path being followed, as path text (Serializer::CreatePathData).
    std::string playerPathData;
    bool playerIsRunning = false;
    bool playerLockedPath = false;
    bool playerLockedPathReversing = false;
    /// Constant ID of the path object; 0 for none.
    int32_t playerActivePath = 0;
    bool playerPathAffectY = false;
    int32_t lastPlayerTargetNode = 0;
    int32_t lastPlayerPrevNode = 0;
    int32_t lastPlayerActivePath = 0;
    bool playerUpLock = false;
    bool playerDownLock = false;
    bool playerLeftlock = false;
    bool playerRightLock = false;
    int32_t playerRunLock = 0;
    bool playerFreeAimLock = false;
    bool playerIgnoreGravity = false;
    bool playerLockDirection = false;
    std::string playerSpriteDirection;
    bool playerLockScale = false;
    float playerSpriteScale = 0;
    bool playerLockSorting = false;
    int32_t playerSortingOrder = 0;
    std::string playerSortingLayer;
    /// The player's item collection text.
    std::string inventoryData;
    bool inCustomCharState = false;
    bool playerLockHotspotHeadTurning = false;
    bool isHeadTurning = false;
    int32_t headTargetID = 0;
    float headTargetX = 0;
    float headTargetY = 0;
    float headTargetZ = 0;
    /// Constant ID of the active camera; 0 for none.
    int32_t gameCamera = 0;
    int32_t lastNavCamera = 0;
    int32_t lastNavCamera2 = 0;
    float mainCameraLocX = 0;
    float mainCameraLocY = 0;
    float mainCameraLocZ = 0;
    /// Main camera rotation as Euler angles, degrees.
    float mainCameraRotX = 0;
    float mainCameraRotY = 0;
    float mainCameraRotZ = 0;
    bool isSplitScreen = false;
    bool isTopLeftSplit = false;
    bool splitIsVertical = false;
    int32_t splitCameraID = 0;
    float splitAmountMain = 0;
    float splitAmountOther = 0;
    float shakeIntensity = 0;
    float shakeDuration = 0;
    int32_t shakeEffect = 0;
    float overlayRectX = 0;
    float overlayRectY = 0;
    float overlayRectWidth = 0;
    float overlayRectHeight = 0;
    bool followSortingMap = false;
    int32_t customSortingMapID = 0;
    /// The open document; -1 for none.
    int32_t activeDocumentID = -1;
    std::string collectedDocumentData;
    std::string lastOpenDocumentPagesData;
    std::string playerObjectivesData;
    int32_t followTargetID = 0;
    bool followTargetIsPlayer = false;
    float followFrequency = 0;
    float followDistance = 0;
    float followDistanceMax = 0;
    bool followFaceWhenIdle = false;
    bool followRandomDirection = false;
    bool followAcrossScenes = false;
    std::string leftHandIKState;
    std::string rightHandIKState;
    std::string spriteDirectionData;
    /// Remembered components on the player's object and its children.
    std::vector<ScriptData> playerScriptData;
    /// Pending start marker: 0 none, -1 chosen on arrival, else its constant ID.
    int32_t tempPlayerStart = 0;
    TeleportPlayerStartMethod tempTeleportPlayerStartMethod =
        TeleportPlayerStartMethod::SceneDefault;

    void Sync(Archive& archive);
};

}  // namespace Vela
