#pragma once
// Remembers where an object is: its place, its parent (a character's hand too) and, with
// `saveScenePresence`, whether it exists at all, so that an object removed from a scene stays
// removed and a spawned copy comes back from its template.

#include <cstdint>

#include "velakit/save/ConstantID.h"

namespace Vela {

struct TransformData;

/// Which space a remembered place is kept in.
enum class GlobalLocal : int32_t { Global = 0, Local = 1 };

class RememberTransform final : public ConstantID {
public:
    bool saveParent = false;
    /// Keep whether the object exists: recreate it from its template when it is missing, delete
    /// it when it was removed.
    bool saveScenePresence = false;
    /// The constant ID of the template it is recreated from (the ID its template's
    /// RememberTransform carries); 0 for an object authored into its scene.
    int32_t linkedPrefabID = 0;
    GlobalLocal transformSpace = GlobalLocal::Global;
    /// Set while the object's place must not be saved; a record saved with it set is not
    /// restored either.
    bool savePrevented = false;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    TransformData SaveTransformData() const;
    void LoadTransformData(const TransformData& data);
    /// A spawned copy of a template: every ConstantID on the copy takes a new number, from the
    /// range kept for copies.
    void OnSpawn();

protected:
    void OnEnable() override;

private:
    void SaveParent(TransformData& data) const;
    void LoadParent(const TransformData& data);
};

}  // namespace Vela
