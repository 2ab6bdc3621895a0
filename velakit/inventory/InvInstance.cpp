/*
 * Implements one stack of an inventory item: how many units it has, its property values, which
 * interactions are switched off, and what happens when the player selects, uses, examines or
 * combines it. Construction seeds this state from the item definition, and saved text is then laid
 * over it. Units are split off by CreateTransferInstance, which reads the number picked in
 * transferCount_ and returns a copy sharing its properties and disabled IDs with the original. The
 * enabled interaction lists are derived from the disabled sets, so RebuildEnabled has to follow a
 * change to those sets. A stack that runs down to zero counts as invalid.
 */
#include "velakit/inventory/InvInstance.h"

#include <algorithm>

#include "engine/core/NumberText.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/core/StateHandler.h"
#include "velakit/inventory/InvCollection.h"
#include "velakit/inventory/InventoryManager.h"
#include "velakit/inventory/InventorySettings.h"
#include "velakit/inventory/RuntimeInventory.h"

namespace Vela {

namespace {

// Keeps empty pieces, so n separators give n + 1 parts: "1##2" yields "1", "" and "2", and an
// empty text yields one empty part. The parts are views into the caller's text and must not
// outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// An empty set is written as a lone "#", so the field in the save text is not left blank. The IDs
// 3 and 8 give "3#8", in ascending order because the set is sorted.
std::string JoinIDs(const std::set<int32_t>& ids) {
    if (ids.empty()) {
        return "#";
    }
    std::string text;
    for (int32_t id : ids) {
        if (!text.empty()) {
            text += '#';
        }
        text += Engine::NumberText::FormatInt(id);
    }
    return text;
}

// Adds to what the set already holds and skips pieces that do not parse as a number.
void LoadIDs(const std::string& text, std::set<int32_t>& ids) {
    for (std::string_view piece : Split(text, '#')) {
        int32_t id = 0;
        if (Engine::NumberText::TryParseInt32(piece, id)) {
            ids.insert(id);
        }
    }
}

}  // namespace

// Allocates the three shared containers that the rest of the class dereferences without a null
// check. The other constructors delegate here, except the copy constructor, which sets the
// pointers itself.
InvInstance::InvInstance()
    : invVars_(std::make_shared<std::vector<InvVar>>()),
      disabledInteractionIDs_(std::make_shared<std::set<int32_t>>()),
      disabledCombineIDs_(std::make_shared<std::set<int32_t>>()) {}

// The requested ID is kept even when no item is found for it. The instance is then still invalid,
// because IsValid also needs invItem_.
InvInstance::InvInstance(int32_t itemID, int32_t count) : InvInstance() {
    InventoryManager* manager = KickStarter::inventoryManager();
    itemID_ = itemID;
    MakeFrom(manager != nullptr ? manager->GetItem(itemID) : nullptr, count);
}

InvInstance::InvInstance(const std::string& itemName, int32_t count) : InvInstance() {
    InventoryManager* manager = KickStarter::inventoryManager();
    InvItem* item = manager != nullptr ? manager->GetItem(itemName) : nullptr;
    itemID_ = item != nullptr ? item->id : -1;
    MakeFrom(item, count);
}

InvInstance::InvInstance(InvItem* invItem, int32_t count) : InvInstance() {
    itemID_ = invItem != nullptr ? invItem->id : -1;
    MakeFrom(invItem, count);
}

// The delegated constructor has to run first: it copies in the item's variables, and
// LoadPropertyData can only overwrite variables that are already there.
InvInstance::InvInstance(int32_t itemID, int32_t count, const std::string& propertyData,
                         const std::string& disabledInteractionData,
                         const std::string& disabledCombineData)
    : InvInstance(itemID, count) {
    LoadPropertyData(propertyData);
    LoadDisabledInteractionData(disabledInteractionData);
    LoadDisabledCombineData(disabledCombineData);
}

// Copies the shared pointers, not what they point to, so a later change to a property or a
// disabled ID is seen by both instances. The picked amount is not carried over.
InvInstance::InvInstance(const InvInstance& source) {
    if (IsValid(&source)) {
        itemID_ = source.itemID_;
        invItem_ = source.invItem_;
        invVars_ = source.invVars_;
        disabledInteractionIDs_ = source.disabledInteractionIDs_;
        disabledCombineIDs_ = source.disabledCombineIDs_;
        lastInteractionIndex_ = source.lastInteractionIndex_;
        // Needs invItem_ to be set already, because SetCount takes its upper limit from the item.
        SetCount(source.count_);
    } else {
        itemID_ = -1;
        // Written directly, since SetCount would raise -1 to 0. An invalid source also passes on
        // none of its containers; this instance gets empty ones of its own.
        count_ = -1;
        invVars_ = std::make_shared<std::vector<InvVar>>();
        disabledInteractionIDs_ = std::make_shared<std::set<int32_t>>();
        disabledCombineIDs_ = std::make_shared<std::set<int32_t>>();
    }
    RebuildEnabled();
}

// Expects freshly allocated containers, as it fills them in place. A null item is allowed and
// leaves the variables and disabled sets empty.
void InvInstance::MakeFrom(InvItem* item, int32_t count) {
    invItem_ = item;
    if (item != nullptr) {
        item->Upgrade();
        // An item that cannot be carried in multiples gets exactly one unit, whatever count was
        // asked for, including 0.
        if (!item->canCarryMultiple) {
            count = 1;
        }
        *invVars_ = item->vars;
        const bool multiple =
            KickStarter::inventoryManager() != nullptr &&
            InventorySettings::Current().inventoryInteractions == InventoryInteractions::Multiple;
        // Per-icon interactions matter only in Multiple mode, so their starting state is recorded
        // only then. Combine interactions apply in every mode and are handled outside this check.
        if (multiple) {
            for (const InvInteraction& interaction : item->interactions) {
                if (interaction.disabledOnStart) {
                    disabledInteractionIDs_->insert(interaction.ID());
                }
            }
        }
        for (const InvCombineInteraction& interaction : item->combineInteractions) {
            if (interaction.disabledOnStart) {
                disabledCombineIDs_->insert(interaction.ID());
            }
        }
    }
    SetCount(count);
    RebuildEnabled();
}

// Derives both enabled lists from the item and the disabled sets. The lists hold copies and are
// cleared first, so a pointer or reference to one of their elements does not survive this call.
void InvInstance::RebuildEnabled() {
    enabledInteractions_.clear();
    enabledCombineInteractions_.clear();
    if (invItem_ == nullptr) {
        return;
    }
    const bool multiple =
        InventorySettings::Current().inventoryInteractions == InventoryInteractions::Multiple;
    if (multiple) {
        for (const InvInteraction& interaction : invItem_->interactions) {
            if (disabledInteractionIDs_->count(interaction.ID()) == 0) {
                enabledInteractions_.push_back(interaction);
            }
        }
    }
    for (const InvCombineInteraction& interaction : invItem_->combineInteractions) {
        if (disabledCombineIDs_->count(interaction.ID()) == 0) {
            enabledCombineInteractions_.push_back(interaction);
        }
    }
}

// The test used throughout for a slot that really holds something. A stack emptied by a transfer
// has a count of 0 and fails it, although its item and ID are still set.
bool InvInstance::IsValid(const InvInstance* instance) {
    return instance != nullptr && instance->count_ >= 1 && instance->itemID_ >= 0 &&
           instance->invItem_ != nullptr;
}

// Cuts the value to the item's limits: with a maxCount of 5, 8 becomes 5 and -2 becomes 0. Without
// an item, or for one not carried in multiples, only the lower bound applies.
void InvInstance::SetCount(int32_t value) {
    if (invItem_ == nullptr || !invItem_->canCarryMultiple) {
        count_ = std::max(value, 0);
    } else {
        count_ = std::clamp(value, 0, invItem_->maxCount);
    }
}

void InvInstance::SetTransferCount(int32_t value) {
    transferCount_ = std::clamp(value, 0, count_);
}

// Units that still fit on this stack: with a maxCount of 10 and 8 held, 2. Combine uses it to
// limit a merge.
int32_t InvInstance::Capacity() const {
    return invItem_ != nullptr ? invItem_->maxCount - count_ : 0;
}

// The item's own mode counts only when there is a choice to make. With fewer than two units, or an
// item that cannot stack, the answer is All.
ItemStackingMode InvInstance::ItemStackingMode() const {
    if (count_ < 2 || invItem_ == nullptr || !invItem_->canCarryMultiple ||
        invItem_->maxCount < 2) {
        return ItemStackingMode::All;
    }
    return invItem_->itemStackingMode;
}

// True while at least one unit of a Stack-mode item is not picked yet. With 3 held, it turns false
// once transferCount_ is 3.
bool InvInstance::CanStack() const {
    return ItemStackingMode() == ItemStackingMode::Stack && count_ != transferCount_;
}

// Picked units are shown as already gone: 5 held with 2 picked displays 3. The max is needed
// because RemoveStack can take transferCount_ below zero, which would otherwise raise the number
// shown.
int32_t InvInstance::GetInventoryDisplayCount() const {
    return count_ - std::max(transferCount_, 0);
}

// Splits the picked units off into a new instance and reports the removal. With 5 held and 2
// picked, the copy gets 2 and 3 stay here. With nothing picked, the copy takes all 5 and this
// instance becomes invalid.
InvInstancePtr InvInstance::CreateTransferInstance() {
    // Looked up before the count changes: once count_ reaches 0, GetSource treats this instance as
    // invalid and returns none, and the event would lose its collection.
    InvCollection* source = GetSource();
    auto copy = std::make_shared<InvInstance>(*this);
    if (transferCount_ >= 1) {
        copy->count_ = transferCount_;
    }
    // The event reports what actually left this instance, never more than it held.
    const int32_t removed = std::clamp(copy->count_, 0, std::max(count_, 0));
    count_ -= copy->count_;
    // The pick has been used up. Left standing, it would be applied again by the next transfer.
    transferCount_ = 0;
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnChangeInventory(source, this, InventoryEventType::Remove, removed);
    }
    return copy;
}

void InvInstance::Clear() {
    if (!IsValid(this)) {
        return;
    }
    // Picks every unit, then drops the returned copy, so the units are gone rather than moved.
    transferCount_ = count_;
    CreateTransferInstance();
}

void InvInstance::Clear(int32_t amount) {
    if (!IsValid(this)) {
        return;
    }
    transferCount_ = amount;
    CreateTransferInstance();
}

// Searches the player's collection and then the crafting one. An instance lying anywhere else,
// such as in a container, gives none, and so does an invalid one.
InvCollection* InvInstance::GetSource() const {
    if (!IsValid(this)) {
        return nullptr;
    }
    if (RuntimeInventory* inventory = KickStarter::runtimeInventory()) {
        if (inventory->PlayerInvCollection().Contains(this)) {
            return &inventory->PlayerInvCollection();
        }
        if (inventory->CraftingInvCollection().Contains(this)) {
            return &inventory->CraftingInvCollection();
        }
    }
    return nullptr;
}

Container* InvInstance::GetSourceContainer() const {
    return InvCollection::GetSourceContainer(this);
}

// Returns a pointer into the shared variables, so writing through it also changes the instances
// copied from or to this one. The first match wins if an ID occurs twice.
InvVar* InvInstance::GetProperty(int32_t propertyID) {
    for (InvVar& var : *invVars_) {
        if (var.id == propertyID) {
            return &var;
        }
    }
    return nullptr;
}

InvVar* InvInstance::GetProperty(const std::string& propertyName) {
    for (InvVar& var : *invVars_) {
        if (var.label == propertyName) {
            return &var;
        }
    }
    return nullptr;
}

// Edits the disabled set, then rebuilds, because UseWithIcon looks only at the enabled list and
// would otherwise not notice the change.
void InvInstance::SetInteractionState(int32_t id, bool state) {
    if (state) {
        disabledInteractionIDs_->erase(id);
    } else {
        disabledInteractionIDs_->insert(id);
    }
    RebuildEnabled();
}

void InvInstance::SetCombineInteractionState(int32_t id, bool state) {
    if (state) {
        disabledCombineIDs_->erase(id);
    } else {
        disabledCombineIDs_->insert(id);
    }
    RebuildEnabled();
}

// Writes ID, count, properties, disabled interactions and disabled combinations, ended by "|". Two
// units of item 4 with property 1 at 7, no disabled interactions and combinations 3 and 8 disabled
// give "4:2:1_7:#:3#8|".
std::string InvInstance::GetSaveData(const InvInstance* instance) {
    using Engine::NumberText::FormatInt;
    if (IsValid(instance)) {
        return FormatInt(instance->itemID_) + ":" + FormatInt(instance->count_) + ":" +
               instance->GetPropertySaveData() + ":" + instance->GetDisabledInteractionData() +
               ":" + instance->GetDisabledCombineData() + "|";
    }
    // Where the player can reorder items, the position of an empty slot has meaning, so a
    // placeholder with ID -1 holds its place. Otherwise empty slots leave no trace.
    return InventorySettings::Current().canReorderItems ? "-1:0:_:_:_|" : "";
}

std::string InvInstance::GetPropertySaveData() const {
    using Engine::NumberText::FormatFloat;
    using Engine::NumberText::FormatInt;
    std::string text;
    for (const InvVar& var : *invVars_) {
        switch (var.type) {
            case VariableType::Boolean:
            case VariableType::Integer:
            case VariableType::PopUp:
            case VariableType::GameObject:
                text += FormatInt(var.id) + "_" + FormatInt(var.val);
                break;
            case VariableType::Float:
                text += FormatInt(var.id) + "_" + FormatFloat(var.floatVal);
                break;
            case VariableType::Vector3:
                text += FormatInt(var.id) + "_" + FormatFloat(var.vector3Val.x) + "," +
                        FormatFloat(var.vector3Val.y) + "," + FormatFloat(var.vector3Val.z);
                break;
            // String values are not written, but the separator below is still added. An integer 1
            // at 7, a string and an integer 3 at 1 give "1_7##3_1", and loading skips the empty
            // piece.
            case VariableType::String:
                break;
        }
        text += "#";
    }
    if (!text.empty()) {
        text.pop_back();
    }
    // Keeps the field from being blank when there are no variables or only a single string one.
    return text.empty() ? "#" : text;
}

std::string InvInstance::GetDisabledInteractionData() const {
    return JoinIDs(*disabledInteractionIDs_);
}

std::string InvInstance::GetDisabledCombineData() const {
    return JoinIDs(*disabledCombineIDs_);
}

// Overwrites values in the existing variables and creates none. A piece that is malformed, has a
// negative ID or names a variable the item no longer has is skipped, and the rest still load.
void InvInstance::LoadPropertyData(const std::string& text) {
    using namespace Engine::NumberText;
    for (std::string_view piece : Split(text, '#')) {
        const std::vector<std::string_view> parts = Split(piece, '_');
        int32_t id = 0;
        if (parts.size() != 2 || !TryParseInt32(parts[0], id) || id < 0) {
            continue;
        }
        // The stored text carries no type, so the variable's current type decides how the value is
        // read.
        InvVar* var = GetProperty(id);
        if (var == nullptr) {
            continue;
        }
        switch (var->type) {
            case VariableType::Float: {
                float value = 0;
                if (TryParseFloat32(parts[1], value)) {
                    var->floatVal = value;
                }
                break;
            }
            case VariableType::Vector3: {
                const std::vector<std::string_view> xyz = Split(parts[1], ',');
                float x = 0, y = 0, z = 0;
                // All three parts must parse before anything is assigned, so a damaged vector
                // leaves the old value whole instead of half replaced.
                if (xyz.size() == 3 && TryParseFloat32(xyz[0], x) && TryParseFloat32(xyz[1], y) &&
                    TryParseFloat32(xyz[2], z)) {
                    var->vector3Val = Engine::Vector3{x, y, z};
                }
                break;
            }
            case VariableType::String:
                break;
            default: {
                int32_t value = 0;
                if (TryParseInt32(parts[1], value)) {
                    var->val = value;
                }
                break;
            }
        }
    }
}

void InvInstance::LoadDisabledInteractionData(const std::string& text) {
    LoadIDs(text, *disabledInteractionIDs_);
    RebuildEnabled();
}

void InvInstance::LoadDisabledCombineData(const std::string& text) {
    LoadIDs(text, *disabledCombineIDs_);
    RebuildEnabled();
}

// ---- Behaviours of the runtime inventory ----

namespace {

EventManager* Events() {
    return KickStarter::eventManager();
}

// During a conversation's options items are used only when the settings allow it.
bool CanUseInThisState() {
    const StateHandler* handler = KickStarter::stateHandler();
    // Without a state handler nothing is blocked. During dialogue options, either of the two
    // settings below is enough to allow use.
    if (handler == nullptr || handler->gameState() != GameState::DialogOptions) {
        return true;
    }
    const SettingsManager* settings = KickStarter::settingsManager();
    return InventorySettings::Current().allowInventoryInteractionsDuringConversations ||
           (settings != nullptr && settings->allowGameplayDuringConversations);
}

void RunList(ActionListAsset* asset) {
    if (asset != nullptr) {
        AdvGame::RunActionListAsset(asset);
    }
}

}  // namespace

// SelectItem takes a shared pointer, which a member function does not have for itself, so the
// owner's pointer is looked up. Nothing happens if this instance is neither in the player's
// collection nor selected already.
void InvInstance::Select(Vela::SelectItemMode mode) {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (inventory == nullptr || !IsValid(this)) {
        return;
    }
    // The runtime inventory holds instances by shared pointer; find the one that is this.
    InvInstancePtr self = inventory->PlayerInvCollection().GetInstanceAtIndex(
        inventory->PlayerInvCollection().IndexOf(this));
    // Covers an instance that is held by the selection but does not lie in the player's
    // collection.
    if (self == nullptr && inventory->SelectedInstance().get() == this) {
        self = inventory->SelectedInstance();
    }
    if (self != nullptr) {
        inventory->SelectItem(self, mode);
    }
}

// Acts only if this very instance is selected, so callers need not check and cannot drop another
// item's selection.
void InvInstance::Deselect() {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (inventory != nullptr && inventory->SelectedInstance().get() == this) {
        inventory->SetNull();
    }
}

void InvInstance::AddStack() {
    const int32_t before = transferCount_;
    transferCount_ = std::clamp(transferCount_ + 1, 0, count_);
    // At the upper limit the clamp leaves the number unchanged, and no event is sent.
    if (transferCount_ != before) {
        if (EventManager* events = Events()) {
            events->Call_OnChangeInventory(nullptr, this, InventoryEventType::Select, -1);
        }
    }
}

// Putting back the last picked unit of the selected stack ends the selection through SetNull, and
// the Select event here is skipped. In other cases the event announces the new amount.
void InvInstance::RemoveStack() {
    --transferCount_;
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (transferCount_ <= 0 && inventory != nullptr &&
        inventory->SelectedInstance().get() == this) {
        inventory->SetNull();
        return;
    }
    if (EventManager* events = Events()) {
        events->Call_OnChangeInventory(nullptr, this, InventoryEventType::Select, -1);
    }
}

// The item's own action list comes first, and the item is deselected before the event and the list
// run. Selecting is the fallback, and only if both the caller and the settings want it.
void InvInstance::Use(bool selectIfUnhandled) {
    if (!IsValid(this) || !CanUseInThisState()) {
        return;
    }
    if (invItem_->useActionList) {
        Deselect();
        if (EventManager* events = Events()) {
            events->Call_OnUseInventory(this, 0);
        }
        RunList(invItem_->useActionList.Get());
        return;
    }
    if (InventorySettings::Current().canSelectItems && selectIfUnhandled) {
        Select(Vela::SelectItemMode::Use);
    }
}

// Runs the enabled interaction for this icon, or else tries the settings that select the item for
// using or giving. If neither applies, the event alone reports the use.
void InvInstance::UseWithIcon(int32_t iconID) {
    if (!IsValid(this) || !CanUseInThisState()) {
        return;
    }
    for (const InvInteraction& interaction : enabledInteractions_) {
        if (interaction.iconID != iconID) {
            continue;
        }
        if (interaction.actionList) {
            if (EventManager* events = Events()) {
                events->Call_OnUseInventory(this, iconID);
            }
            RunList(interaction.actionList.Get());
            return;
        }
        // Only the first interaction with this icon counts. If it has no action list, the use is
        // treated as unhandled.
        break;
    }
    const InventorySettings& settings = InventorySettings::Current();
    if (settings.inventoryInteractions == InventoryInteractions::Multiple &&
        settings.canSelectItems) {
        // Use is tested before Give, so it wins if both are set to the same icon. Neither path
        // sends the use event from here.
        if (settings.selectInvWithUnhandled && iconID == settings.selectInvWithIconID) {
            Select(Vela::SelectItemMode::Use);
            return;
        }
        if (settings.giveInvWithUnhandled && iconID == settings.giveInvWithIconID) {
            Select(Vela::SelectItemMode::Give);
            return;
        }
    }
    if (EventManager* events = Events()) {
        events->Call_OnUseInventory(this, iconID);
    }
}

// Unlike Use, this does not ask whether the conversation state allows item use.
void InvInstance::Examine() {
    if (!IsValid(this) || !invItem_->lookActionList) {
        return;
    }
    if (EventManager* events = Events()) {
        events->Call_OnUseInventory(this, 0);
    }
    RunList(invItem_->lookActionList.Get());
}

// Applies this instance to the target `other`. Stacks of the same item merge unless self-combining
// is allowed; otherwise a combine interaction is looked up, with an unhandled list as the last
// resort.
void InvInstance::Combine(const InvInstancePtr& other, bool allowSelfCombining) {
    if (!IsValid(this) || !IsValid(other)) {
        return;
    }
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    const InventorySettings& settings = InventorySettings::Current();
    InvInstance& b = *other;
    // True for the same instance as well as for two separate stacks of one item. The branches
    // below tell the two cases apart.
    const bool sameKind = &b == this || b.invItem_ == invItem_;
    if (sameKind && !allowSelfCombining) {
        if (settings.inventoryDropLook) {
            b.Examine();
        }
        if (&b != this && invItem_->canCarryMultiple && invItem_->maxCount >= 2) {
            // A full target keeps both stacks as they are: an uncapped transfer would move all.
            const int32_t room = b.Capacity();
            if (room > 0) {
                // Lowers the picked amount to what the target can take: with a maxCount of 10, 8
                // in the target and 5 picked, only 2 move and the other 3 stay in this stack.
                if (TransferCount() > room) {
                    SetTransferCount(room);
                }
                const int32_t moved = std::min(CreateTransferInstance()->Count(), room);
                b.SetCount(b.count_ + moved);
                if (EventManager* events = Events()) {
                    events->Call_OnChangeInventory(b.GetSource(), &b, InventoryEventType::Add,
                                                   moved);
                }
                if (InvCollection* source = GetSource(); source != nullptr) {
                    source->Clean();
                }
            }
            // What could not move stays held.
            if (IsValid(this) && inventory != nullptr &&
                inventory->SelectedInstance().get() == this) {
                if (EventManager* events = Events()) {
                    events->Call_OnCombineInventory(this, &b);
                }
                return;
            }
        } else if (&b == this && inventory != nullptr &&
                   inventory->SelectedInstance().get() == this && CanStack()) {
            // Using a held stack on itself picks up one more unit. Once all are picked CanStack is
            // false, and the same action deselects the stack instead.
            AddStack();
            return;
        }
        Deselect();
        if (EventManager* events = Events()) {
            events->Call_OnCombineInventory(this, &b);
        }
        return;
    }

    // Sent before the lookup, so listeners hear of the attempt whether or not an interaction is
    // found.
    if (EventManager* events = Events()) {
        events->Call_OnCombineInventory(this, &b);
    }
    const InvCombineInteraction* found = nullptr;
    // The target's interactions are tried first. Using item 3 on item 7 looks in 7 for a combineID
    // of 3; with reversed combinations on, it then looks in 3 for a combineID of 7. Entries
    // without an action list do not match.
    for (const InvCombineInteraction& interaction : b.enabledCombineInteractions_) {
        if (interaction.combineID == itemID_ && interaction.actionList) {
            found = &interaction;
            break;
        }
    }
    if (found == nullptr && settings.reverseInventoryCombinations) {
        for (const InvCombineInteraction& interaction : enabledCombineInteractions_) {
            if (interaction.combineID == b.itemID_ && interaction.actionList) {
                found = &interaction;
                break;
            }
        }
    }
    if (found != nullptr) {
        // Read out before Deselect, so that nothing afterwards depends on `found`, which points
        // into a list that RebuildEnabled clears.
        ActionListAsset* list = found->actionList.Get();
        if (settings.inventoryDisableDefined) {
            Deselect();
        }
        RunList(list);
        return;
    }
    InvItem* targetItem = b.invItem_;
    if (settings.inventoryDisableUnhandled) {
        Deselect();
    }
    // The target item's own unhandled list takes precedence over the manager's general one. With
    // neither set, the combination ends without running anything.
    if (targetItem->unhandledCombineActionList) {
        RunList(targetItem->unhandledCombineActionList.Get());
    } else if (InventoryManager* manager = KickStarter::inventoryManager();
               manager != nullptr && manager->unhandledCombine) {
        RunList(manager->unhandledCombine.Get());
    }
}

}  // namespace Vela
