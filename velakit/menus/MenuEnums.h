#pragma once
// The value types of menus and their elements, with their fixed numeric values.

#include <cstdint>

#include "velakit/core/FadeType.h"

namespace Vela {

/// Who draws a menu.
enum class MenuSource : int32_t { Velakit = 0, UiPrefab = 1, UiInScene = 2 };

/// How a UI menu fades.
enum class UITransition : int32_t { None = 0, CanvasGroupFade = 1, CustomAnimation = 2 };

/// Where a UI menu sits.
enum class UIPositionType : int32_t {
    Manual = 0,
    FollowCursor = 1,
    AppearAtCursorAndFreeze = 2,
    OnHotspot = 3,
    AboveSpeakingCharacter = 4,
    AbovePlayer = 5,
};

/// Where a framework-drawn menu sits.
enum class Vela_PositionType : int32_t {
    Centred = 0,
    Aligned = 1,
    Manual = 2,
    FollowCursor = 3,
    AppearAtCursorAndFreeze = 4,
    OnHotspot = 5,
    AboveSpeakingCharacter = 6,
    AbovePlayer = 7,
};

/// When a menu turns itself on and off.
enum class AppearType : int32_t {
    Manual = 0,
    MouseOver = 1,
    DuringConversation = 2,
    OnInputKey = 3,
    OnInteraction = 4,
    OnHotspot = 5,
    WhenSpeechPlays = 6,
    DuringGameplay = 7,
    OnContainer = 8,
    WhileLoading = 9,
    DuringCutscene = 10,
    WhileInventorySelected = 11,
    ExceptWhenPaused = 12,
    DuringGameplayAndConversations = 13,
    OnViewDocument = 14,
};

enum class SpeechMenuType : int32_t {
    All = 0,
    CharactersOnly = 1,
    NarrationOnly = 2,
    SpecificCharactersOnly = 3,
    AllExceptSpecificCharacters = 4,
};
enum class SpeechMenuLimit : int32_t { All = 0, BlockingOnly = 1, BackgroundOnly = 2 };
enum class SpeechProximityLimit : int32_t {
    NoLimit = 0,
    LimitByDistanceToPlayer = 1,
    LimitByDistanceToCamera = 2,
};

enum class Vela_SizeType : int32_t { Automatic = 0, Manual = 1, AbsolutePixels = 2 };
enum class MenuOrientation : int32_t { Horizontal = 0, Vertical = 1 };
/// The transition of a framework-drawn menu.
enum class MenuTransition : int32_t { Fade = 0, Pan = 1, FadeAndPan = 2, Zoom = 3, None = 4 };
enum class PanDirection : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };
/// The shape of every transition over its duration.
enum class PanMovement : int32_t { Linear = 0, Smooth = 1, CustomCurve = 2 };
/// An anchor on a rectangle.
enum class TextAnchor : int32_t {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// Elements ---------------------------------------------------------------------------------

/// Where an element sits in a framework-drawn menu.
enum class Vela_PositionType2 : int32_t { Aligned = 0, AbsolutePixels = 1, RelativeToMenuSize = 2 };
enum class ElementOrientation : int32_t { Horizontal = 0, Vertical = 1, Grid = 2 };
/// Which UI pointer event counts as the click of a UI control.
enum class UIPointerState : int32_t { PointerClick = 0, PointerDown = 1, PointerEnter = 2 };
/// How a single UI control is hidden.
enum class UISelectableHideStyle : int32_t { DisableObject = 0, DisableInteractability = 1 };
/// How an empty slot is hidden.
enum class UIHideStyle : int32_t { DisableObject = 0, ClearContent = 1 };
/// Where a slot's picture goes.
enum class LinkUIGraphic : int32_t { ImageComponent = 0, ButtonTargetGraphic = 1 };

}  // namespace Vela
