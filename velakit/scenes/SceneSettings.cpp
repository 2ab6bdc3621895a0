#include "velakit/scenes/SceneSettings.h"

#include "engine/content/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "velakit/actions/Cutscene.h"
#include "velakit/characters/NavMeshBase.h"
#include "velakit/core/ManagerPackage.h"
#include "velakit/effects/SortingMap.h"

namespace Vela {

void SceneSettings::VisitFields(Engine::FieldVisitor& v) {
    Engine::Component::VisitFields(v);
    v.Field("requiredManagerPackage", requiredManagerPackage);
    v.Field("cutsceneOnStart", cutsceneOnStart);
    v.Field("cutsceneOnLoad", cutsceneOnLoad);
    v.Field("navMesh", navMesh);
    v.Field("defaultPlayerStart", defaultPlayerStart);
    v.Field("sortingMap", sortingMap);
    v.Field("tintMap", tintMap);
    v.Field("overrideCameraPerspective", overrideCameraPerspective);
}

}  // namespace Vela
