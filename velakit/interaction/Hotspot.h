#pragma once
// An object the player can interact with: its use, look and inventory interactions (buttons),
// its name and label, and whether it is on. A hotspot is on while `isOn` is set and its object
// sits on the settings' hotspot (or distant-hotspot) layer; turning it off moves the object to
// the deactivated layer, out of reach of the pointer's ray. It registers itself with the state
// handler while enabled.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "velakit/core/Event.h"
#include "velakit/interaction/Button.h"
#include "velakit/interaction/MatchingInvInteractionData.h"

namespace Vela {

class _Camera;
class DetectHotspots;
class Highlight;
class InteractiveBoundary;
struct InvItem;

/// Where a hotspot's buttons find what they run.
enum class InteractionSource : int32_t { InScene = 0, AssetFile = 1, CustomScript = 2 };

/// Which of the hotspot's interaction lists holds a button.
enum class HotspotInteractionType : int32_t {
    NotFound = 0,
    Use = 1,
    Examine = 2,
    Inventory = 3,
    UnhandledInventory = 4,
    UnhandledUse = 5,
};

/// What a click asks of a hotspot.
enum class InteractionType : int32_t { Use = 0, Examine = 1, Inventory = 2 };

/// What a second tap on the hotspot being approached does.
enum class DoubleClickingHotspot : int32_t {
    MakesPlayerRun = 0,
    TriggersInteractionInstantly = 1,
    DoesNothing = 2,
    IsRequiredToUse = 3,
};

enum class CentrePointOverrides : int32_t {
    FacingAndIconPosition = 0,
    FacingPositionOnly = 1,
    IconPositionOnly = 2,
};

class Hotspot : public Engine::Component {
public:
    // Authored ------------------------------------------------------------------------------
    InteractionSource interactionSource = InteractionSource::InScene;
    /// On only while this camera is the active one.
    Engine::Ref<_Camera> limitToCamera;
    /// Usable only while the player stands inside this volume.
    Engine::Ref<InteractiveBoundary> interactiveBoundary;
    std::string hotspotName;
    int32_t lineID = -1;
    Engine::Ref<Highlight> highlight;
    Engine::Ref<Engine::SceneObject> walkToMarker;
    Engine::Ref<Engine::SceneObject> centrePoint;
    CentrePointOverrides centrePointOverrides = CentrePointOverrides::FacingAndIconPosition;
    bool provideUseInteraction = false;
    /// The single use button of older data; moved into `useButtons` on creation.
    Button useButton;
    std::vector<Button> useButtons;
    /// The first use interaction runs on a single tap whatever the interaction method.
    bool oneClick = false;
    bool provideLookInteraction = false;
    Button lookButton;
    bool provideInvInteraction = false;
    std::vector<Button> invButtons;
    bool provideUnhandledUseInteraction = false;
    bool provideUnhandledInvInteraction = false;
    Button unhandledUseButton;
    Button unhandledInvButton;
    bool canBeLowerCase = false;
    int32_t lastInteractionIndex = 0;
    int32_t displayLineID = -1;
    DoubleClickingHotspot doubleClickingHotspot = DoubleClickingHotspot::MakesPlayerRun;
    bool playerTurnsHead = true;

    // Run-time ------------------------------------------------------------------------------
    bool isOn = true;
    bool tooFarAway = false;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    virtual std::string GetTranslatableString(int32_t /*index*/) { return hotspotName; }
    virtual int32_t GetTranslationID(int32_t /*index*/) { return lineID; }
    /// Moves the object to the hotspot layer and raises the turn event when it was off.
    virtual void TurnOn() { TurnOn(true); }
    virtual void TurnOff() { TurnOff(true); }
    virtual bool IsOn() const;
    /// Where an icon over the hotspot goes: the centre point unless it is for facing only, else
    /// the centre of its collider, else the object's position.
    virtual Engine::Vector3 GetIconPosition(bool inLocalSpace = false) const;
    /// The icon position in screen pixels (origin bottom-left) as the main camera sees it; z is
    /// its distance along the camera's forward, negative behind it. False without a main camera.
    bool GetIconScreenPosition(Engine::Vector3& screenPosition) const;
    /// The point the player turns to face: the centre point unless it is for icons only, else
    /// the object's position.
    virtual Engine::Vector3 GetFacingPosition() const;

    void TurnOn(bool manualSet);
    void TurnOff(bool manualSet);
    /// Switches one button on or off and raises the interaction-state event.
    void SetButtonState(Button& button, bool isEnabled);
    void Select();
    void Deselect();
    void DeselectInstant();

    /// Runs the interaction as a tap would (through the player's interaction).
    void RunUseInteraction(int32_t iconID = -1);
    void RunExamineInteraction();
    /// Uses the player's first instance of the item on the hotspot.
    void RunInventoryInteraction(int32_t invID);
    void RunInventoryInteraction(const InvItem* invItem);
    void RunInventoryInteraction(const InvInstancePtr& invInstance);
    /// Opens the interaction menus for this hotspot.
    void ShowInteractionMenus();
    /// The player's items that this hotspot's enabled inventory buttons answer, for interaction
    /// menus that list items; built once and kept until `rebuild`.
    const MatchingInvInteractionData& GetMatchingInvInteractionData(bool rebuild);

    /// The first use button that is not disabled, or none.
    Button* GetFirstUseButton();
    /// Index of the first enabled use button; 0 when none.
    int32_t FindFirstEnabledInteraction() const;
    Button* GetUseButton(int32_t iconID);
    Button* GetInvButton(int32_t invID);
    HotspotInteractionType GetButtonInteractionType(const Button* button) const;
    bool HasContextUse();
    bool HasContextLook() const;
    bool IsSingleInteraction();
    bool HasInventoryInteraction(const InvItem* invItem) const;
    bool HasEnabledUseInteraction(int32_t iconID) const;
    bool HasEnabledInvInteraction(int32_t itemID) const;

    /// Cycling through the enabled use buttons and then `numInvInteractions` inventory entries:
    /// the next after `i` (past the last: the first enabled use button) and the one before (before
    /// the first: the last).
    int32_t GetNextInteraction(int32_t i, int32_t numInvInteractions) const;
    int32_t GetPreviousInteraction(int32_t i, int32_t numInvInteractions) const;

    /// The hotspot's name: `hotspotName`, else the object's name; lower-case on request when
    /// `canBeLowerCase` is set.
    std::string GetName(int32_t languageNumber, bool lowerCase = false) const;
    void SetName(const std::string& newName, int32_t newLineID);
    /// Changes whenever any hotspot's name or buttons change, so labels know to rebuild.
    static uint32_t LabelVersion() { return labelVersion_; }
    /// The label for the current interaction, such as "Use door".
    std::string GetFullLabel(int32_t languageNumber, int32_t cursorID = -1);

    /// True when the player stands inside the interactive boundary; always without one.
    bool PlayerIsWithinBoundary() const;
    /// With a camera limit, puts the hotspot out of reach unless `camera` is its camera.
    void LimitToActiveCamera(_Camera* camera);
    void PlaceOnHotspotLayer();
    void PlaceOnDistantLayer();

    // The state handler's hotspot walk (highlights and icons are not built yet).
    /// False when the hotspot has no interaction for the chosen cursor and hides itself.
    bool UpdateUnhandledVisibility() { return true; }
    void UpdateIcon() {}
    void DrawHotspotIcon(bool /*inWorldSpace*/) {}
    void UpdateProximity(DetectHotspots* /*detector*/) {}
    void SetProximity(bool /*isInGameplay*/) {}

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Upgrade();
    /// True when a camera limit keeps the hotspot out of reach now.
    bool IsHiddenByCamera() const;

    EventSubscription cameraSwitch_;
    MatchingInvInteractionData matchingInvInteractionData_;

    static inline uint32_t labelVersion_ = 1;
};

}  // namespace Vela
