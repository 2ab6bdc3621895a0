/*
 * Holds the shared behaviour that menu element kinds build on: tying an element to its menu,
 * routing UI button events into clicks, scrolling, and finding UI objects by constant ID. A button
 * event runs the listener from ConnectUiClick, passes through ProcessClickUi and, where there is a
 * PlayerMenus, its CheckClick; otherwise it goes straight to ProcessClick. The parent menu and the
 * listener records live together in `links_`, which LinkUi and the destructor empty of connections
 * through DisconnectUi. State is changed before events are raised, so listeners see the new
 * values. Managers are fetched from KickStarter at each use and may be absent.
 */
#include "velakit/menus/MenuElement.h"

#include "engine/content/Assets.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/NumberText.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/input/PlayerInput.h"
#include "velakit/menus/Menu.h"
#include "velakit/menus/PlayerMenus.h"
#include "velakit/save/ConstantID.h"

namespace Vela {

namespace {

// Searches depth first, testing an object before its children, so with duplicate IDs the first in
// that order wins.
Engine::SceneObject* FindWithID(Engine::Transform& transform, int32_t id, int32_t depth) {
    // Canvases are authored content: a runaway depth is bad data, not a reason to overflow.
    if (depth > 64) {
        // Gives up on this branch only; the callers go on with the remaining siblings. The
        // starting object is depth 0, so objects up to 64 levels below it are still tested.
        return nullptr;
    }
    Engine::SceneObject& object = transform.Owner();
    if (const ConstantID* constant = object.GetComponent<ConstantID>();
        constant != nullptr && constant->constantID == id) {
        return &object;
    }
    for (Engine::Transform* child : transform.Children()) {
        if (Engine::SceneObject* found = FindWithID(*child, id, depth + 1)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

MenuElement::MenuElement() = default;

MenuElement::~MenuElement() {
    DisconnectUi();
}

// The run-time members `relativeRect`, `relativePosition` and `numSlots` are not visited, but
// `offset` is, although scrolling changes it.
void MenuElement::VisitFields(Engine::FieldVisitor& v) {
    Engine::Object::VisitFields(v);
    v.Field("ID", ID);
    v.Field("title", title);
    v.Field("slotSize", slotSize);
    v.Field("sizeType", sizeType);
    v.Field("positionType", positionType);
    v.Field("slotSpacing", slotSpacing);
    v.Field("lineID", lineID);
    v.Field("alternativeInputButton", alternativeInputButton);
    v.Field("font", font);
    v.Field("fontScaleFactor", fontScaleFactor);
    v.Field("fontColor", fontColor);
    v.Field("fontHighlightColor", fontHighlightColor);
    v.Field("isVisible", isVisible);
    v.Field("isClickable", isClickable);
    v.Field("orientation", orientation);
    v.Field("gridWidth", gridWidth);
    v.Field("backgroundTexture", backgroundTexture);
    v.Field("singleSlotBackgrounds", singleSlotBackgrounds);
    v.Field("highlightTexture", highlightTexture);
    v.Field("hoverSound", hoverSound);
    v.Field("clickSound", clickSound);
    v.Field("changeCursor", changeCursor);
    v.Field("cursorID", cursorID);
    v.Field("linkedUiID", linkedUiID);
    v.Field("offset", offset);
    v.Field("dragOffset", dragOffset);
    v.Field("maxAutoWidthFactor", maxAutoWidthFactor);
}

// Formats only when `ID` differs from the number last formatted. The reference is to the cached
// member, so a call made after `ID` changes alters the text that earlier callers still refer to.
const std::string& MenuElement::IDString() const {
    // The flag is needed because `idStringOf_` starts at 0, which is also the default `ID`:
    // without it a new element would return an empty string instead of "0".
    if (!idStringKnown_ || idStringOf_ != ID) {
        idString_ = Engine::NumberText::FormatInt(ID);
        idStringOf_ = ID;
        idStringKnown_ = true;
    }
    return idString_;
}

Menu* MenuElement::ParentMenu() const {
    return links_.parentMenu.Get();
}

void MenuElement::SetVisible(bool visible) {
    if (isVisible == visible) {
        return;
    }
    isVisible = visible;
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnMenuElementChangeVisibility(this);
    }
}

std::unique_ptr<MenuElement> MenuElement::DuplicateSelf(bool /*fromEditor*/,
                                                        bool /*ignoreUI*/) const {
    return Engine::CloneAsset(*this);
}

void MenuElement::Initialise(Menu& menu) {
    links_.parentMenu = &menu;
}

// An overriding kind has to call this before ConnectUiClick, since the disconnect drops every
// connection the element holds.
void MenuElement::LinkUi(Menu& menu, Engine::Canvas* /*canvas*/, bool /*addEventListeners*/) {
    // Without this, linking twice to the same button would leave two listeners, and one press
    // would click twice.
    DisconnectUi();
    links_.parentMenu = &menu;
}

void MenuElement::ProcessClickUi(Menu& menu, int32_t slot, MouseState mouseState) {
    if (PlayerInput* input = KickStarter::playerInput()) {
        input->ResetClick();
    }
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->CheckClick(menu, *this, slot, mouseState, true);
    } else {
        // With no PlayerMenus there are no click rules to apply, so the click is handled directly.
        ProcessClick(menu, slot, mouseState);
    }
}

bool MenuElement::ProcessClick(Menu& menu, int32_t slot, MouseState mouseState) {
    PlaySound(clickSound);
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnMenuElementClick(&menu, this, slot, static_cast<int32_t>(mouseState));
    }
    return true;
}

Engine::SceneObject* MenuElement::GetObjectToSelect(int32_t /*slot*/) const {
    return nullptr;
}

Engine::RectTransform* MenuElement::GetRectTransform(int32_t /*slot*/) const {
    return nullptr;
}

void MenuElement::RecalculateSize(MenuSource /*source*/) {
    numSlots = 1;
}

void MenuElement::OnMenuTurnOn(Menu& menu) {
    links_.parentMenu = &menu;
}

// Callers pass a positive `amount`; the direction comes from `shiftType` alone, and any value
// other than ShiftPrevious scrolls forward.
void MenuElement::ShiftOffset(Vela_ShiftInventory shiftType, int32_t maxSlots, int32_t arraySize,
                              int32_t amount) {
    int32_t newOffset = offset;
    if (shiftType == Vela_ShiftInventory::ShiftPrevious) {
        if (offset <= 0) {
            return;
        }
        // Stops at the first item: offset 2 with amount 3 gives 0, not -1.
        newOffset = std::max(0, offset - amount);
    } else {
        newOffset = offset + amount;
        if (newOffset + maxSlots >= arraySize) {
            // Keeps the last page full: with offset 4, amount 3, 5 slots and 10 items, 7 + 5
            // passes 10, so the offset becomes 5. With 3 items in 5 slots the difference is -2,
            // and the max turns it into 0.
            newOffset = std::max(0, arraySize - maxSlots);
        }
    }
    // At either end the clamped value can equal the old one; then no event is raised and the menu
    // is not rebuilt.
    if (newOffset == offset) {
        return;
    }
    offset = newOffset;
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnMenuElementShift(this, shiftType);
    }
    if (Menu* menu = ParentMenu()) {
        menu->ResetVisibleElements();
    }
}

void MenuElement::PlaySound(const std::string& sound) {
    // The scene's default sound player arrives with the audio work; until then a click is
    // silent rather than an error.
    (void)sound;
}

Engine::SceneObject* MenuElement::FindUiObject(Engine::Canvas* canvas, int32_t constantId) {
    // Zero means "no control", so it is refused here; otherwise it would match an object whose
    // ConstantID holds 0.
    if (canvas == nullptr || constantId == 0) {
        return nullptr;
    }
    return FindWithID(canvas->GetTransform(), constantId, 0);
}

void MenuElement::ConnectUiClick(Engine::Button& button, Menu& menu, UIPointerState pointerState,
                                 int32_t slot, bool liveState) {
    // The listener holds Refs rather than raw pointers, and resolves them at each event so that it
    // does nothing once the menu or element is gone.
    Engine::Ref<Menu> menuRef(&menu);
    Engine::Ref<MenuElement> self(this);
    auto click = [menuRef, self, slot, liveState] {
        Menu* m = menuRef.Get();
        MenuElement* e = self.Get();
        if (m == nullptr || e == nullptr) {
            return;
        }
        // The state is chosen when the event fires, not when the button is connected. A live
        // connection still falls back to SingleClick if there is no PlayerInput.
        MouseState state = MouseState::SingleClick;
        if (liveState) {
            if (const PlayerInput* input = KickStarter::playerInput()) {
                state = input->mouseState;
            }
        }
        e->ProcessClickUi(*m, slot, state);
    };
    // The pointer state is stored beside the token because a token is removed from the same signal
    // that issued it.
    UiConnection connection{Engine::Ref<Engine::Button>(&button), pointerState, 0};
    switch (pointerState) {
        case UIPointerState::PointerClick:
            connection.token = button.onClick.AddListener(click);
            break;
        case UIPointerState::PointerDown:
            connection.token = button.onPointerDown.AddListener(click);
            break;
        case UIPointerState::PointerEnter:
            connection.token = button.onPointerEnter.AddListener(click);
            break;
    }
    links_.connections.push_back(connection);
}

// Can be called repeatedly: the list is empty after the first call, so later ones do nothing.
void MenuElement::DisconnectUi() {
    for (const UiConnection& c : links_.connections) {
        Engine::Button* button = c.button.Get();
        // The button may have been destroyed before the element, and its signals with it, so there
        // is nothing to remove.
        if (button == nullptr) {
            continue;
        }
        switch (c.pointerState) {
            case UIPointerState::PointerClick:
                button->onClick.RemoveListener(c.token);
                break;
            case UIPointerState::PointerDown:
                button->onPointerDown.RemoveListener(c.token);
                break;
            case UIPointerState::PointerEnter:
                button->onPointerEnter.RemoveListener(c.token);
                break;
        }
    }
    links_.connections.clear();
}

}  // namespace Vela
