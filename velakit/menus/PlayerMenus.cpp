/*
 * Runs the game's menus: copies of the menu asset's definitions in `menus_`, and menus registered
 * by code in `customMenus_`. Each UpdateAllMenus() call walks both lists, moving each menu,
 * applying the rule of its appear type and refreshing its elements, while the menu, element and
 * slot under the pointer are gathered in working fields and published at the end. `walking_` is
 * above zero during a walk, and custom menus removed then are destroyed only in EndWalk().
 * Crossfades take two steps, with the target waiting in `crossFadeTo_` until the old menu has
 * faded.
 */
#include "velakit/menus/PlayerMenus.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/content/Assets.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/NumberText.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/ActionListManager.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/core/StateHandler.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/input/PlayerInput.h"
#include "velakit/interaction/Hotspot.h"
#include "velakit/interaction/PlayerInteraction.h"
#include "velakit/inventory/Container.h"
#include "velakit/inventory/RuntimeInventory.h"
#include "velakit/menus/MenuManager.h"
#include "velakit/menus/elements/MenuInventoryBox.h"
#include "velakit/save/MainData.h"
#include "velakit/scenes/SceneChanger.h"

namespace Vela {

namespace {

// Without a state handler the game counts as in normal play, so gameplay menus still appear.
GameState CurrentState() {
    const StateHandler* handler = KickStarter::stateHandler();
    return handler != nullptr ? handler->gameState() : GameState::Normal;
}

bool IsPausedState(GameState state) {
    return state == GameState::Paused;
}

// Asks what is holding gameplay up rather than which state the game is in. The appear rules use it
// to decide whether a menu should really close when the state is no longer Normal.
bool GameplayBlocked() {
    const ActionListManager* lists = KickStarter::actionListManager();
    const StateHandler* handler = KickStarter::stateHandler();
    return (lists != nullptr && lists->IsGameplayBlocked()) ||
           (handler != nullptr && handler->EnforceCutsceneMode());
}

bool SceneLoading() {
    const SceneChanger* changer = KickStarter::sceneChanger();
    return changer != nullptr && changer->IsLoading();
}

bool IsTouchScreen() {
    const SettingsManager* settings = KickStarter::settingsManager();
    return settings != nullptr && settings->inputMethod == InputMethod::TouchScreen;
}

}  // namespace

PlayerMenus::PlayerMenus() = default;
PlayerMenus::~PlayerMenus() = default;

void PlayerMenus::VisitFields(Engine::FieldVisitor& v) {
    Engine::Component::VisitFields(v);
}

// The callbacks capture `this`, so the stored handles must be reset in OnDisable() before this
// object goes away.
void PlayerMenus::OnEnable() {
    initialiseScene_ = EventManager::OnInitialiseScene.Add([this] { OnInitialiseScene(); });
    enterState_ = EventManager::OnEnterGameState.Add([this](GameState s) { OnEnterGameState(s); });
    exitState_ = EventManager::OnExitGameState.Add([this](GameState s) { OnExitGameState(s); });
}

void PlayerMenus::OnDisable() {
    initialiseScene_.Reset();
    enterState_.Reset();
    exitState_.Reset();
}

// Set-up ------------------------------------------------------------------------------------------

void PlayerMenus::OnInitPersistentEngine() {
    RebuildMenus(KickStarter::menuManager());
}

// Replaces the asset menus and leaves custom menus alone. The crossfade references are dropped
// first because they may point at menus about to be destroyed. A null manager leaves the list
// empty and `pauseTexture` unchanged.
void PlayerMenus::RebuildMenus(const MenuManager* menuManager) {
    crossFadeTo_.Reset();
    crossFadeFrom_.Reset();
    menus_.clear();  // each copy destroys the canvas it instantiated
    if (menuManager != nullptr) {
        menus_.reserve(menuManager->menus.size());
        for (const auto& definition : menuManager->menus) {
            if (definition == nullptr) {
                continue;
            }
            // The copy is what gets turned on, locked and moved, so the definition in the asset
            // stays as authored.
            std::unique_ptr<Menu> copy = Engine::CloneAsset(*definition);
            if (copy != nullptr) {
                menus_.push_back(std::move(copy));
            }
        }
        pauseTexture = menuManager->pauseTexture;
    }
    // Menus placed in the scene are loaded at once. A MouseOver prefab is too, because its appear
    // rule tests the pointer against the menu's area while the menu is still off.
    for (const auto& menu : menus_) {
        if (menu->menuSource == MenuSource::UiInScene) {
            menu->LoadUI(false);
        } else if (menu->menuSource == MenuSource::UiPrefab &&
                   menu->appearType == AppearType::MouseOver) {
            menu->LoadUI(true);
        }
    }
    // A separate loop, so all the loading above is finished before the first menu is laid out and
    // initialised. Listeners of the event that follows find the complete list.
    for (const auto& menu : menus_) {
        menu->Recalculate();
        menu->Initalise();
    }
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnGenerateMenus();
    }
}

void PlayerMenus::RecalculateAll() {
    for (const auto& menu : menus_) {
        menu->Recalculate();
    }
    for (const auto& menu : customMenus_) {
        menu->Recalculate();
    }
}

void PlayerMenus::ShowEnabledOnStartMenus() {
    for (const auto& menu : menus_) {
        menu->EnableOnStart();
    }
}

void PlayerMenus::OnInitialiseScene() {
    // Walking by index stays valid if a call here registers another custom menu, which could
    // reallocate the vector under a range-based loop. A menu added that way is reached too, since
    // the size is read anew each time.
    for (size_t i = 0; i < menus_.size(); ++i) {
        menus_[i]->AfterSceneChange();
    }
    for (size_t i = 0; i < customMenus_.size(); ++i) {
        customMenus_[i]->AfterSceneChange();
    }
}

void PlayerMenus::OnEnterGameState(GameState state) {
    if (state != GameState::Cutscene) {
        return;
    }
    // UI-drawn menus cannot be operated during a cutscene. OnExitGameState() undoes this, so the
    // two must select the same menus.
    for (const auto& menu : menus_) {
        if (menu->IsUi()) {
            menu->MakeUINonInteractive();
        }
    }
}

void PlayerMenus::OnExitGameState(GameState state) {
    if (state != GameState::Cutscene) {
        return;
    }
    for (const auto& menu : menus_) {
        if (menu->IsUi()) {
            menu->MakeUIInteractive();
        }
    }
}

// Per frame ------------------------------------------------------------------------------------

void PlayerMenus::CheckForInput() {
    const PlayerInput* input = KickStarter::playerInput();
    if (input == nullptr || input->GetMouseState() == MouseState::Normal) {
        return;
    }
    // UI menus take their clicks from the UI's own click events (see CheckClick); what is left
    // here is the held pointer on a clickable menu, which elements may follow.
    Engine::Vector2 pointer{};
    if (!PointerPosition(pointer)) {
        return;
    }
    // Goes from the last menu to the first, so where menus overlap, the later one in the list
    // receives the held pointer.
    for (size_t i = menus_.size(); i-- > 0;) {
        Menu& menu = *menus_[i];
        if (!menu.IsEnabled() || menu.ignoreMouseClicks || !menu.IsClickable()) {
            continue;
        }
        // A menu in the middle of its transition is passed over, and the pointer may then reach
        // another menu beneath it.
        if (menu.IsFading() && menu.HasTransition()) {
            continue;
        }
        if (!menu.IsPointInside(pointer)) {
            continue;
        }
        for (const Engine::Ref<MenuElement>& ref : menu.VisibleElements()) {
            if (MenuElement* element = ref.Get()) {
                element->ProcessContinuousClick(menu, input->GetMouseState());
            }
        }
        // One menu takes the pointer and the search ends, even if none of its elements made use of
        // it.
        return;
    }
}

void PlayerMenus::UpdateAllMenus() {
    interactionMenuIsOn = IsInteractionMenuOn();
    // These working fields start empty on each update and are filled during the walk. Until they
    // are published below, `isMouseOverMenu` and its companions still hold the previous update's
    // answer.
    foundMouseOverMenu_ = false;
    foundMouseOverInteractionMenu_ = false;
    foundMouseOverInventory_ = false;
    mouseOverMenu_.Reset();
    mouseOverElement_.Reset();
    mouseOverSlot_ = -1;
    hotspotLabelOverride_.clear();

    // By index, with the count taken first: action lists a menu runs may register menus, and
    // custom menus unregistered meanwhile go once the walk is over.
    ++walking_;
    // The fixed count keeps menus registered during the walk out of it until the next update, and
    // the second bound in the loops covers a list that became shorter.
    const size_t count = menus_.size();
    for (size_t i = 0; i < count && i < menus_.size(); ++i) {
        Menu& menu = *menus_[i];
        // IsEnabled() is read before UpdateMenu() applies the appear rule. A menu that turns on in
        // this update thus gets its first element update in the next one.
        UpdateMenu(menu, false, menu.IsEnabled());
    }
    const size_t customCount = customMenus_.size();
    for (size_t i = 0; i < customCount && i < customMenus_.size(); ++i) {
        Menu& menu = *customMenus_[i];
        UpdateMenu(menu, false, menu.IsEnabled());
    }
    // From here on menus removed during the walk are gone and the pause record is refreshed, so
    // the pause test below does not count them.
    EndWalk();

    const bool paused = ArePauseMenusOn();
    // The step is per call and not per second: from 0 the background is fully shown after ten
    // updates, and clamping keeps the value within 0 to 1.
    pauseAlpha = std::clamp(pauseAlpha + (paused ? 0.1f : -0.1f), 0.0f, 1.0f);

    isMouseOverMenu = foundMouseOverMenu_;
    isMouseOverInteractionMenu = foundMouseOverInteractionMenu_;
    isMouseOverInventory_ = foundMouseOverInventory_;

    // Acts only on a change, so the hover sound plays once on arrival instead of every update.
    // Leaving all elements plays nothing, but listeners still get the event, with a null element
    // and slot -1.
    if (mouseOverMenu_ != lastMouseOverMenu_ || mouseOverElement_ != lastMouseOverElement_ ||
        mouseOverSlot_ != lastMouseOverSlot_) {
        if (MenuElement* element = mouseOverElement_.Get()) {
            MenuElement::PlaySound(element->GetHoverSound(mouseOverSlot_));
        }
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnMouseOverMenuElement(mouseOverMenu_.Get(), mouseOverElement_.Get(),
                                                mouseOverSlot_);
        }
        lastMouseOverMenu_ = mouseOverMenu_;
        lastMouseOverElement_ = mouseOverElement_;
        lastMouseOverSlot_ = mouseOverSlot_;
    }
}

void PlayerMenus::UpdateLoadingMenus() {
    ++loadingMenuUpdates;
    ++walking_;
    // Only menus shown while loading are updated, so the rules of the others do not react to a
    // half-loaded scene. The walk is still counted, so custom menus removed meanwhile wait for
    // EndWalk().
    for (size_t i = 0; i < menus_.size(); ++i) {
        Menu& menu = *menus_[i];
        if (menu.appearType == AppearType::WhileLoading) {
            UpdateMenu(menu, false, menu.IsEnabled());
        }
    }
    EndWalk();
}

bool PlayerMenus::PointerPosition(Engine::Vector2& out) const {
    const PlayerInput* input = KickStarter::playerInput();
    // Without player input there is no pointer; `out` is left as it was and callers must check the
    // result.
    if (input == nullptr) {
        return false;
    }
    out = input->GetMousePosition();
    return true;
}

// The order matters: the position is set before the appear rule tests the pointer against the
// menu's area, and elements come last, so a menu the rule has just turned off is not refreshed.
void PlayerMenus::UpdateMenu(Menu& menu, bool justPosition, bool updateElements) {
    if (menu.IsEnabled()) {
        menu.UpdatePosition(false);
    }
    if (justPosition) {
        return;
    }
    menu.HandleTransition();
    ApplyAppearRule(menu);
    // A menu that is fading out keeps its last content unless `updateWhenFadeOut` asks for live
    // updates.
    if (updateElements && menu.IsEnabled() && (!menu.IsFadingOut() || menu.updateWhenFadeOut)) {
        UpdateElements(menu);
    }
}

// Turns the menu on or off by its appear type, then notes whether the pointer is over it. The
// rules state what should hold now and do not watch for changes, so TurnOn() and TurnOff() are
// called again on each update while a condition lasts.
void PlayerMenus::ApplyAppearRule(Menu& menu) {
    const GameState state = CurrentState();
    const bool paused = IsPausedState(state);
    const bool gameplay = state == GameState::Normal;
    Engine::Vector2 pointer{};
    const bool hasPointer = PointerPosition(pointer);
    const bool inside = hasPointer && menu.IsPointInside(pointer);
    const PlayerInput* input = KickStarter::playerInput();
    const bool draggingMoveable = input != nullptr && input->GetDragState() == DragState::Moveable;
    // TurnOff(true) can leave a menu fading, so while the game is paused the menu is forced off
    // instead.
    const auto offUnlessPaused = [&menu, paused] {
        if (paused) {
            menu.ForceOff();
        } else {
            menu.TurnOff(true);
        }
    };

    switch (menu.appearType) {
        case AppearType::Manual:
            break;
        case AppearType::MouseOver:
            // A MouseOver menu that does not pause needs normal gameplay. One that pauses must
            // also be allowed in the Paused state, or it would close as soon as its own opening
            // paused the game.
            if (!menu.pauseWhenEnabled) {
                if (gameplay && !menu.IsLocked() && inside && !draggingMoveable) {
                    menu.TurnOn(true);
                } else {
                    offUnlessPaused();
                }
            } else if (!paused && !gameplay) {
                menu.TurnOff(true);
            } else if (!menu.IsLocked() && inside && !draggingMoveable) {
                menu.TurnOn(true);
            } else {
                menu.TurnOff(true);
            }
            break;
        case AppearType::DuringConversation:
        case AppearType::WhenSpeechPlays:
            // Conversations and speech lines are not shown by menus yet.
            offUnlessPaused();
            break;
        case AppearType::OnInputKey:
            // The key toggles the menu. While paused, opening goes through CrossFade(), so the
            // pause menu already showing is replaced and not covered; an empty key name is never
            // looked up.
            if (input != nullptr && !menu.toggleKey.empty() &&
                input->InputGetButtonDown(menu.toggleKey, !IsTouchScreen())) {
                if (menu.IsEnabled()) {
                    menu.TurnOff(true);
                } else if (paused) {
                    CrossFade(&menu);
                } else {
                    menu.TurnOn(true);
                }
            }
            break;
        case AppearType::OnInteraction:
            // SetInteractionMenus() does the turning on; this rule only closes a menu that is no
            // longer wanted. One already fading out is left to finish.
            if (!interactionMenusWanted_ && menu.IsEnabled() && !menu.IsFadingOut()) {
                menu.TurnOff(true);
            }
            if (menu.IsEnabled() && inside) {
                foundMouseOverInteractionMenu_ = true;
            }
            break;
        case AppearType::OnHotspot: {
            const PlayerInteraction* interaction = KickStarter::playerInteraction();
            const bool hasLabel =
                (interaction != nullptr && !interaction->interactionLabel.empty());
            if (hasLabel && !menu.IsLocked() && state != GameState::Cutscene) {
                menu.TurnOn(true);
            } else {
                menu.TurnOff(true);
            }
            break;
        }
        case AppearType::DuringGameplay:
            // Pausing and dialogue options close the menu at once. In a remaining state such as
            // Cutscene it closes only while something really blocks gameplay, so it may stay up
            // through a state change that blocks nothing.
            if (gameplay && !menu.IsLocked()) {
                menu.TurnOn(true);
            } else if (paused || state == GameState::DialogOptions) {
                menu.TurnOff(true);
            } else if (menu.IsEnabled() && GameplayBlocked()) {
                menu.TurnOff(true);
            }
            break;
        case AppearType::OnContainer: {
            const bool open = input != nullptr && input->activeContainer != nullptr;
            // A container menu that pauses the game moves the state from Normal to Paused by
            // opening. The second condition keeps it open then, while a container menu that does
            // not pause closes.
            if (open && !menu.IsLocked() && (gameplay || (paused && menu.IsBlocking()))) {
                menu.TurnOn(true);
            } else {
                menu.TurnOff(true);
            }
            break;
        }
        case AppearType::WhileLoading:
            if (SceneLoading()) {
                menu.TurnOn(true);
            } else {
                menu.TurnOff(true);
            }
            break;
        case AppearType::DuringCutscene:
            // The counterpart of DuringGameplay: after the cutscene state ends, the menu stays
            // until gameplay is no longer blocked, which bridges gaps between states. Pausing
            // closes it straight away.
            if (state == GameState::Cutscene && !menu.IsLocked()) {
                menu.TurnOn(true);
            } else if (paused) {
                menu.TurnOff(true);
            } else if (menu.IsEnabled() && !GameplayBlocked()) {
                menu.TurnOff(true);
            }
            break;
        case AppearType::WhileInventorySelected: {
            const RuntimeInventory* inventory = KickStarter::runtimeInventory();
            if (inventory != nullptr && inventory->IsItemSelected()) {
                menu.TurnOn(true);
            } else {
                menu.TurnOff(true);
            }
            break;
        }
        case AppearType::ExceptWhenPaused:
            // A locked menu is never turned on here, but this rule does not close one that is
            // already on until the game pauses.
            if (paused) {
                menu.TurnOff(true);
            } else if (!menu.IsLocked()) {
                menu.TurnOn(true);
            }
            break;
        case AppearType::DuringGameplayAndConversations:
            if (!menu.IsLocked() && (gameplay || state == GameState::DialogOptions)) {
                menu.TurnOn(true);
            } else if (paused) {
                menu.TurnOff(true);
            } else if (menu.IsEnabled() && GameplayBlocked()) {
                menu.TurnOff(true);
            }
            break;
        case AppearType::OnViewDocument:
            // Documents are not opened by anything yet: such a menu stays as it is set.
            break;
    }

    // A menu can be enabled without being visible. Manual and OnHotspot menus count for the
    // pointer only when actually visible, the others as soon as they are enabled.
    const bool counts =
        (menu.appearType == AppearType::Manual || menu.appearType == AppearType::OnHotspot)
            ? menu.IsVisible()
            : menu.IsEnabled();
    if (counts && !menu.IsLocked() && inside && !menu.ignoreMouseClicks) {
        foundMouseOverMenu_ = true;
        // The first match is kept, so with overlapping menus the earlier one in the list is
        // reported, and asset menus come before custom ones.
        if (mouseOverMenu_ == nullptr) {
            mouseOverMenu_ = &menu;
        }
    }
}

void PlayerMenus::UpdateElements(Menu& menu) {
    Engine::Vector2 pointer{};
    const bool hasPointer = PointerPosition(pointer) && !menu.ignoreMouseClicks;
    for (const Engine::Ref<MenuElement>& ref : menu.VisibleElements()) {
        MenuElement* element = ref.Get();
        if (element == nullptr) {
            continue;
        }
        for (int32_t slot = 0; slot < element->numSlots; ++slot) {
            // Each slot is prepared for display even when the pointer is elsewhere or absent; only
            // the hover test below depends on the pointer.
            element->PreDisplay(slot, 0, true);
            // Hover belongs to the one menu ApplyAppearRule() recorded, so an element of another
            // menu under the pointer is not picked up.
            if (!hasPointer || mouseOverMenu_ != &menu) {
                continue;
            }
            const Engine::RectTransform* rect = element->GetRectTransform(slot);
            // A rectangle that has not been laid out yet has no usable screen position, so it
            // cannot be hovered.
            if (rect != nullptr && rect->WasLaidOut() && rect->ScreenRect().Contains(pointer)) {
                // There is no early exit, so where slots overlap the last one containing the
                // pointer wins, and its label override replaces an earlier one even when it is
                // empty.
                mouseOverElement_ = element;
                mouseOverSlot_ = slot;
                hotspotLabelOverride_ = element->GetHotspotLabelOverride(slot, 0);
            }
        }
    }
}

// Lookup ---------------------------------------------------------------------------------------

Menu* PlayerMenus::GetMenuWithName(std::string_view menuName) {
    // Looks up the active PlayerMenus and searches asset menus before custom ones, so a custom
    // menu sharing a title with an asset menu is not found by name. The result stays owned by
    // PlayerMenus and ends with a rebuild or an unregistration.
    const PlayerMenus* self = KickStarter::playerMenus();
    if (self == nullptr) {
        return nullptr;
    }
    for (const auto& menu : self->menus_) {
        if (menu->title == menuName) {
            return menu.get();
        }
    }
    for (const auto& menu : self->customMenus_) {
        if (menu->title == menuName) {
            return menu.get();
        }
    }
    return nullptr;
}

MenuElement* PlayerMenus::GetElementWithName(std::string_view menuName,
                                             std::string_view elementName) {
    const Menu* menu = GetMenuWithName(menuName);
    return menu != nullptr ? menu->GetElementWithName(elementName) : nullptr;
}

// Returns a snapshot, so callers may turn menus on or off while looping even if that registers
// another. The pointers survive a reallocation of the lists, since each menu is held by its own
// unique_ptr, but not the menu's destruction.
std::vector<Menu*> PlayerMenus::GetMenus(bool includeDuplicatesAndCustom) const {
    std::vector<Menu*> all;
    for (const auto& menu : menus_) {
        all.push_back(menu.get());
    }
    if (includeDuplicatesAndCustom) {
        for (const auto& menu : customMenus_) {
            all.push_back(menu.get());
        }
    }
    return all;
}

Menu* PlayerMenus::GetMenuWithCanvas(const Engine::Canvas* canvas) const {
    // A null canvas must not reach the comparison, where it would match a menu whose own canvas is
    // null.
    if (canvas == nullptr) {
        return nullptr;
    }
    for (Menu* menu : GetMenus(true)) {
        if (menu->RuntimeCanvas() == canvas) {
            return menu;
        }
    }
    return nullptr;
}

Menu* PlayerMenus::GetMenuWithElement(const MenuElement* element) const {
    if (element == nullptr) {
        return nullptr;
    }
    for (Menu* menu : GetMenus(true)) {
        // Compares addresses and not IDs, so the element has to be the very object the running
        // menu holds, not its definition in the asset.
        for (const auto& own : menu->elements) {
            if (own.get() == element) {
                return menu;
            }
        }
    }
    return nullptr;
}

// Menus together ---------------------------------------------------------------------------------

void PlayerMenus::CrossFade(Menu* menuTo) {
    if (menuTo == nullptr) {
        return;
    }
    if (menuTo->IsLocked()) {
        VelaDebug::Log("Cannot crossfade to menu " + menuTo->title + " as it is locked.");
        return;
    }
    // A target that is already on needs nothing. One that is on but fading out goes through, so it
    // can be brought back.
    if (menuTo->IsEnabled() && !menuTo->IsFadingOut()) {
        return;
    }
    // A new crossfade replaces the pending one: its target never turns on.
    crossFadeTo_.Reset();
    crossFadeFrom_.Reset();

    for (Menu* menu : GetMenus(true)) {
        if (menu == menuTo) {
            continue;
        }
        if (menu->IsVisible()) {
            // Hotspot menus and menus without a transition go at once; there is no fade worth
            // waiting for.
            if (menu->appearType == AppearType::OnHotspot || !menu->HasTransition()) {
                menu->ForceOff();
            } else if (menu->appearType == AppearType::DuringConversation &&
                       CurrentState() == GameState::DialogOptions) {
                VelaDebug::LogWarning("Cannot turn off Menu '" + menu->title +
                                      "' as a Conversation is currently active.");
            } else {
                menu->TurnOff(true);
                // Whether TurnOff() started a fade is only known afterwards. If several menus are
                // fading, the last one in the list is remembered and the target waits for that
                // one.
                if (menu->IsFadingOut()) {
                    crossFadeFrom_ = menu;
                }
            }
        } else if (menu->IsEnabled()) {
            menu->ForceOff();
        }
    }

    // Say A is showing with a fade and B is the target: A becomes `crossFadeFrom_`, B becomes
    // `crossFadeTo_`, and B turns on when CheckCrossfade() is called for A. With nothing fading, B
    // turns on right here.
    if (crossFadeFrom_ != nullptr) {
        crossFadeTo_ = menuTo;
    } else {
        menuTo->TurnOn(true);
    }
}

void PlayerMenus::CheckCrossfade(Menu& menu) {
    if (crossFadeFrom_ != &menu) {
        return;
    }
    Menu* target = crossFadeTo_.Get();
    // The pending pair is cleared before the calls below, with the target kept in a local. If
    // ForceOff() or TurnOn() leads back here, or starts a new crossfade, the finished one does not
    // interfere.
    crossFadeFrom_.Reset();
    crossFadeTo_.Reset();
    menu.ForceOff(true);
    if (target != nullptr) {
        target->TurnOn(true);
    }
}

void PlayerMenus::CancelCrossfadeWith(const Menu& menu) {
    // Both ends are dropped together, because one without the other describes no crossfade. The
    // waiting target is then not turned on.
    if (crossFadeFrom_ == &menu || crossFadeTo_ == &menu) {
        crossFadeFrom_.Reset();
        crossFadeTo_.Reset();
    }
}

void PlayerMenus::ForceOffAllMenus(bool onlyPausing) {
    for (Menu* menu : GetMenus(true)) {
        if (menu->IsEnabled() && (!onlyPausing || menu->IsBlocking())) {
            menu->ForceOff(true);
        }
    }
}

bool PlayerMenus::ArePauseMenusOn(const Menu* excluding) const {
    // Without an exclusion the stored record answers, without a walk. With one, both lists are
    // searched live, counting enabled blocking menus only, whereas the record also counts those
    // that are fading.
    if (excluding == nullptr) {
        return areAnyPauseMenusOn_;
    }
    for (const auto& menu : menus_) {
        if (menu.get() != excluding && menu->IsEnabled() && menu->IsBlocking()) {
            return true;
        }
    }
    for (const auto& menu : customMenus_) {
        if (menu.get() != excluding && menu->IsEnabled() && menu->IsBlocking()) {
            return true;
        }
    }
    return false;
}

// Recomputes what ArePauseMenusOn() returns when called without an exclusion. Code that changes
// which menus are on, or removes one, has to run this, or the pause state goes stale.
void PlayerMenus::UpdatePauseMenusRecord() {
    const auto pausing = [](const std::unique_ptr<Menu>& menu) {
        return (menu->IsEnabled() || menu->IsFading()) && menu->IsBlocking();
    };
    areAnyPauseMenusOn_ = std::any_of(menus_.begin(), menus_.end(), pausing) ||
                          std::any_of(customMenus_.begin(), customMenus_.end(), pausing);
}

// Clicks ---------------------------------------------------------------------------------------

void PlayerMenus::SimulateClick(std::string_view menuName, MenuElement* element, int32_t slot) {
    Menu* menu = GetMenuWithName(menuName);
    if (menu == nullptr || element == nullptr) {
        return;
    }
    // Passing `fromUi` as true makes the simulated click count as one from a UI control. The
    // element is not checked against the menu, so the caller must pair them correctly.
    CheckClick(*menu, *element, slot, MouseState::SingleClick, true);
}

void PlayerMenus::SimulateClick(std::string_view menuName, std::string_view elementName,
                                int32_t slot) {
    SimulateClick(menuName, GetElementWithName(menuName, elementName), slot);
}

void PlayerMenus::CheckClick(Menu& menu, MenuElement& element, int32_t slot, MouseState mouseState,
                             bool fromUi) {
    if (mouseState == MouseState::Normal) {
        return;
    }
    // One rule for every touch setting: a UI control's click is the UI's own, a press and a
    // release on the control, so it is already the tap a player makes and always reaches the
    // element. The frame's mouse state only decides clicks on framework-drawn menus, where a
    // let-go counts only for interaction menus.
    if (!fromUi && mouseState == MouseState::LetGo) {
        if (menu.appearType != AppearType::OnInteraction) {
            return;
        }
    }
    // Processing a click may turn menus off or remove them, so neither `menu` nor `element` is
    // used after this. The frame's click is reset only once an element has received it; the early
    // exits above leave it for others.
    element.ProcessClick(menu, slot, mouseState);
    if (PlayerInput* input = KickStarter::playerInput()) {
        input->ResetMouseClick();
    }
}

// Interaction menus and the pointer -------------------------------------------------------------

void PlayerMenus::SetInteractionMenus(bool turnOn, Hotspot* hotspot,
                                      const InvInstancePtr& invInstance) {
    // Turning on needs something to act on. With neither a hotspot nor a valid item the request
    // counts as turning off, and both stored targets are cleared.
    interactionMenusWanted_ = turnOn && (hotspot != nullptr || InvInstance::IsValid(invInstance));
    interactionMenuHotspot_ = interactionMenusWanted_ ? hotspot : nullptr;
    interactionMenuItem_ = interactionMenusWanted_ ? invInstance : nullptr;
    for (const auto& menu : menus_) {
        if (menu->appearType != AppearType::OnInteraction) {
            continue;
        }
        if (interactionMenusWanted_) {
            // The target is set before turning on, so the menu opens with the right hotspot or
            // item.
            menu->SetHotspot(hotspot, invInstance);
            menu->TurnOn(true);
        } else {
            menu->TurnOff(true);
        }
    }
    if (interactionMenusWanted_) {
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnEnableInteractionMenus(hotspot, invInstance.get());
        }
    }
    // Set here as well as in UpdateAllMenus(), so code running later in the same frame already
    // sees the new state.
    interactionMenuIsOn = interactionMenusWanted_;
}

bool PlayerMenus::IsInteractionMenuOn() const {
    return interactionMenusWanted_;
}

Hotspot* PlayerMenus::InteractionMenuHotspot() const {
    return interactionMenuHotspot_.Get();
}

bool PlayerMenus::IsMouseOverMenu() const {
    // `mouseOverMenu` is a separate flag, not the reference `mouseOverMenu_`; either it or the
    // last update's result is enough. Otherwise the UI system is asked, which is possible only
    // while the engine runtime exists.
    if (mouseOverMenu || isMouseOverMenu) {
        return true;
    }
    if (!Engine::Runtime::Exists()) {
        return false;
    }
    const Engine::UiSystem& ui = Engine::Runtime::Get().Ui();
    return ui.IsPointerOverUi(0) || ui.IsPointerOverUi(Engine::kMousePointerId);
}

// Custom menus ----------------------------------------------------------------------------------

Menu* PlayerMenus::RegisterCustomMenu(std::unique_ptr<Menu> menu, bool deleteWhenTurnOff) {
    if (menu == nullptr) {
        return nullptr;
    }
    menu->isCustom = true;
    menu->deleteUIWhenTurnOff = deleteWhenTurnOff;
    // The address is taken before the move empties `menu`. The flags are already set when the menu
    // is laid out and initialised, and the returned pointer holds until the menu is unregistered.
    Menu* raw = menu.get();
    customMenus_.push_back(std::move(menu));
    raw->Recalculate();
    raw->Initalise();
    return raw;
}

void PlayerMenus::UnregisterCustomMenu(Menu* menu, bool showError) {
    const auto found = std::find_if(customMenus_.begin(), customMenus_.end(),
                                    [menu](const auto& own) { return own.get() == menu; });
    if (found == customMenus_.end()) {
        if (showError) {
            VelaDebug::LogWarning(
                "Cannot unregister the menu: it is not a registered custom menu.");
        }
        return;
    }
    // Done before either way of removing the menu, so no crossfade is left waiting for a menu that
    // is going away.
    CancelCrossfadeWith(**found);
    // During a walk the menu may be the one being updated, and erasing it would destroy it in
    // mid-call and shift the indices. It is switched off now and destroyed by EndWalk().
    if (walking_ > 0) {
        (*found)->ForceOff(true);
        removedCustomMenus_.push_back(found->get());
        return;
    }
    // This destroys the menu, so the caller's pointer is invalid from here on. The pause record is
    // recomputed because the menu may have been the one that was blocking.
    customMenus_.erase(found);
    UpdatePauseMenusRecord();
}

void PlayerMenus::DestroyCustomMenus() {
    crossFadeTo_.Reset();
    crossFadeFrom_.Reset();
    // The same delay as in UnregisterCustomMenu(). A menu already waiting for removal may be
    // listed twice, which does no harm as EndWalk() only tests whether it is listed.
    if (walking_ > 0) {
        for (const auto& menu : customMenus_) {
            menu->ForceOff(true);
            removedCustomMenus_.push_back(menu.get());
        }
        return;
    }
    customMenus_.clear();
    UpdatePauseMenusRecord();
}

void PlayerMenus::EndWalk() {
    // Only the end of the outermost walk removes menus; with `walking_` at 2, the inner call
    // brings it to 1 and returns.
    if (--walking_ > 0 || removedCustomMenus_.empty()) {
        return;
    }
    std::erase_if(customMenus_, [this](const std::unique_ptr<Menu>& menu) {
        return std::find(removedCustomMenus_.begin(), removedCustomMenus_.end(), menu.get()) !=
               removedCustomMenus_.end();
    });
    // The list holds bare addresses of menus that no longer exist. Left in place, one could match
    // a later menu allocated at the same address.
    removedCustomMenus_.clear();
    UpdatePauseMenusRecord();
}

// Saving ---------------------------------------------------------------------------------------

bool PlayerMenus::IsSavingLocked(const Action* actionToIgnore, bool showDebug) const {
    // Lets each check log its reason and return true in one statement. The checks stop at the
    // first obstacle, so a single reason is reported.
    const auto locked = [showDebug](std::string_view message) {
        if (showDebug) {
            VelaDebug::LogWarning(message);
        }
        return true;
    };
    const GameState state = CurrentState();
    const SettingsManager* settings = KickStarter::settingsManager();
    // A conversation blocks saving unless the settings allow gameplay during conversations;
    // without settings it blocks.
    if (state == GameState::DialogOptions &&
        (settings == nullptr || !settings->allowGameplayDuringConversations)) {
        return locked("Cannot save at this time - a Conversation is active.");
    }
    if (const ActionListManager* lists = KickStarter::actionListManager();
        lists != nullptr && lists->IsGameplayBlocked(actionToIgnore, showDebug)) {
        return true;
    }
    if (lockSave) {
        return locked("Cannot save at this time - saving has been manually locked.");
    }
    return false;
}

void PlayerMenus::PreScreenshotBackup() {
    for (Menu* menu : GetMenus(true)) {
        if (menu->hideDuringSaveScreenshots && menu->IsEnabled()) {
            menu->DisableUI();
            // The mark records which menus were hidden here, so PostScreenshotBackup() brings back
            // those and does not touch menus whose UI was off for another reason.
            menu->isDisabledForScreenshot = true;
        }
    }
}

void PlayerMenus::PostScreenshotBackup() {
    for (Menu* menu : GetMenus(true)) {
        if (menu->isDisabledForScreenshot) {
            menu->isDisabledForScreenshot = false;
            // A menu turned off between the two calls loses its mark but is not shown again.
            if (menu->IsEnabled()) {
                menu->EnableUI();
            }
        }
    }
}

PlayerMenus::SaveTexts PlayerMenus::SaveMainTexts() const {
    // Custom menus are left out, here and in LoadMainTexts(): they are registered by code and are
    // not part of the asset's list.
    const std::vector<Menu*> all = GetMenus(false);
    return MenuSaveTexts::Write(all);
}

void PlayerMenus::LoadMainTexts(const SaveTexts& texts) {
    const std::vector<Menu*> all = GetMenus(false);
    // A loaded game shows its inventory boxes from their first page.
    for (Menu* menu : all) {
        // This runs before the texts are applied, so whatever the save restores comes after the
        // reset and is not overwritten by it.
        for (const auto& element : menu->elements) {
            if (auto* box = dynamic_cast<MenuInventoryBox*>(element.get())) {
                box->ResetOffset();
            }
        }
    }
    texts.Apply(all);
}

void PlayerMenus::SaveMainData(MainData& data) const {
    SaveTexts texts = SaveMainTexts();
    data.menuLockData = std::move(texts.menuLockData);
    data.menuVisibilityData = std::move(texts.menuVisibilityData);
    data.menuElementVisibilityData = std::move(texts.menuElementVisibilityData);
    data.menuJournalData = std::move(texts.menuJournalData);
}

void PlayerMenus::LoadMainData(const MainData& data) {
    // The values are matched to the fields of MenuSaveTexts by position: locks, visibility,
    // elements, journals. All four are strings, so a swapped pair would still compile and load the
    // wrong data.
    LoadMainTexts({data.menuLockData, data.menuVisibilityData, data.menuElementVisibilityData,
                   data.menuJournalData});
}

// Text input -------------------------------------------------------------------------------------

void PlayerMenus::SelectInputBox(MenuElement* input) {
    selectedInputBox_ = input;
}

void PlayerMenus::DeselectInputBox() {
    selectedInputBox_.Reset();
}

void PlayerMenus::OnTurnOffMenu(const Menu& menu) {
    const MenuElement* selected = selectedInputBox_.Get();
    if (selected == nullptr) {
        return;
    }
    // Only turning off the menu that owns the selected box ends the selection; other menus may
    // close while the player is typing.
    for (const auto& element : menu.elements) {
        if (element.get() == selected) {
            DeselectInputBox();
            return;
        }
    }
}

}  // namespace Vela
