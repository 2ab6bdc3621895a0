/*
 * Copies an object's position, rotation, scale and parent into a TransformData record and puts
 * them back later. SaveTransformData reads the transform and, if saveParent is set, lets
 * SaveParent describe the parent as a player's hand, another character's hand or an object with an
 * ID. LoadTransformData restores the parent through LoadParent before it touches the numbers. The
 * helpers in the unnamed namespace translate between hand bones and the character and hand kept in
 * the record.
 */
#include "velakit/save/RememberTransform.h"

#include <vector>

#include "engine/content/FieldVisitor.h"
#include "engine/core/NumberText.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "velakit/characters/Char.h"
#include "velakit/characters/Player.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/StateHandler.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/save/LevelStorage.h"
#include "velakit/save/Serializer.h"
#include "velakit/save/TransformData.h"

namespace Vela {
namespace {

Engine::SceneObject* HandOf(const Char& character, Hand hand) {
    return (hand == Hand::Left ? character.leftHandBone : character.rightHandBone).Get();
}

/// The hand of the nearest character above `parent` that `parent` is, if it is one.
bool IsHeldBy(const Engine::Transform& parent, const Char*& holder, Hand& hand) {
    // The walk starts at `parent` itself and ends at the first character found: with character B
    // riding under character A, an item in B's hand is compared with B's hands and not A's.
    for (const Engine::Transform* t = &parent; t != nullptr; t = t->Parent()) {
        if (const Char* character = t->Owner().GetComponent<Char>()) {
            for (Hand which : {Hand::Left, Hand::Right}) {
                if (HandOf(*character, which) == &parent.Owner()) {
                    holder = character;
                    hand = which;
                    return true;
                }
            }
            // A part of the character that is not a hand bone counts as not held; SaveParent then
            // tries the parent's own ID.
            return false;
        }
    }
    return false;
}

/// The player with that ID: the active one for -1, else that player's instance in the scenes.
Player* PlayerWithID(int32_t playerID) {
    // SaveParent writes -1 for the local player, so the item goes to whoever is active at load
    // time.
    if (playerID == -1) {
        return KickStarter::player();
    }
    std::vector<Player*> players;
    Engine::SceneWorld::Get().FindAll(players, true);
    for (Player* player : players) {
        if (player->ID == playerID) {
            return player;
        }
    }
    return nullptr;
}

Engine::Transform* HandOrSelf(const Char& character, Hand hand) {
    // Without a hand bone the character's own transform is used, so the result is never null.
    Engine::SceneObject* bone = HandOf(character, hand);
    return bone != nullptr ? &bone->transform : &character.Owner().transform;
}

}  // namespace

void RememberTransform::VisitFields(Engine::FieldVisitor& v) {
    ConstantID::VisitFields(v);
    v.Field("saveParent", saveParent);
    v.Field("saveScenePresence", saveScenePresence);
    v.Field("linkedPrefabID", linkedPrefabID);
    v.Field("transformSpace", transformSpace);
    v.Field("savePrevented", savePrevented);
}

void RememberTransform::OnEnable() {
    ConstantID::OnEnable();
    if (saveScenePresence) {
        if (LevelStorage* storage = KickStarter::levelStorage()) {
            storage->NoteScenePresence(*this);
        }
    }
}

TransformData RememberTransform::SaveTransformData() const {
    TransformData data;
    data.objectID = constantID;
    data.savePrevented = savePrevented;
    const Engine::Transform& transform = Owner().transform;
    // Nothing here records which space was used, so transformSpace must be the same at load. With
    // an unrotated, unscaled parent at x = 10 and the object at world x = 12, Global stores 12 and
    // Local stores 2.
    const bool global = transformSpace == GlobalLocal::Global;
    const Engine::Vector3 position = global ? transform.Position() : transform.LocalPosition();
    const Engine::Vector3 rotation =
        global ? transform.EulerAngles() : transform.LocalEulerAngles();
    const Engine::Vector3 scale = transform.LocalScale();
    data.LocX = position.x;
    data.LocY = position.y;
    data.LocZ = position.z;
    data.RotX = rotation.x;
    data.RotY = rotation.y;
    data.RotZ = rotation.z;
    data.ScaleX = scale.x;
    data.ScaleY = scale.y;
    data.ScaleZ = scale.z;
    data.bringBack = saveScenePresence;
    data.linkedPrefabID = saveScenePresence ? linkedPrefabID : 0;
    if (saveParent) {
        SaveParent(data);
    }
    return data;
}

void RememberTransform::SaveParent(TransformData& data) const {
    const Engine::Transform* parent = Owner().transform.Parent();
    if (parent == nullptr) {
        return;
    }
    const Char* holder = nullptr;
    Hand hand = Hand::Left;
    if (IsHeldBy(*parent, holder, hand)) {
        // Player is a kind of Char, so it is tested first. It is known by its player number and
        // needs no constant ID: a non-local player with ID 3 is stored as 3 and found again by
        // PlayerWithID.
        if (const auto* player = dynamic_cast<const Player*>(holder)) {
            data.parentIsPlayer = true;
            data.parentID = 0;
            data.parentPlayerID = player->IsLocalPlayer() ? -1 : player->ID;
            data.heldHand = hand;
            return;
        }
        // An ID of 0 counts as none; control then falls to the warning below without trying the
        // hand bone's own ID.
        if (const int32_t holderID = Serializer::GetConstantID(&holder->Owner(), false)) {
            data.parentIsNPC = true;
            data.parentID = holderID;
            data.heldHand = hand;
            return;
        }
    } else if (const int32_t parentID = Serializer::GetConstantID(&parent->Owner(), false)) {
        data.parentID = parentID;
        return;
    }
    // Recording "no parent" would take the object out from under its parent on return; it stays
    // where it is instead.
    data.keepParent = true;
    VelaDebug::LogWarning(
        "Could not save " + Owner().name + "'s parent since it has no Constant ID", &Owner());
}

void RememberTransform::LoadTransformData(const TransformData& data) {
    // Restored before the early return, so a later save carries the flag on.
    savePrevented = data.savePrevented;
    if (savePrevented) {
        return;
    }
    // The parent goes first because local values are measured from it.
    LoadParent(data);
    Engine::Transform& transform = Owner().transform;
    const Engine::Vector3 position{data.LocX, data.LocY, data.LocZ};
    const Engine::Vector3 rotation{data.RotX, data.RotY, data.RotZ};
    if (transformSpace == GlobalLocal::Global) {
        transform.SetPosition(position);
        transform.SetEulerAngles(rotation);
    } else {
        transform.SetLocalPosition(position);
        transform.SetLocalEulerAngles(rotation);
    }
    transform.SetLocalScale({data.ScaleX, data.ScaleY, data.ScaleZ});
}

void RememberTransform::LoadParent(const TransformData& data) {
    Engine::Transform& transform = Owner().transform;
    if (data.parentIsPlayer) {
        // If the player is not found, the object keeps its current parent.
        if (const Player* player = PlayerWithID(data.parentPlayerID)) {
            transform.SetParent(HandOrSelf(*player, data.heldHand), false);
        }
        return;
    }
    if (data.parentID != 0) {
        // The object's own scene first: a sub-scene's parent is one of its own objects.
        Engine::SceneObject* parent =
            ConstantID::GetComponent<Engine::SceneObject>(data.parentID, Owner().GetScene());
        if (parent == nullptr) {
            return;
        }
        const Char* character = data.parentIsNPC ? parent->GetComponent<Char>() : nullptr;
        transform.SetParent(
            character != nullptr ? HandOrSelf(*character, data.heldHand) : &parent->transform,
            false);
        return;
    }
    // No parent was recorded, so the object is detached, unless the save marked the parent as one
    // it could not identify.
    if (saveParent && !data.keepParent) {
        transform.SetParent(nullptr, false);
    }
}

void RememberTransform::OnSpawn() {
    if (linkedPrefabID == 0) {
        return;
    }
    StateHandler* handler = KickStarter::stateHandler();
    if (handler == nullptr) {
        return;
    }
    // The object's ConstantID components, this one included, share one new ID, so they still agree
    // with each other after the spawn.
    const int32_t newID = handler->GetConstantIDManager().NewSpawnedID();
    std::vector<ConstantID*> ids;
    Owner().GetComponents(ids);
    for (ConstantID* id : ids) {
        id->SetConstantID(newID);
    }
    VelaDebug::Log("Spawned new instance of " + Owner().name +
                       ", given new ID: " + Engine::NumberText::FormatInt(newID),
                   &Owner());
}

}  // namespace Vela
