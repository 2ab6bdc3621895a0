#pragma once
// The one camera the game renders through. Every frame it copies the view of the game camera it
// is attached to (or a blend of the old and the new one while a transition runs), then adds the
// shake. It owns the full-screen fade (to and from a texture, black by default), the crossfade
// from a captured picture of the screen to a new view, the overlay picture held across a scene
// change, and the forced overlay frames that hold the screen covered while a scene takes over.

#include <cstdint>
#include <string>

#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "velakit/camera/CameraEnums.h"
#include "velakit/camera/CameraFadeOverlay.h"
#include "velakit/camera/GameCameraData.h"
#include "velakit/camera/ScreenTexture.h"
#include "velakit/camera/SplitScreen.h"
#include "velakit/core/Event.h"
#include "velakit/core/GameState.h"

namespace Engine {
class Camera;
struct Image;
}  // namespace Engine

namespace Vela {

class _Camera;
struct PlayerData;
enum class LoadingGame : int32_t;

class MainCamera final : public Engine::Component {
public:
    // Authored ---------------------------------------------------------------------------------
    /// The default fade texture (a content path); empty fades to black.
    std::string fadeTexture;
    /// Drawing depth of the fade: lower depths draw over higher ones.
    int32_t drawDepth = -1;
    /// Draw the fade texture (off leaves fades to crossfades).
    bool renderFading = true;
    float focalDistance = 10.0f;

    // Run-time state ---------------------------------------------------------------------------
    /// Frames for which a forced overlay is held.
    int32_t overlayFrames = 0;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    /// Scene start-up.
    void OnInitGameEngine(bool hideWhileLoading);
    /// Every frame after the per-frame updates.
    void _LateUpdate();
    /// Drawing pass: the fade, the crossfade or the forced overlay.
    void DrawCameraFade();

    // Game cameras -----------------------------------------------------------------------------
    /// Attaches a game camera, blending to it over `transitionTime` seconds (0 snaps). None is
    /// ignored.
    void SetGameCamera(_Camera* newCamera, float transitionTime = 0.0f,
                       MoveMethod moveMethod = MoveMethod::Linear,
                       const Engine::AnimationCurve* animationCurve = nullptr,
                       bool retainPreviousSpeed = false, bool snapCamera = false);
    /// Ends any transition and takes the attached camera's view at once.
    void SnapToAttached();
    /// Attaches the player's first-person camera, without transition.
    void SetFirstPerson();
    /// The last gameplay camera other than the attached one, or none (with a warning).
    _Camera* GetLastGameplayCamera();
    _Camera* attachedCamera() const;
    /// Kept for the callers that read the attached camera by this name.
    _Camera* GetAttachedCamera() const;
    bool IsInTransition() const { return mainCameraMode == MainCameraMode::NormalTransition; }
    MainCameraMode mainCameraMode = MainCameraMode::NormalSnap;
    /// What was applied this frame.
    const GameCameraData& CurrentFrameCameraData() const { return currentFrameCameraData_; }

    // Fades ------------------------------------------------------------------------------------
    /// Clears the screen over `fadeDuration` seconds. Not forced, it continues from the fade's
    /// present amount; forced, it starts fully covered. An empty curve takes the default.
    void FadeIn(float fadeDuration, bool forceCompleteTransition = true,
                CameraFadePauseBehaviour pauseBehaviour = CameraFadePauseBehaviour::Cancel,
                const Engine::AnimationCurve& fadeCurve = {});
    /// Covers the screen with the fade texture over `fadeDuration` seconds.
    void FadeOut(float fadeDuration, bool forceCompleteTransition = true,
                 CameraFadePauseBehaviour pauseBehaviour = CameraFadePauseBehaviour::Cancel,
                 const Engine::AnimationCurve& fadeCurve = {});
    /// As FadeOut, with `tempTex` as the fade texture for this fade when it is set.
    void FadeOut(float fadeDuration, ScreenTexture tempTex, bool forceCompleteTransition,
                 CameraFadePauseBehaviour pauseBehaviour, const Engine::AnimationCurve& fadeCurve);
    bool isFading() const;
    float GetFadeAlpha() const { return alpha_; }
    FadeType GetFadeType() const { return fadeType_; }
    /// The texture for the next fades, until ReleaseFadeTexture.
    void SetFadeTexture(ScreenTexture texture);
    void ReleaseFadeTexture();
    /// Replaces the default fade texture (a content path; empty: black).
    void SetDefaultFadeTexture(const std::string& contentPath);

    // Crossfade --------------------------------------------------------------------------------
    /// At the end of this frame, captures the screen, attaches `linkedCamera` at once and fades
    /// the captured picture away over `transitionDuration` seconds.
    void Crossfade(float transitionDuration, _Camera* linkedCamera,
                   const Engine::AnimationCurve& fadeCurve = {});
    void StopCrossfade();
    bool IsCrossfading() const { return isCrossfading_; }

    // Overlays ---------------------------------------------------------------------------------
    /// Captures the screen, covers it with the picture at once and hands the picture to the
    /// scene changer, so the next scene's main camera can show it while it takes over.
    void TakeOverlayScreenshot();
    void ForceOverlayForFrames(int32_t numFrames);
    bool IsShowingForcedOverlay() const { return overlayFrames > 0; }
    /// What the drawing pass put over the screen this frame (for tests and tools).
    const CameraFadeOverlay& Overlay() const { return overlay_; }
    /// The texture a fade draws now: the one set for it, else the default.
    const ScreenTexture& ActualFadeTexture() const;

    // Shake ------------------------------------------------------------------------------------
    /// Shakes for `duration` seconds of game time, falling from `shakeIntensity` to 0 (along
    /// `shakeCurve` when it has keys). A negative intensity stops a shake.
    void Shake(float shakeIntensity, float duration, CameraShakeEffect shakeEffect,
               const Engine::AnimationCurve& shakeCurve = {});
    void StopShaking();
    bool IsShaking() const { return shakeIntensity_ > 0.0f; }
    float ShakeIntensity() const { return shakeIntensity_; }

    // Saving -----------------------------------------------------------------------------------
    /// Fills the camera fields of a player record.
    PlayerData SaveData(PlayerData playerData);
    /// Restores them: the attached camera, the last gameplay cameras, a running shake.
    void LoadData(const PlayerData& playerData, bool snapCamera = true);

    // Split screen -----------------------------------------------------------------------------
    /// Attaches `camera1` (none keeps the attached camera) and gives `camera2` its own part of
    /// the screen: see SplitScreen::MakeLayout. False, with a warning, when refused.
    bool SetSplitScreen(_Camera* camera1, _Camera* camera2, CameraSplitOrientation orientation,
                        bool isTopLeft, float splitAmountMain, float splitAmountOther);
    /// The main camera's view fills the screen again.
    void RemoveSplitScreen();
    bool IsSplitScreen() const { return split_.IsOn(); }
    const SplitScreen& Split() const { return split_; }

    // Timeline tracks --------------------------------------------------------------------------
    /// Until ReleaseTimelineOverride, the main camera shows `cam1`'s view blended towards
    /// `cam2`'s by `cam2Weight` (0..1), shaken by `shakeIntensity`, instead of the attached
    /// camera's; a timeline track calls it every frame it plays. No camera releases it.
    void SetTimelineOverride(_Camera* cam1, _Camera* cam2, float cam2Weight,
                             float shakeIntensity = 0.0f);
    void ReleaseTimelineOverride();
    bool IsTimelineOverriding() const { return timelineOverride_; }
    void SetTimelineFadeOverride(ScreenTexture texture, float weight);
    void ReleaseTimelineFadeOverride();

    // Screen -----------------------------------------------------------------------------------
    /// The engine camera this main camera drives: on its own object, else the engine's main
    /// camera; nullptr when there is none.
    Engine::Camera* GetCamera() const;
    /// The ray from the camera through a point of the screen (pixels, origin bottom-left). With
    /// no camera, a ray from the object's position along its forward.
    Engine::Ray ScreenPointToRay(const Engine::Vector2& screenPixels) const;
    /// Screen pixels of a world point (z: its distance along the camera's forward). Without an
    /// engine camera, the screen's centre at z 0.
    Engine::Vector3 WorldToScreenPoint(const Engine::Vector3& world) const;
    /// A screen point (pixels) inside the camera's viewport.
    bool IsPointInCamera(const Engine::Vector2& screenPixels) const;
    /// Works out the playable area (the screen, or letterboxed to the settings' aspect ratio)
    /// and fits the view, or the split views, into it.
    void RecalculateRects();
    /// The playable area in pixels or as fractions of the screen, from the bottom or the top.
    Engine::Rect GetPlayableScreenArea(bool relativeToScreenSize, bool invertY) const;
    /// The part of a menu's rectangle (pixels, origin bottom-left) that lies in the playable area.
    Engine::Rect LimitMenuToAspect(const Engine::Rect& rect) const;
    /// With a letterbox, the nearest point of the playable area (pixels, origin bottom-left);
    /// otherwise the point as it is.
    Engine::Vector2 LimitToAspect(const Engine::Vector2& screenPixels) const;
    /// The bars beside the playable area are the frame's black clear: nothing draws there.
    void DrawBorders() {}

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnEnterGameState(GameState state);
    void OnAfterChangeScene(LoadingGame loadingGame);
    void UpdateLastGameplayCamera();
    Engine::Routine EnterStateNextFrame();

    /// On a change of the safe area or of the settings' aspect ratio since the last frame, the
    /// playable area and the menus are laid out again (the menus not on the first frame).
    void CheckScreenChange();
    static Engine::Vector2 ScreenSize();
    /// The playable area in pixels for the screen and settings of now.
    Engine::Rect PlayableArea(bool* valid = nullptr) const;
    GameCameraData SampleMainCamera() const;
    void UpdateCameraTransition();
    void ApplyCameraData(const GameCameraData& data);
    void ClearTransition();

    void SelectFadeTexture();
    void UpdateCameraFade();
    /// Ends the fade at `finalAlpha`; a crossfade ends with it.
    void EndFade(float finalAlpha);
    void BeginFadeOut(float duration, bool forced, CameraFadePauseBehaviour pauseBehaviour,
                      const Engine::AnimationCurve& curve);
    void BeginFadeIn(float duration, bool forced, CameraFadePauseBehaviour pauseBehaviour,
                     const Engine::AnimationCurve& curve);
    /// Whether the drawing pass covers the screen, and with what.
    void UpdateOverlay(bool paused);

    Engine::Routine StartCrossfade(float duration, Engine::Ref<_Camera> linkedCamera,
                                   Engine::AnimationCurve curve);
    /// Forgets the crossfade's picture; the fade it drew ends with it.
    void EndCrossfadeState();
    bool CaptureScreen(Engine::Image& out) const;

    void UpdateShake();
    /// A random offset in a sphere of half `intensity`.
    static Engine::Vector3 ShakeTranslation(float intensity);
    /// Moves the camera by a shake's offsets, to come off again next frame.
    void ApplyShakeOffset(const Engine::Vector3& position, const Engine::Vector3& rotation);
    void RemoveShakeOffset();

    Engine::Ref<_Camera> attachedCamera_;
    Engine::Ref<_Camera> lastNavCamera_;
    Engine::Ref<_Camera> lastNavCamera2_;
    Engine::Ref<_Camera> previousAttachedCamera_;
    Engine::Ref<_Camera> transitionFromCamera_;

    GameCameraData currentFrameCameraData_;
    bool hasFrameData_ = false;
    GameCameraData oldCameraData_;
    MoveMethod moveMethod_ = MoveMethod::Linear;
    float transitionDuration_ = 0;
    float transitionTimer_ = 0;
    Engine::AnimationCurve timeCurve_;
    bool retainPreviousSpeed_ = false;

    ScreenTexture defaultFadeTexture_;
    ScreenTexture tempFadeTexture_;
    ScreenTexture crossfadeTexture_;
    ScreenTexture timelineFadeTexture_;
    bool timelineFadeOverride_ = false;
    bool timelineOverride_ = false;
    GameCameraData timelineCameraData_;
    float timelineShakeIntensity_ = 0;
    float timelineFadeWeight_ = 0;
    bool isCrossfading_ = false;
    Engine::RoutineHandle crossfadeRoutine_;
    float fadeDuration_ = 0;
    float fadeTimer_ = 0;
    float alpha_ = 0;
    FadeType fadeType_ = FadeType::fadeIn;
    CameraFadePauseBehaviour pauseBehaviour_ = CameraFadePauseBehaviour::Cancel;
    Engine::AnimationCurve fadeCurve_;
    CameraFadeOverlay overlay_;

    double shakeStartTime_ = 0;
    float shakeDuration_ = 0;
    float shakeStartIntensity_ = 0;
    float shakeIntensity_ = 0;
    CameraShakeEffect shakeEffect_ = CameraShakeEffect::Translate;
    Engine::Vector3 shakePosition_;
    Engine::Vector3 shakeRotation_;
    Engine::Vector3 appliedShakePosition_;
    Engine::Vector3 appliedShakeRotation_;
    Engine::AnimationCurve shakeCurve_;

    bool hasScreenState_ = false;
    Engine::Rect lastSafeRect_{};
    float lastAspectRatio_ = 0;
    Engine::Rect playableScreenRectRelative_{0.0f, 0.0f, 1.0f, 1.0f};

    SplitScreen split_;

    EventSubscription enterState_;
    EventSubscription afterChangeScene_;
};

}  // namespace Vela
