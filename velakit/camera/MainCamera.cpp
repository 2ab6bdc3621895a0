/*
 * Drives the player's view. Each _LateUpdate samples the attached game camera, or a mix of two
 * views during a transition, writes it to the transform and lens, adds shake and sets the
 * full-screen overlay. SetGameCamera picks the source, while the timeline overrides replace the
 * applied view or fade without ending the state beneath. A fade is a timer that UpdateCameraFade
 * turns into alpha_ and UpdateOverlay shows; a crossfade is a fade-in over a captured picture.
 * Within a frame the old shake offset must come off before a new view or offset goes on.
 */
#include "velakit/camera/MainCamera.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/content/FieldVisitor.h"
#include "engine/core/NumberText.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/services/Screen.h"
#include "engine/time/Time.h"
#include "velakit/camera/FirstPersonCamera.h"
#include "velakit/camera/MoveMethod.h"
#include "velakit/camera/PlayableScreen.h"
#include "velakit/camera/_Camera.h"
#include "velakit/characters/Player.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/core/StateHandler.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/menus/PlayerMenus.h"
#include "velakit/save/ConstantID.h"
#include "velakit/save/PlayerData.h"
#include "velakit/save/SaveSystem.h"
#include "velakit/save/Serializer.h"
#include "velakit/scenes/SceneChanger.h"

namespace Vela {
namespace {

// A fade-out eases in and out; a fade-in is a straight line.
Engine::AnimationCurve DefaultFadeOutCurve() {
    return Engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

Engine::AnimationCurve DefaultFadeInCurve() {
    return Engine::AnimationCurve({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}});
}

// Times come from content, parameters and saves: one that is not a finite positive number takes
// no time, so nothing waits on it for ever.
float Seconds(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

// UpdateCameraFade scales its progress by the last key's time. With that time at 0 the whole fade
// would read a single point of the curve, so such a curve is passed over for straight progress.
bool IsUsableCurve(const Engine::AnimationCurve& curve) {
    return !curve.keys.empty() && curve.LastKey().time > 0.0f;
}

bool GamePaused() {
    const StateHandler* handler = KickStarter::stateHandler();
    return handler != nullptr && handler->IsPaused();
}

int32_t ConstantIDOf(const _Camera* camera) {
    return camera != nullptr ? Serializer::GetConstantID(&camera->Owner(), false) : 0;
}

}  // namespace

void MainCamera::VisitFields(Engine::FieldVisitor& v) {
    Engine::Component::VisitFields(v);
    v.Field("fadeTexture", fadeTexture);
    v.Field("drawDepth", drawDepth);
    v.Field("renderFading", renderFading);
    v.Field("focalDistance", focalDistance);
}

void MainCamera::OnEnable() {
    // Both handlers capture this, so their handles are kept in members and reset in OnDisable.
    enterState_ = EventManager::OnEnterGameState.Add([this](GameState s) { OnEnterGameState(s); });
    afterChangeScene_ =
        EventManager::OnAfterChangeScene.Add([this](LoadingGame l) { OnAfterChangeScene(l); });
}

void MainCamera::OnDisable() {
    enterState_.Reset();
    afterChangeScene_.Reset();
}

void MainCamera::OnDestroy() {
    overlay_.Hide();
    split_.End(GetCamera(), playableScreenRectRelative_);
}

// ---- Start-up ----

void MainCamera::OnInitGameEngine(bool /*hideWhileLoading*/) {
    if (Owner().tag != "MainCamera") {
        VelaDebug::LogWarning(
            "The Vela MainCamera does not have the 'MainCamera' tag.  It may not be recognised as "
            "the same MainCamera by custom scripts or third-party assets.",
            &Owner());
    }
    RecalculateRects();
    SelectFadeTexture();
    const SettingsManager* settings = KickStarter::settingsManager();
    const bool usesLoadingScreen = settings != nullptr && settings->useLoadingScreen;
    // A transition picture from the scene changer becomes the temporary fade texture, which takes
    // precedence over the default one. With a loading screen in use the picture is not collected
    // here.
    if (SceneChanger* changer = KickStarter::sceneChanger();
        changer != nullptr && !usesLoadingScreen) {
        if (std::shared_ptr<const Engine::Image> picture =
                changer->GetAndResetTransitionTexture()) {
            tempFadeTexture_ = ScreenTexture::FromPicture(std::move(picture));
        }
    }
}

void MainCamera::OnAfterChangeScene(LoadingGame /*loadingGame*/) {
    // The first scene of a run takes over from nothing: only a change has a jump to hide.
    const SceneChanger* changer = KickStarter::sceneChanger();
    const SettingsManager* settings = KickStarter::settingsManager();
    if (settings != nullptr && settings->blackOutWhenInitialising && changer != nullptr &&
        changer->PreviousSceneIndex() >= 0) {
        ForceOverlayForFrames(4);
    }
}

// ---- The frame ----

void MainCamera::_LateUpdate() {
    const SettingsManager* settings = KickStarter::settingsManager();
    // In the loading scene the whole frame is skipped, so transitions, fades and the overlay count
    // stand still until it is left.
    if (settings != nullptr && settings->IsInLoadingScene()) {
        return;
    }
    // Counted down before UpdateCameraFade and UpdateOverlay run, so both work from the same count
    // within a frame.
    if (overlayFrames > 0) {
        --overlayFrames;
    }
    CheckScreenChange();
    split_.Check(GetCamera(), playableScreenRectRelative_);
    UpdateCameraFade();
    RemoveShakeOffset();
    if (attachedCamera_) {
        // Snap mode samples the game camera anew each frame, so that camera's own movement carries
        // straight through; a transition goes through the timed mix instead.
        if (mainCameraMode == MainCameraMode::NormalSnap) {
            currentFrameCameraData_ = GameCameraData::FromGameCamera(*attachedCamera_.Get());
            hasFrameData_ = true;
        } else {
            UpdateCameraTransition();
        }
    }
    const bool paused = GamePaused();
    // The override changes only what is applied. The sampling and transition timer above have
    // already advanced, so with a camera attached, releasing the override returns to an up-to-date
    // view. An ordinary shake is not applied meanwhile; the timeline has its own intensity.
    if (timelineOverride_) {
        ApplyCameraData(timelineCameraData_);
        if (timelineShakeIntensity_ > 0.0f && !paused) {
            ApplyShakeOffset(ShakeTranslation(timelineShakeIntensity_), {});
        }
    } else {
        if (hasFrameData_) {
            ApplyCameraData(currentFrameCameraData_);
        }
        // RemoveShakeOffset has already run, so a paused game rests at the unshaken view instead
        // of freezing at a random offset.
        if (!paused) {
            UpdateShake();
        }
    }
    // The UI draws the overlay before the drawing pass runs: set it now, so this frame shows
    // this frame's fade.
    UpdateOverlay(paused);
}

void MainCamera::CheckScreenChange() {
    const Engine::Rect safeArea = Engine::Screen::SafeArea();
    const SettingsManager* settings = KickStarter::settingsManager();
    // A ratio of 0 stands for no forced aspect, so turning the setting on or off registers as a
    // change just as a new ratio does.
    const float aspectRatio =
        settings != nullptr && settings->forceAspectRatio ? settings->wantedAspectRatio : 0.0f;
    // NaN never equals itself, yet two of them are the same (refused) setting.
    const bool sameAspect = aspectRatio == lastAspectRatio_ ||
                            (std::isnan(aspectRatio) && std::isnan(lastAspectRatio_));
    // The first call has nothing to compare with: it works out the rectangle but does not count as
    // a change, so the menus are left alone.
    const bool changed = hasScreenState_ && (safeArea != lastSafeRect_ || !sameAspect);
    if (!hasScreenState_ || changed) {
        RecalculateRects();
    }
    if (changed) {
        // Menus are laid out against the safe area: a rotated device or a resized window
        // would leave them where the old screen had them.
        if (PlayerMenus* menus = KickStarter::playerMenus()) {
            menus->RecalculateAll();
        }
    }
    hasScreenState_ = true;
    lastSafeRect_ = safeArea;
    lastAspectRatio_ = aspectRatio;
}

void MainCamera::RecalculateRects() {
    bool valid = true;
    const Engine::Rect area = PlayableArea(&valid);
    if (!valid) {
        VelaDebug::LogWarning(
            "The settings' wanted aspect ratio must be above 0; the whole "
            "screen is used.");
    }
    // The rectangle is stored even when there is no lens to place, because the split screen calls
    // and later frames read it from here.
    playableScreenRectRelative_ = PlayableScreen::Relative(area, ScreenSize());
    if (Engine::Camera* lens = GetCamera()) {
        split_.Place(*lens, playableScreenRectRelative_);
    }
}

Engine::Vector2 MainCamera::ScreenSize() {
    return {static_cast<float>(Engine::Screen::Width()),
            static_cast<float>(Engine::Screen::Height())};
}

Engine::Rect MainCamera::PlayableArea(bool* valid) const {
    const SettingsManager* settings = KickStarter::settingsManager();
    return settings != nullptr ? PlayableScreen::Area(ScreenSize(), settings->forceAspectRatio,
                                                      settings->wantedAspectRatio, valid)
                               : PlayableScreen::Area(ScreenSize(), false, 0.0f, valid);
}

Engine::Rect MainCamera::GetPlayableScreenArea(bool relativeToScreenSize, bool invertY) const {
    const Engine::Rect pixels = PlayableArea();
    const Engine::Rect rect =
        relativeToScreenSize ? PlayableScreen::Relative(pixels, ScreenSize()) : pixels;
    // Flipping needs the full height in the rectangle's own units: 1 for a relative rectangle, the
    // screen height for one in pixels.
    return invertY ? PlayableScreen::Inverted(rect, relativeToScreenSize ? 1.0f : ScreenSize().y)
                   : rect;
}

Engine::Rect MainCamera::LimitMenuToAspect(const Engine::Rect& rect) const {
    return PlayableScreen::Limit(rect, PlayableArea());
}

Engine::Vector2 MainCamera::LimitToAspect(const Engine::Vector2& screenPixels) const {
    // Without bars a pointer may still leave the screen, and the input says when it has.
    const SettingsManager* settings = KickStarter::settingsManager();
    if (settings == nullptr || !settings->forceAspectRatio) {
        return screenPixels;
    }
    const Engine::Rect area = PlayableArea();
    return {std::clamp(screenPixels.x, area.xMin(), area.xMax()),
            std::clamp(screenPixels.y, area.yMin(), area.yMax())};
}

GameCameraData MainCamera::SampleMainCamera() const {
    return GameCameraData::FromMainCamera(Owner().transform, GetCamera(), focalDistance);
}

void MainCamera::UpdateCameraTransition() {
    if (transitionTimer_ > 0.0f) {
        transitionTimer_ -= Engine::Time::DeltaTime();
    }
    // Finishing has to return before the division below, because ClearTransition sets
    // transitionDuration_ to 0.
    if (transitionTimer_ <= 0.0f) {
        ClearTransition();
        currentFrameCameraData_ = GameCameraData::FromGameCamera(*attachedCamera_.Get());
        hasFrameData_ = true;
        return;
    }
    // With the previous speed retained, the starting view is sampled again each frame, so the old
    // camera's movement goes on beneath the blend. If that camera can no longer be reached, the
    // view last stored stands in for it.
    if (retainPreviousSpeed_) {
        if (const _Camera* previous = previousAttachedCamera_.Get()) {
            oldCameraData_ = GameCameraData::FromGameCamera(*previous);
        }
    }
    const GameCameraData target = GameCameraData::FromGameCamera(*attachedCamera_.Get());
    // The timer runs down, so progress is its complement: with 0.5 of 2 seconds left the mix is at
    // 1 - 0.25 = 0.75 before the move method shapes it.
    const float weight =
        Interpolate(1.0f - transitionTimer_ / transitionDuration_, moveMethod_, &timeCurve_);
    // A curved transition turns along the straight blend, so it eases in and out of the turn.
    const RotationBlend blend = moveMethod_ == MoveMethod::Curved ? RotationBlend::NormalisedLinear
                                                                  : RotationBlend::Spherical;
    currentFrameCameraData_ = oldCameraData_.CreateMix(target, weight, blend);
    hasFrameData_ = true;
}

void MainCamera::ApplyCameraData(const GameCameraData& data) {
    Engine::Transform& transform = Owner().transform;
    transform.SetPosition(data.position);
    transform.SetRotation(data.rotation);
    // Written back to the component's own field, since SampleMainCamera reads it from there when
    // no sampled view exists.
    focalDistance = data.focalDistance;
    if (Engine::Camera* camera = GetCamera()) {
        camera->orthographic = data.isOrthographic;
        camera->fieldOfView = data.fieldOfView;
        camera->orthographicSize = data.orthographicSize;
        // Every other record draws straight ahead: a shift left by a 2D camera ends with it.
        camera->lensShift =
            data.is2D && !data.isOrthographic ? data.perspectiveOffset : Engine::Vector2{};
    }
}

void MainCamera::ClearTransition() {
    mainCameraMode = MainCameraMode::NormalSnap;
    transitionDuration_ = 0;
    transitionTimer_ = 0;
    transitionFromCamera_ = nullptr;
}

// ---- Game cameras ----

_Camera* MainCamera::attachedCamera() const {
    return attachedCamera_.Get();
}

_Camera* MainCamera::GetAttachedCamera() const {
    return attachedCamera();
}

void MainCamera::SetGameCamera(_Camera* newCamera, float transitionTime, MoveMethod moveMethod,
                               const Engine::AnimationCurve* animationCurve,
                               bool retainPreviousSpeed, bool snapCamera) {
    if (newCamera == nullptr) {
        return;
    }
    transitionTime = Seconds(transitionTime);
    _Camera* previous = attachedCamera_.Get();
    // Listeners are told before attachedCamera_ changes, so during this call attachedCamera()
    // still returns the previous camera.
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnSwitchCamera(previous, newCamera, transitionTime);
    }
    previousAttachedCamera_ = previous;
    // A switch in the middle of a transition sets out from the mixed view of the last sample, not
    // from either camera's place, so the new blend starts where the old one had got to. Before
    // anything has been sampled, the main camera's own transform and lens are the start.
    oldCameraData_ = hasFrameData_ ? currentFrameCameraData_ : SampleMainCamera();
    // A switch made while a transition runs keeps the setting that transition began with; the
    // argument counts only when starting from a snapped view.
    if (mainCameraMode == MainCameraMode::NormalSnap) {
        retainPreviousSpeed_ = retainPreviousSpeed;
    }
    // Filled in just for a timed move between two different cameras. A snap, or a repeat of the
    // attached camera, leaves it empty.
    transitionFromCamera_ = transitionTime > 0.0f && previous != newCamera ? previous : nullptr;
    attachedCamera_ = newCamera;

    // Outside gameplay the camera is not recorded at once. The routine looks at the state one
    // frame later, and OnEnterGameState records the camera only if that state counts as gameplay.
    const StateHandler* handler = KickStarter::stateHandler();
    if (handler == nullptr || handler->IsInGameplay()) {
        UpdateLastGameplayCamera();
    } else {
        StartRoutine(EnterStateNextFrame(), "EnterStateNextFrame");
    }
    // GameCameraData has no clip planes, so they are copied here and change at the start of a
    // transition instead of blending.
    if (Engine::Camera* own = GetCamera()) {
        if (const Engine::Camera* lens = newCamera->GetEngineCamera()) {
            own->nearClip = lens->nearClip;
            own->farClip = lens->farClip;
        }
    }

    if (transitionTime > 0.0f) {
        moveMethod_ = moveMethod;
        mainCameraMode = MainCameraMode::NormalTransition;
        // A timed move ends any crossfade. The snapping path below must not do so, because
        // StartCrossfade itself comes through it with a time of 0 and would stop its own routine.
        StopCrossfade();
        timeCurve_ = moveMethod == MoveMethod::CustomCurve && animationCurve != nullptr
                         ? *animationCurve
                         : Engine::AnimationCurve{};
        transitionDuration_ = transitionTimer_ = transitionTime;
        return;
    }
    // The camera moves first, so that SnapToAttached samples it after the move.
    if (snapCamera) {
        newCamera->MoveCameraInstant();
    }
    SnapToAttached();
}

// Applies the sampled view right away instead of waiting for _LateUpdate, so code that runs later
// in the same frame already reads the new position and lens.
void MainCamera::SnapToAttached() {
    ClearTransition();
    if (const _Camera* camera = attachedCamera_.Get()) {
        currentFrameCameraData_ = GameCameraData::FromGameCamera(*camera);
        hasFrameData_ = true;
        ApplyCameraData(currentFrameCameraData_);
    }
}

void MainCamera::SetFirstPerson() {
    const Player* player = KickStarter::player();
    if (player == nullptr) {
        return;
    }
    // Without a first-person camera below the player, nothing is attached and the present camera
    // stays.
    if (FirstPersonCamera* camera = player->Owner().GetComponentInChildren<FirstPersonCamera>()) {
        SetGameCamera(camera);
    }
}

Engine::Routine MainCamera::EnterStateNextFrame() {
    co_await Engine::NextFrame();
    if (const StateHandler* handler = KickStarter::stateHandler()) {
        OnEnterGameState(handler->gameState());
    }
}

void MainCamera::OnEnterGameState(GameState state) {
    const SettingsManager* settings = KickStarter::settingsManager();
    // A conversation counts as gameplay only when the settings allow play to go on during it.
    // Otherwise its cameras stay out of the remembered pair.
    const bool conversationPlays = state == GameState::DialogOptions && settings != nullptr &&
                                   settings->allowGameplayDuringConversations;
    if (state == GameState::Normal || conversationPlays) {
        UpdateLastGameplayCamera();
    }
    // The recording above comes first, so the camera used up to now is remembered before the
    // first-person one replaces it.
    if (settings != nullptr && settings->movementMethod == MovementMethod::FirstPerson) {
        if (state == GameState::Normal ||
            (state == GameState::DialogOptions && settings->useFPCamDuringConversations)) {
            SetFirstPerson();
        }
    }
}

void MainCamera::UpdateLastGameplayCamera() {
    _Camera* attached = attachedCamera_.Get();
    // Keeps the two latest different cameras, newest first: recording A, B and B again leaves B
    // and A. Without the check for a repeat, the third call would put B in both places and lose A.
    if (attached != nullptr && attached != lastNavCamera_.Get()) {
        lastNavCamera2_ = lastNavCamera_;
        lastNavCamera_ = attached;
    }
}

_Camera* MainCamera::GetLastGameplayCamera() {
    _Camera* last = lastNavCamera_.Get();
    // The attached camera is not its own predecessor. After A and then B, the answer is A while B
    // is attached; if an unrecorded camera C takes over, it is B. The result can be null, so
    // callers have to check it.
    if (last != nullptr && last == attachedCamera_.Get()) {
        last = lastNavCamera2_.Get();
    }
    if (last == nullptr) {
        VelaDebug::LogWarning("Could not get the last gameplay camera - was it previously set?");
    }
    return last;
}

// ---- Fades ----

const ScreenTexture& MainCamera::ActualFadeTexture() const {
    // The temporary texture is not tied to one fade: it wins until it is released, which
    // BeginFadeIn does when it has nothing to run.
    return tempFadeTexture_.IsSet() ? tempFadeTexture_ : defaultFadeTexture_;
}

void MainCamera::SelectFadeTexture() {
    if (!defaultFadeTexture_.IsSet()) {
        SetDefaultFadeTexture(fadeTexture);
    }
}

void MainCamera::SetDefaultFadeTexture(const std::string& contentPath) {
    fadeTexture = contentPath;
    // A white tint leaves a picture's colours as they are, while without a path the overlay is
    // plain black.
    defaultFadeTexture_ = ScreenTexture::FromFile(
        contentPath, contentPath.empty() ? Engine::Color::Black() : Engine::Color::White());
}

void MainCamera::SetFadeTexture(ScreenTexture texture) {
    // An unset texture is ignored rather than taken as a request to clear, so FadeOut can be
    // handed one and keep the present picture.
    if (texture.IsSet()) {
        tempFadeTexture_ = std::move(texture);
    }
}

void MainCamera::ReleaseFadeTexture() {
    tempFadeTexture_.Reset();
}

void MainCamera::FadeOut(float fadeDuration, bool forceCompleteTransition,
                         CameraFadePauseBehaviour pauseBehaviour,
                         const Engine::AnimationCurve& fadeCurve) {
    // StopCrossfade belongs here and not in BeginFadeOut, because StartCrossfade calls
    // BeginFadeOut from inside the very routine that StopCrossfade would stop.
    StopCrossfade();
    BeginFadeOut(fadeDuration, forceCompleteTransition, pauseBehaviour, fadeCurve);
}

void MainCamera::FadeOut(float fadeDuration, ScreenTexture tempTex, bool forceCompleteTransition,
                         CameraFadePauseBehaviour pauseBehaviour,
                         const Engine::AnimationCurve& fadeCurve) {
    SetFadeTexture(std::move(tempTex));
    FadeOut(fadeDuration, forceCompleteTransition, pauseBehaviour, fadeCurve);
}

void MainCamera::FadeIn(float fadeDuration, bool forceCompleteTransition,
                        CameraFadePauseBehaviour pauseBehaviour,
                        const Engine::AnimationCurve& fadeCurve) {
    StopCrossfade();
    BeginFadeIn(fadeDuration, forceCompleteTransition, pauseBehaviour, fadeCurve);
}

void MainCamera::BeginFadeOut(float duration, bool forced, CameraFadePauseBehaviour pauseBehaviour,
                              const Engine::AnimationCurve& curve) {
    duration = Seconds(duration);
    SelectFadeTexture();
    // UpdateOverlay takes an alpha of 0 to mean that nothing is drawn, so a fade-out starts just
    // above it.
    if (alpha_ <= 0.0f) {
        alpha_ = 0.01f;
    }
    if (forced) {
        if (duration <= 0.0f) {
            alpha_ = 1.0f;
            fadeDuration_ = fadeTimer_ = 0.0f;
        } else {
            alpha_ = 0.01f;
            fadeDuration_ = fadeTimer_ = duration;
        }
    } else if (duration <= 0.0f || alpha_ >= 1.0f) {
        // With no time to spend, or the screen already covered, the fade is complete at once. The
        // timer of 0 makes UpdateCameraFade leave alpha_ at 1.
        alpha_ = 1.0f;
        fadeDuration_ = fadeTimer_ = 0.0f;
    } else {
        alpha_ = Engine::Mathf::Clamp01(alpha_);
        fadeDuration_ = duration;
        // An unforced fade carries on from the present alpha and takes only the remaining share of
        // the time. From 0.4 over 2 seconds, 1.2 seconds are left, which UpdateCameraFade reads as
        // progress 1 - 1.2 / 2 = 0.4.
        fadeTimer_ = (1.0f - alpha_) * duration;
    }
    fadeType_ = FadeType::fadeOut;
    pauseBehaviour_ = pauseBehaviour;
    // A custom curve is used only by a forced fade, which runs its full length. An unforced fade,
    // or an empty curve, gets the default shape.
    fadeCurve_ = forced && !curve.keys.empty() ? curve : DefaultFadeOutCurve();
}

void MainCamera::BeginFadeIn(float duration, bool forced, CameraFadePauseBehaviour pauseBehaviour,
                             const Engine::AnimationCurve& curve) {
    duration = Seconds(duration);
    SelectFadeTexture();
    pauseBehaviour_ = pauseBehaviour;
    if (forced && duration > 0.0f) {
        alpha_ = 1.0f;
        fadeType_ = FadeType::fadeIn;
        fadeDuration_ = fadeTimer_ = duration;
        fadeCurve_ = !curve.keys.empty() ? curve : DefaultFadeInCurve();
    } else if (!forced && duration > 0.0f && alpha_ > 0.0f) {
        fadeDuration_ = duration;
        // The mirror of the unforced fade-out: an alpha of 0.25 over 2 seconds needs only 0.5
        // seconds to clear.
        fadeTimer_ = alpha_ * duration;
        fadeType_ = FadeType::fadeIn;
        fadeCurve_ = DefaultFadeInCurve();
    } else {
        // Either no time was given or the screen is already clear. The fade ends at alpha 0 here,
        // and the temporary picture goes with it.
        fadeType_ = FadeType::fadeIn;
        EndFade(0.0f);
        ReleaseFadeTexture();
    }
}

void MainCamera::EndFade(float finalAlpha) {
    fadeDuration_ = fadeTimer_ = 0.0f;
    alpha_ = finalAlpha;
    // The picture of a crossfade belongs to its fade: once that is over, however it ended, the
    // next fade must show the scene as it is now.
    EndCrossfadeState();
}

void MainCamera::UpdateCameraFade() {
    // The fade waits while the forced overlay covers the screen, so none of its time is spent
    // unseen.
    if (fadeTimer_ <= 0.0f || IsShowingForcedOverlay()) {
        return;
    }
    // Continue counts unscaled time, so such a fade goes on while game time is slowed or stopped.
    // The other behaviours follow game time.
    fadeTimer_ -= pauseBehaviour_ == CameraFadePauseBehaviour::Continue
                      ? Engine::Time::UnscaledDeltaTime()
                      : Engine::Time::DeltaTime();
    if (fadeTimer_ <= 0.0f) {
        // The end value is set outright: a custom curve that finishes at 0.9 still leaves a
        // fade-out at full cover.
        EndFade(fadeType_ == FadeType::fadeOut ? 1.0f : 0.0f);
        return;
    }
    const float p = 1.0f - fadeTimer_ / fadeDuration_;
    // Progress is stretched to the curve's length: halfway through the fade, a curve whose last
    // key is at 4 is read at 2. Curves describe progress in both directions, so a fade-in then
    // turns 0.3 into an alpha of 0.7.
    float amount =
        IsUsableCurve(fadeCurve_) ? fadeCurve_.Evaluate(p * fadeCurve_.LastKey().time) : p;
    if (fadeType_ == FadeType::fadeIn) {
        amount = 1.0f - amount;
    }
    alpha_ = Engine::Mathf::Clamp01(amount);
}

bool MainCamera::isFading() const {
    // A running timer is not enough. A curve may reach its end value early, and from then on the
    // fade no longer counts as running although time is left.
    return fadeTimer_ > 0.0f && ((fadeType_ == FadeType::fadeIn && alpha_ > 0.0f) ||
                                 (fadeType_ == FadeType::fadeOut && alpha_ < 1.0f));
}

void MainCamera::DrawCameraFade() {
    UpdateOverlay(GamePaused());
}

// The first case that applies wins: the timeline's fade, the forced cover, then the crossfade
// picture or fade texture at alpha_. Each way out shows or hides the overlay, so nothing from an
// earlier frame is left standing. It may run more than once in a frame.
void MainCamera::UpdateOverlay(bool paused) {
    SelectFadeTexture();
    if (timelineFadeOverride_) {
        overlay_.Show(Owner(), timelineFadeTexture_.Id(), timelineFadeTexture_.Tint(),
                      timelineFadeWeight_, drawDepth);
        return;
    }
    const ScreenTexture& fade = ActualFadeTexture();
    if (IsShowingForcedOverlay()) {
        if (renderFading) {
            overlay_.Show(Owner(), fade.Id(), fade.Tint(), 1.0f, drawDepth);
        } else {
            overlay_.Hide();
        }
        return;
    }
    if (alpha_ > 0.0f && paused) {
        if (pauseBehaviour_ == CameraFadePauseBehaviour::Hide) {
            overlay_.Hide();
            return;
        }
        // A forced fade-in of no duration sets alpha_ to 0, so the test below hides the overlay.
        // It also ends a crossfade, because FadeIn goes through StopCrossfade.
        if (pauseBehaviour_ == CameraFadePauseBehaviour::Cancel) {
            FadeIn(0.0f, true, CameraFadePauseBehaviour::Cancel);
        }
    }
    if (alpha_ <= 0.0f) {
        overlay_.Hide();
        return;
    }
    // Tested before renderFading, so a crossfade is drawn even when plain fades are switched off.
    if (isCrossfading_) {
        if (!crossfadeTexture_.IsSet()) {
            VelaDebug::LogWarning(
                "Cannot crossfade as the crossfade texture was not succesfully generated.");
            overlay_.Hide();
            return;
        }
        overlay_.Show(Owner(), crossfadeTexture_.Id(), crossfadeTexture_.Tint(), alpha_, drawDepth);
    } else if (renderFading) {
        if (!fade.IsSet()) {
            VelaDebug::LogWarning("Cannot fade camera as no fade texture has been assigned.");
            overlay_.Hide();
            return;
        }
        overlay_.Show(Owner(), fade.Id(), fade.Tint(), alpha_, drawDepth);
    } else {
        overlay_.Hide();
    }
}

void MainCamera::SetTimelineOverride(_Camera* cam1, _Camera* cam2, float cam2Weight,
                                     float shakeIntensity) {
    // A lone second camera moves into first place and is shown in full, whatever weight came with
    // it. Two nulls release the override.
    if (cam1 == nullptr) {
        std::swap(cam1, cam2);
        cam2Weight = 0.0f;
    }
    if (cam1 == nullptr) {
        ReleaseTimelineOverride();
        return;
    }
    GameCameraData data = GameCameraData::FromGameCamera(*cam1);
    // NaN would come through std::clamp unchanged and spread into the whole mix, so a weight that
    // is not finite counts as 0 and shows the first camera alone.
    const float weight = std::isfinite(cam2Weight) ? std::clamp(cam2Weight, 0.0f, 1.0f) : 0.0f;
    if (cam2 != nullptr && weight > 0.0f) {
        data =
            data.CreateMix(GameCameraData::FromGameCamera(*cam2), weight, RotationBlend::Spherical);
    }
    // This is a copy taken at the time of the call. To follow moving cameras, the override has to
    // be set again each frame.
    timelineCameraData_ = data;
    timelineShakeIntensity_ =
        std::isfinite(shakeIntensity) && shakeIntensity > 0.0f ? shakeIntensity : 0.0f;
    timelineOverride_ = true;
}

void MainCamera::ReleaseTimelineOverride() {
    timelineOverride_ = false;
    timelineShakeIntensity_ = 0.0f;
}

void MainCamera::SetTimelineFadeOverride(ScreenTexture texture, float weight) {
    timelineFadeTexture_ = std::move(texture);
    timelineFadeWeight_ = weight;
    timelineFadeOverride_ = true;
}

void MainCamera::ReleaseTimelineFadeOverride() {
    // alpha_ and its timer were not touched by the override, so the next UpdateOverlay shows the
    // ordinary fade as it then stands.
    timelineFadeOverride_ = false;
    timelineFadeTexture_.Reset();
}

// ---- Crossfade and overlay ----

bool MainCamera::CaptureScreen(Engine::Image& out) const {
    // The save system holds the one hook to the renderer's last finished frame.
    const SaveSystem* save = KickStarter::saveSystem();
    // An image left empty counts as a failed capture even if the hook reports success.
    return save != nullptr && save->screenCapture && save->screenCapture(out) && !out.Empty();
}

void MainCamera::Crossfade(float transitionDuration, _Camera* linkedCamera,
                           const Engine::AnimationCurve& fadeCurve) {
    // Ends an earlier crossfade first, so that crossfadeRoutine_ refers to the only one that can
    // still run.
    StopCrossfade();
    crossfadeRoutine_ = StartRoutine(
        StartCrossfade(transitionDuration, Engine::Ref<_Camera>(linkedCamera), fadeCurve),
        "StartCrossfade");
}

// The curve and the camera reference are taken by value because the routine outlives the call that
// starts it; a reference to the caller's curve could dangle after the first wait.
Engine::Routine MainCamera::StartCrossfade(float duration, Engine::Ref<_Camera> linkedCamera,
                                           Engine::AnimationCurve curve) {
    co_await Engine::EndOfFrame();
    auto picture = std::make_shared<Engine::Image>();
    ScreenTexture captured;
    // The capture must come before SetGameCamera below, since the picture has to show the old
    // view.
    if (CaptureScreen(*picture)) {
        captured = ScreenTexture::FromPicture(std::move(picture));
    }
    // SetGameCamera returns at once for a null camera, so the transition is cleared separately. A
    // crossfade without a linked camera thus still ends a running move.
    ClearTransition();
    SetGameCamera(linkedCamera.Get(), 0.0f, MoveMethod::Linear, nullptr, false, true);
    EndCrossfadeState();
    BeginFadeOut(0.0f, true, CameraFadePauseBehaviour::Cancel, {});
    BeginFadeIn(duration, true, CameraFadePauseBehaviour::Cancel, curve);
    if (!captured.IsSet()) {
        // Said once, not on every frame of a fade that has nothing to show.
        VelaDebug::LogWarning(
            "Cannot crossfade as the crossfade texture was not succesfully generated.");
        // The camera has already switched, so without a picture the crossfade turns into a plain
        // cut.
        EndFade(0.0f);
    } else if (fadeTimer_ > 0.0f) {
        // A crossfade of no duration has already ended: its picture is never shown.
        isCrossfading_ = true;
        crossfadeTexture_ = std::move(captured);
    }
    // Cleared before UpdateOverlay, which can reach StopCrossfade when a paused game cancels the
    // fade. That call must not stop the routine still running here.
    crossfadeRoutine_ = {};
    // The new view's first frame is drawn before the next drawing pass: cover it already.
    UpdateOverlay(GamePaused());
}

void MainCamera::StopCrossfade() {
    if (crossfadeRoutine_ != Engine::RoutineHandle{}) {
        StopRoutine(crossfadeRoutine_);
        crossfadeRoutine_ = {};
    }
    // A half-finished crossfade leaves alpha_ partway. With its picture gone, UpdateOverlay would
    // show the plain fade texture at that strength, so alpha_ is cleared too. An ordinary fade is
    // left as it is.
    if (isCrossfading_) {
        alpha_ = 0.0f;
        fadeDuration_ = fadeTimer_ = 0.0f;
    }
    EndCrossfadeState();
}

void MainCamera::EndCrossfadeState() {
    isCrossfading_ = false;
    crossfadeTexture_.Reset();
}

void MainCamera::TakeOverlayScreenshot() {
    auto picture = std::make_shared<Engine::Image>();
    if (CaptureScreen(*picture)) {
        ScreenTexture overlay = ScreenTexture::FromPicture(picture);
        if (SceneChanger* changer = KickStarter::sceneChanger()) {
            // The overlay was built from the shared pointer first, so moving it away here is the
            // last use of it in this method.
            changer->SetTransitionTexture(std::move(picture));
        }
        SetFadeTexture(std::move(overlay));
    }
    // This runs even when the capture failed: the screen is then covered by whichever fade texture
    // is current.
    FadeOut(0.0f, true, CameraFadePauseBehaviour::Cancel);
    UpdateOverlay(GamePaused());
}

void MainCamera::ForceOverlayForFrames(int32_t numFrames) {
    // Sets the count instead of adding to it, so a later, smaller request shortens the cover.
    // Negative numbers become 0.
    overlayFrames = std::max(numFrames, 0);
}

// ---- Shake ----

void MainCamera::Shake(float shakeIntensity, float duration, CameraShakeEffect shakeEffect,
                       const Engine::AnimationCurve& shakeCurve) {
    // The negated test also catches NaN, for which a plain comparison with 0 is false either way.
    // An intensity of exactly 0 passes and is still announced to listeners.
    if (!(shakeIntensity >= 0.0f) || !std::isfinite(shakeIntensity)) {
        StopShaking();
        return;
    }
    duration = Seconds(duration);
    shakeCurve_ = shakeCurve;
    // UpdateShake writes only the parts its effect uses. Without this reset, a Translate shake
    // after a rotating one would go on adding the old rotation.
    shakePosition_ = {};
    shakeRotation_ = {};
    shakeEffect_ = shakeEffect;
    shakeDuration_ = duration;
    shakeStartTime_ = Engine::Time::GameTime();
    shakeIntensity_ = shakeStartIntensity_ = shakeIntensity;
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnShakeCamera(shakeIntensity, duration);
    }
}

void MainCamera::StopShaking() {
    shakeIntensity_ = 0;
    // The offset already on the transform is not undone here. It is held in the applied fields,
    // and RemoveShakeOffset takes it off in the next frame.
    shakePosition_ = {};
    shakeRotation_ = {};
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnShakeCamera(0, 0);
    }
}

void MainCamera::UpdateShake() {
    if (shakeIntensity_ <= 0.0f) {
        return;
    }
    Engine::Random& random = Engine::DefaultRandom();
    if (shakeEffect_ != CameraShakeEffect::Rotate) {
        shakePosition_ = ShakeTranslation(shakeIntensity_);
    }
    if (shakeEffect_ != CameraShakeEffect::Translate) {
        // Each angle stays within a fifth of the intensity: at intensity 2, between -0.4 and 0.4.
        shakeRotation_ = Engine::Vector3{random.Range(-shakeIntensity_, shakeIntensity_),
                                         random.Range(-shakeIntensity_, shakeIntensity_),
                                         random.Range(-shakeIntensity_, shakeIntensity_)} *
                         0.2f;
    }
    const float t = Interpolate(shakeStartTime_, shakeDuration_, MoveMethod::Linear, nullptr);
    // The last frame still applies the offset chosen above. The zero intensity makes the next call
    // return early.
    if (t >= 1.0f) {
        shakeIntensity_ = 0.0f;
    } else {
        const float fall = !shakeCurve_.keys.empty() ? shakeCurve_.Evaluate(t) : 1.0f - t;
        // An intensity of 0 means stopped, so the floor keeps a curve that dips to 0 partway from
        // ending the shake early. Without a curve the fall is linear: a start of 2 is down to 1.5
        // a quarter of the way through.
        shakeIntensity_ = std::max(shakeStartIntensity_ * fall, 0.001f);
    }
    ApplyShakeOffset(shakePosition_, shakeRotation_);
}

Engine::Vector3 MainCamera::ShakeTranslation(float intensity) {
    Engine::Random& random = Engine::DefaultRandom();
    // The cube root spreads the points evenly through the volume of the ball; the plain random
    // value would crowd them towards the centre. Halved below, an intensity of 1 moves the camera
    // by at most 0.5.
    const Engine::Vector3 inSphere = random.OnUnitSphere() * std::cbrt(random.Value());
    return inSphere * (intensity * 0.5f);
}

void MainCamera::ApplyShakeOffset(const Engine::Vector3& position,
                                  const Engine::Vector3& rotation) {
    Engine::Transform& transform = Owner().transform;
    transform.SetPosition(transform.Position() + position);
    transform.SetLocalEulerAngles(transform.LocalEulerAngles() + rotation);
    // Only one offset is remembered, so RemoveShakeOffset has to run before each new one, or the
    // earlier offset would stay in the transform.
    appliedShakePosition_ = position;
    appliedShakeRotation_ = rotation;
}

void MainCamera::RemoveShakeOffset() {
    // Without a game camera nothing rewrites the transform each frame, so last frame's offset
    // comes off before this frame's goes on.
    if (appliedShakePosition_ == Engine::Vector3{} && appliedShakeRotation_ == Engine::Vector3{}) {
        return;
    }
    Engine::Transform& transform = Owner().transform;
    // Subtracting from the present transform, rather than restoring a stored one, keeps movement
    // that other code has made since the offset went on.
    transform.SetPosition(transform.Position() - appliedShakePosition_);
    transform.SetLocalEulerAngles(transform.LocalEulerAngles() - appliedShakeRotation_);
    appliedShakePosition_ = {};
    appliedShakeRotation_ = {};
}

// ---- Saving ----

PlayerData MainCamera::SaveData(PlayerData playerData) {
    playerData.lastNavCamera = ConstantIDOf(lastNavCamera_.Get());
    playerData.lastNavCamera2 = ConstantIDOf(lastNavCamera2_.Get());
    if (IsShaking()) {
        // The intensity is the present one, already partly died down, and the duration is the full
        // one. LoadData starts a new shake from this pair.
        playerData.shakeIntensity = shakeIntensity_;
        playerData.shakeDuration = shakeDuration_;
        playerData.shakeEffect = static_cast<int32_t>(shakeEffect_);
    } else {
        playerData.shakeIntensity = 0;
        playerData.shakeDuration = 0;
        playerData.shakeEffect = 0;
        StopShaking();
    }
    const _Camera* attached = attachedCamera_.Get();
    // The game camera's own transform is preferred, because the main camera's may hold a shake
    // offset or a view halfway through a transition.
    const Engine::Transform& transform =
        attached != nullptr ? attached->Owner().transform : Owner().transform;
    const Engine::Vector3 position = transform.Position();
    const Engine::Vector3 angles = transform.EulerAngles();
    playerData.gameCamera = ConstantIDOf(attached);
    playerData.mainCameraLocX = position.x;
    playerData.mainCameraLocY = position.y;
    playerData.mainCameraLocZ = position.z;
    playerData.mainCameraRotX = angles.x;
    playerData.mainCameraRotY = angles.y;
    playerData.mainCameraRotZ = angles.z;
    if (attached != nullptr) {
        const Engine::Scene* scene = attached->Owner().GetScene();
        const Engine::Scene* active = Engine::SceneWorld::Get().ActiveScene();
        // This only warns; the camera's ID has been stored either way. A camera in a persistent
        // scene is accepted without being in the active one.
        if (scene != active && (scene == nullptr || !scene->IsPersistent())) {
            VelaDebug::LogWarning("Cannot save the active camera '" + attached->Owner().name +
                                  "' as it is not in the active scene.");
        }
    }
    playerData.isSplitScreen = split_.IsOn();
    // The details are written only while a split is on, and LoadData reads them only behind
    // isSplitScreen.
    if (split_.IsOn()) {
        playerData.isTopLeftSplit = split_.IsTopLeft();
        playerData.splitIsVertical = split_.Orientation() == CameraSplitOrientation::Vertical;
        playerData.splitCameraID = ConstantIDOf(split_.Other());
        playerData.splitAmountMain = split_.AmountMain();
        playerData.splitAmountOther = split_.AmountOther();
    }
    return playerData;
}

void MainCamera::LoadData(const PlayerData& playerData, bool snapCamera) {
    // The split and the shake are ended first, since a save that holds neither would otherwise
    // leave the present ones running.
    RemoveSplitScreen();
    StopShaking();
    if (playerData.shakeIntensity > 0.0f) {
        // The stored effect number is clamped to the range of the enum before the cast, so one
        // beyond the last effect becomes TranslateAndRotate.
        Shake(playerData.shakeIntensity, playerData.shakeDuration,
              static_cast<CameraShakeEffect>(
                  std::clamp(playerData.shakeEffect, 0,
                             static_cast<int32_t>(CameraShakeEffect::TranslateAndRotate))));
    }
    const SettingsManager* settings = KickStarter::settingsManager();
    if (settings != nullptr && settings->movementMethod == MovementMethod::FirstPerson) {
        SetFirstPerson();
    } else if (_Camera* camera = ConstantID::GetComponent<_Camera>(playerData.gameCamera)) {
        SetGameCamera(camera, 0.0f, MoveMethod::Linear, nullptr, false, snapCamera);
    }
    // Restored after the switch above, because SetGameCamera may itself shift the remembered pair
    // and would overwrite the saved one.
    lastNavCamera_ = ConstantID::GetComponent<_Camera>(playerData.lastNavCamera);
    lastNavCamera2_ = ConstantID::GetComponent<_Camera>(playerData.lastNavCamera2);
    if (!attachedCamera_) {
        Engine::Transform& transform = Owner().transform;
        transform.SetPosition(
            {playerData.mainCameraLocX, playerData.mainCameraLocY, playerData.mainCameraLocZ});
        transform.SetEulerAngles(
            {playerData.mainCameraRotX, playerData.mainCameraRotY, playerData.mainCameraRotZ});
        // Otherwise _LateUpdate would apply the view sampled before loading and undo the transform
        // just restored.
        hasFrameData_ = false;
    } else {
        // This is reached even if the saved camera was not found but another is still attached.
        // That one is then sampled at once, and any transition it was in ends.
        SnapToAttached();
    }
    if (playerData.isSplitScreen) {
        _Camera* other = ConstantID::GetComponent<_Camera>(playerData.splitCameraID);
        if (other == nullptr) {
            VelaDebug::LogWarning("Cannot restore the split screen: no camera has constant ID " +
                                  Engine::NumberText::FormatInt(playerData.splitCameraID) + ".");
        } else {
            // The null first camera keeps the one restored above as the main half, so the split
            // has to come after it.
            SetSplitScreen(nullptr, other,
                           playerData.splitIsVertical ? CameraSplitOrientation::Vertical
                                                      : CameraSplitOrientation::Horizontal,
                           playerData.isTopLeftSplit, playerData.splitAmountMain,
                           playerData.splitAmountOther);
        }
    }
}

// ---- Split screen ----

bool MainCamera::SetSplitScreen(_Camera* camera1, _Camera* camera2,
                                CameraSplitOrientation orientation, bool isTopLeft,
                                float splitAmountMain, float splitAmountOther) {
    Engine::Camera* lens = GetCamera();
    if (camera2 == nullptr || lens == nullptr) {
        VelaDebug::LogWarning(camera2 == nullptr
                                  ? "Cannot split the screen: no second camera was given."
                                  : "Cannot split the screen: the main camera has no Camera "
                                    "component.",
                              &Owner());
        return false;
    }
    SplitScreen::Layout layout;
    // A trial run whose layout is thrown away. It comes before SetGameCamera so that refused
    // amounts leave the attached camera unchanged; Start is given the same amounts afterwards.
    if (!SplitScreen::MakeLayout(orientation, isTopLeft, splitAmountMain, splitAmountOther,
                                 layout)) {
        return false;
    }
    if (camera1 != nullptr) {
        SetGameCamera(camera1, 0.0f, MoveMethod::Linear, nullptr, false, true);
    }
    return split_.Start(*lens, *camera2, orientation, isTopLeft, splitAmountMain, splitAmountOther,
                        playableScreenRectRelative_);
}

void MainCamera::RemoveSplitScreen() {
    split_.End(GetCamera(), playableScreenRectRelative_);
}

// ---- Screen ----

Engine::Camera* MainCamera::GetCamera() const {
    if (Engine::Camera* own = GetComponent<Engine::Camera>()) {
        return own;
    }
    // The fallback may belong to another object, or be null when there is no camera at all, so
    // callers have to allow for null.
    return Engine::Camera::Main();
}

Engine::Ray MainCamera::ScreenPointToRay(const Engine::Vector2& screenPixels) const {
    if (const Engine::Camera* camera = GetCamera()) {
        return camera->ScreenPointToRay(screenPixels);
    }
    // Without a lens the screen point has no meaning, so the ray runs straight ahead from this
    // object's position.
    const Engine::Transform& t = GetTransform();
    return {t.Position(), t.Forward()};
}

Engine::Vector3 MainCamera::WorldToScreenPoint(const Engine::Vector3& world) const {
    if (const Engine::Camera* camera = GetCamera()) {
        return camera->WorldToScreenPoint(world);
    }
    // Without a lens each world point maps to the centre of the screen at depth 0.
    return {Engine::Screen::Width() * 0.5f, Engine::Screen::Height() * 0.5f, 0.0f};
}

bool MainCamera::IsPointInCamera(const Engine::Vector2& screenPixels) const {
    const Engine::Camera* camera = GetCamera();
    const Engine::Rect rect = camera != nullptr
                                  ? camera->PixelRect()
                                  : Engine::Rect{0, 0, static_cast<float>(Engine::Screen::Width()),
                                                 static_cast<float>(Engine::Screen::Height())};
    // All four edges count as inside. Without a camera the test is against the whole screen.
    return screenPixels.x >= rect.xMin() && screenPixels.x <= rect.xMax() &&
           screenPixels.y >= rect.yMin() && screenPixels.y <= rect.yMax();
}

}  // namespace Vela
