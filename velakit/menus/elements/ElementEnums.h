#pragma once
// The value types of the element kinds (the ones the menu system shares are in MenuEnums.h).
// Stored as their fixed integers in menus and saves.

#include <cstdint>

#include "velakit/menus/MenuEnums.h"

namespace Vela {

/// What an inventory box lists.
enum class Vela_InventoryBoxType : int32_t {
    Default = 0,
    HotspotBased = 1,
    CustomScript = 2,
    DisplaySelected = 3,
    DisplayLastSelected = 4,
    Container = 5,
    CollectedDocuments = 6,
    Objectives = 7,
};
/// What a tap on a container box's item does with nothing held.
enum class ContainerSelectMode : int32_t {
    MoveToInventory = 0,
    MoveToInventoryAndSelect = 1,
    SelectItemOnly = 2,
    CustomScript = 3,
};
/// What a slot shows of its entry.
enum class ConversationDisplayType : int32_t { TextOnly = 0, IconOnly = 1, IconAndText = 2 };
/// When a slot shows its item's count.
enum class InventoryItemCountDisplay : int32_t {
    OnlyIfMultiple = 0,
    Always = 1,
    Never = 2,
    OnlyIfStackable = 3,
};
/// Which objectives an objectives box lists.
enum class ObjectiveDisplayType : int32_t {
    All = 0,
    ActiveOnly = 1,
    CompleteOnly = 2,
    FailedOnly = 3
};

/// What a saves list does with a tapped slot.
enum class Vela_SaveListType : int32_t { Save = 0, Load = 1, Import = 2 };
/// What a saves-list slot shows.
enum class SaveDisplayType : int32_t { LabelOnly = 0, ScreenshotOnly = 1, LabelAndScreenshot = 2 };

/// What a timer shows the progress of.
enum class Vela_TimerType : int32_t {
    Conversation = 0,
    QuickTimeEventProgress = 1,
    QuickTimeEventRemaining = 2,
    LoadingProgress = 3,
};

/// What a label shows.
enum class Vela_LabelType : int32_t {
    Normal = 0,
    Hotspot = 1,
    DialogueLine = 2,
    DialogueSpeaker = 3,
    GlobalVariable = 4,
    ActiveSaveProfile = 5,
    InventoryProperty = 6,
    DocumentTitle = 7,
    SelectedObjective = 8,
};

/// What a text input accepts.
enum class InputType : int32_t { AlphaNumeric = 0, NumbericOnly = 1, AllowSpecialCharacters = 2 };

/// What a journal shows.
enum class JournalType : int32_t {
    NewJournal = 0,
    DisplayExistingJournal = 1,
    DisplayActiveDocument = 2
};

}  // namespace Vela
