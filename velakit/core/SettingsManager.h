#pragma once
// The settings manager: the game's authored settings, read across the framework.
//
// It holds the settings that the running parts of the framework read so far; each subsystem adds
// its own as it arrives. The small enumerations below are the settings' own value types.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "velakit/audio/AudioSettings.h"
#include "velakit/core/GameState.h"

namespace Engine {
class ObjectTemplate;
}  // namespace Engine

namespace Vela {

class ActionListAsset;

/// Whether several players may be switched between.
enum class PlayerSwitching : int32_t { Allow = 0, DoNotAllow = 1 };

/// How the framework moves the player. The school game walks with its own controller: `None`.
enum class MovementMethod : int32_t {
    None = 0,
    PointAndClick = 1,
    Direct = 2,
    FirstPerson = 3,
    Drag = 4,
    StraightToCursor = 5,
};

/// How a tap or click becomes an interaction.
enum class InteractionMethod : int32_t {
    ContextSensitive = 0,
    ChooseInteractionThenHotspot = 1,
    ChooseHotspotThenInteraction = 2,
    CustomScript = 3,
};

/// How the interaction of a hotspot is chosen after the hotspot (interaction menus or icons).
enum class SelectInteractions : int32_t {
    ClickingMenu = 0,
    CyclingMenuAndClickingHotspot = 1,
    CyclingCursorAndClickingHotspot = 2,
};

/// What closes open interaction menus.
enum class CancelInteractions : int32_t {
    CursorLeavesMenuOrHotspot = 0,
    CursorLeavesMenu = 1,
    ClickOffMenu = 2,
    ViaScriptOnly = 3,
};

/// How the active hotspot is found.
enum class HotspotDetection : int32_t { MouseOver = 0, PlayerVicinity = 1, CustomScript = 2 };

/// Which of the hotspots near the player is offered, when found by the player's vicinity.
enum class HotspotsInVicinity : int32_t { NearestOnly = 0, CycleMultiple = 1, ShowAll = 2 };

/// When hotspot icons show.
enum class HotspotIconDisplay : int32_t {
    Never = 0,
    Always = 1,
    OnlyWhenHighlighting = 2,
    OnlyWhenFlashing = 3,
    ViaScriptOnly = 4,
};

/// Where hotspot icons are drawn.
enum class ScreenWorld : int32_t { ScreenSpace = 0, WorldSpace = 1 };

/// The input device the game is played with.
enum class InputMethod : int32_t {
    MouseAndKeyboard = 0,
    KeyboardOrController = 1,
    TouchScreen = 2
};

/// Whether an item has one use and one examine interaction, or one per cursor icon.
enum class InventoryInteractions : int32_t { Multiple = 0, Single = 1 };

/// Whether a scene is named by build index or by name.
enum class ChooseSceneBy : int32_t { Number = 0, Name = 1 };

class SettingsManager final : public Engine::Object {
public:
    // Start-up and logging
    /// Build the persistent engine object from the "PersistentEngine" template when there is one.
    bool spawnPersistentEnginePrefab = true;
    ShowDebugLogs showDebugLogs = ShowDebugLogs::Always;
    /// Fetch the engine's main camera once instead of on every call.
    bool cacheCameraMain = false;
    /// Runs once when the first scene starts (and again after a restart).
    Engine::Ref<ActionListAsset> actionListOnStart;
    /// Force the screen black for a few frames when a scene takes over.
    bool blackOutWhenInitialising = true;
    /// Letterboxes the game's view to `wantedAspectRatio` (width over height) on other screens.
    bool forceAspectRatio = false;
    float wantedAspectRatio = 1.5f;
    /// Force the screen black for a few frames when the player skips a cutscene.
    bool blackOutWhenSkipping = false;

    // Players and movement
    PlayerSwitching playerSwitching = PlayerSwitching::DoNotAllow;
    bool shareInventory = false;
    MovementMethod movementMethod = MovementMethod::PointAndClick;
    /// The player spawned when a scene has none of its own (a template with a `Player`).
    Engine::Ref<Engine::ObjectTemplate> defaultPlayer;
    /// With player switching, the templates of players 1, 2 and on (player 0 is defaultPlayer).
    std::vector<Engine::Ref<Engine::ObjectTemplate>> playerTemplates;

    // Interaction and hotspots
    InteractionMethod interactionMethod = InteractionMethod::ContextSensitive;
    bool allowGameplayDuringConversations = false;
    /// With first-person movement, look through the player's eyes during conversations too.
    bool useFPCamDuringConversations = true;
    SelectInteractions selectInteractions = SelectInteractions::ClickingMenu;
    CancelInteractions cancelInteractions = CancelInteractions::CursorLeavesMenu;
    /// Running an interaction steps the cycled interaction (or, choosing the interaction
    /// first, puts the chosen one away).
    bool autoCycleWhenInteract = false;
    /// Held items join the cycle of interaction icons.
    bool cycleInventoryCursors = false;
    HotspotDetection hotspotDetection = HotspotDetection::MouseOver;
    HotspotsInVicinity hotspotsInVicinity = HotspotsInVicinity::NearestOnly;
    bool hideUnhandledHotspots = false;
    bool placeDistantHotspotsOnSeparateLayer = false;
    /// Layer names (see Engine::Layers): where hotspots and lists sit when on, when distant,
    /// and when off; and the layer background images draw on.
    std::string hotspotLayer = "Default";
    std::string distantHotspotLayer = "DistantHotspot";
    std::string deactivatedLayer = "Ignore Raycast";
    std::string backgroundImageLayer = "BackgroundImage";
    HotspotIconDisplay hotspotIconDisplay = HotspotIconDisplay::Never;
    ScreenWorld hotspotDrawing = ScreenWorld::ScreenSpace;
    bool scaleHighlightWithMouseProximity = false;
    /// Length of the ray cast from the camera through the pointer to find hotspots.
    float hotspotRaycastLength = 100;

    /// True when a tap off an open interaction menu closes it.
    bool CanClickOffInteractionMenu() const {
        return cancelInteractions == CancelInteractions::ClickOffMenu;
    }

    // Input
    InputMethod inputMethod = InputMethod::MouseAndKeyboard;
    /// On a touch screen the cursor moves only by dragging a finger, and a quick tap clicks
    /// where the cursor is.
    bool touchDragsCursor = false;
    /// On a touch screen the first tap on a hotspot selects it and a second tap uses it.
    bool doubleTapHotspots = true;
    /// First-person touch play where a second finger can drag as well.
    bool complexFirstPersonDrag = false;
    /// Free aim per pixel of a touch drag of the player.
    float freeAimTouchSpeed = 0.01f;
    /// With an item held, hotspots without an interaction for it cannot be selected.
    bool autoDisableUnhandledHotspots = false;
    /// Deselect the held item after using it where it has no interaction.
    bool inventoryDisableUnhandled = true;
    /// Deselect the held item after using it where it has an interaction.
    bool inventoryDisableDefined = true;
    /// Items can be held in `Give` mode, and inventory buttons answer only to their own mode.
    bool canGiveItems = false;
    /// Selected inventory items are dragged onto their targets.
    bool inventoryDragDrop = false;
    /// Pixels a selected item must be dragged before it counts as dragged.
    float dragDropThreshold = 0;

    // Inventory
    /// Empty slots keep their place instead of closing up.
    bool canReorderItems = false;
    InventoryInteractions inventoryInteractions = InventoryInteractions::Single;
    /// Items can be selected (held) at all.
    bool canSelectItems = true;
    /// A combine with no interaction on the target item also looks on the held item.
    bool reverseInventoryCombinations = false;
    /// Using an item with the icon `selectInvWithIconID` where it has no interaction selects it.
    bool selectInvWithUnhandled = false;
    int32_t selectInvWithIconID = 0;
    /// Using an item with the icon `giveInvWithIconID` where it has no interaction selects it to
    /// give.
    bool giveInvWithUnhandled = false;
    int32_t giveInvWithIconID = 0;
    /// Items can be used while a conversation shows its options.
    bool allowInventoryInteractionsDuringConversations = false;
    /// Dropping an item on itself examines it.
    bool inventoryDropLook = false;

    // Scene changing
    /// Load scenes over several frames; also needed for preloading and progress.
    bool useAsyncLoading = false;
    bool useLoadingScreen = false;
    ChooseSceneBy loadingSceneIs = ChooseSceneBy::Number;
    int32_t loadingScene = 0;
    std::string loadingSceneName;
    /// Real seconds spent in the loading scene before, and again after, the load.
    float loadingDelay = 0;
    /// Hold a loaded scene until the scene changer's ActivateLoadedScene.
    bool manualSceneActivation = false;
    /// Opening the scene that is already active reloads it.
    bool reloadSceneWhenLoading = false;

    // Audio: the run's audio settings are made from these (`AudioSettings::Start`).
    AudioSettings audio;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    /// True when loading screens are on and the active scene is the loading scene (by build
    /// index or by name, as `loadingSceneIs` says).
    bool IsInLoadingScene() const;
    /// The template of the default player, or none. `showError` is kept for callers that want
    /// the absence reported once the player table exists.
    const Engine::ObjectTemplate* GetDefaultPlayer(bool showError = true) const;
    /// The template that spawns the player with this ID, or none.
    const Engine::ObjectTemplate* GetPlayerTemplate(int32_t playerID) const;
};

}  // namespace Vela
