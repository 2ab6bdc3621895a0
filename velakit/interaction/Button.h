#pragma once
// One interaction a hotspot offers: what to run, which cursor icon or item it answers to, and how
// the player approaches first. A plain record owned by its hotspot.

#include <cstdint>
#include <string>

#include "engine/scene/SceneObject.h"
#include "velakit/inventory/InvInstance.h"

namespace Engine {
class FieldVisitor;
}

namespace Vela {

class ActionListAsset;
class Hotspot;
class Interaction;

/// What the player does before the interaction runs.
enum class PlayerAction : int32_t { DoNothing = 0, TurnToFace = 1, WalkTo = 2, WalkToMarker = 3 };

struct Button {
    Engine::Ref<Interaction> interaction;
    Engine::Ref<ActionListAsset> assetFile;
    Engine::Ref<Engine::SceneObject> customScriptObject;
    std::string customScriptFunction;
    bool isDisabled = false;
    /// For inventory interactions: the item ID answered to.
    int32_t invID = 0;
    /// For use interactions: the cursor icon ID answered to.
    int32_t iconID = -1;
    SelectItemMode selectItemMode = SelectItemMode::Use;
    PlayerAction playerAction = PlayerAction::DoNothing;
    bool setProximity = false;
    float proximity = 1;
    bool faceAfter = false;
    bool isBlocking = false;
    /// The list parameter that receives the hotspot; -1 for none.
    int32_t parameterID = -1;
    /// The list parameter that receives the used item; -1 for none.
    int32_t invParameterID = -1;

    void VisitFields(Engine::FieldVisitor& visitor);

    /// Copies every field but `selectItemMode`.
    void CopyButton(const Button& other);
    /// True when anything differs from a new button.
    bool IsButtonModified() const;
    /// Verb and hotspot name, such as "Use key on door"; empty without a verb.
    std::string GetFullLabel(const Hotspot& hotspot, const InvInstance* invInstance,
                             int32_t language) const;
};

}  // namespace Vela
