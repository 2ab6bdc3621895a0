#include "velakit/scenes/SceneSettings.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/core/ManagerPackage.h"

namespace Vela {

void SceneSettings::VisitFields(Engine::FieldVisitor& v) {
    Engine::Component::VisitFields(v);
    v.Field("requiredManagerPackage", requiredManagerPackage);
}

}  // namespace Vela
