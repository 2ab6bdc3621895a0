#pragma once
// The types that events name as their subjects. The hub only passes them along, so it needs
// their names, not their definitions; each is defined by the subsystem that owns it.

#include <cstdint>

namespace Engine {
class Object;
class SceneObject;
class Transform;
class Texture;
class AudioSource;
class AudioClip;
class TimelineDirector;
}  // namespace Engine

namespace Vela {

// Speech, dialogue and quick-time events.
class Char;
class Speech;
class Conversation;

// Hotspots, triggers and interaction.
class Hotspot;
struct Button;
class DetectHotspots;
class Vela_Trigger;

// Variables.
class GVar;
class Variables;

// Menus.
class Menu;
class MenuElement;
class MenuJournal;

// Inventory, containers and crafting.
struct InvItem;
class InvInstance;
class InvCollection;
class Container;
struct Recipe;

// Moveables and cameras.
class DragBase;
class DragTrack;
class TrackSnapData;
class _Camera;

// Saving, players, characters and scenes.
class SaveFile;
class Player;
class PlayerStart;
class Paths;
class FootstepSounds;
class SubScene;

// Documents and objectives.
class JournalPage;
class Document;
class Objective;
class ObjectiveState;
class ObjectiveInstance;

// Sounds and action lists.
class Sound;
class ActionList;
class ActionListAsset;

/// The stage of a save, load or import that an event reports.
enum class FileAccessState : int32_t { Before = 0, After = 1, Fail = 2 };

/// What happened to an inventory instance.
enum class InventoryEventType : int32_t { Add = 0, Remove = 1, Select = 2, Deselect = 3 };

/// How a scene was arrived at.
enum class LoadingGame : int32_t {
    No = 0,
    InSameScene = 1,
    InNewScene = 2,
    JustSwitchingPlayer = 3
};

/// How an item's highlight changes.
enum class HighlightType : int32_t { Enable = 0, Disable = 1, PulseOnce = 2, PulseContinually = 3 };

/// Which way an inventory or list element scrolls.
enum class Vela_ShiftInventory : int32_t { ShiftPrevious = 0, ShiftNext = 1 };

/// The kind of a sound, which picks its volume option.
enum class SoundType : int32_t { SFX = 0, Music = 1, Other = 2, Speech = 3 };

/// The kind of a quick-time event; its values belong to the quick-time code.
enum class QTEType : int32_t;

}  // namespace Vela
