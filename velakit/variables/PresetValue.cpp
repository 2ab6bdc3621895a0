/*
 * Captures one variable's ID and values for a preset and exposes them to a field visitor.
 */
#include "velakit/variables/PresetValue.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/variables/GVar.h"

namespace Vela {

// Copies the stored fields directly, whatever the variable's type, so a preset can later restore
// all five values. Nothing is downloaded first.
PresetValue::PresetValue(const GVar& variable)
    : id(variable.id),
      val(variable.val),
      floatVal(variable.floatVal),
      textVal(variable.textVal),
      vector3Val(variable.vector3Val),
      gameObjectVal(variable.gameObjectVal) {}

void PresetValue::VisitFields(Engine::FieldVisitor& v) {
    v.Field("id", id);
    v.Field("val", val);
    v.Field("floatVal", floatVal);
    v.Field("textVal", textVal);
    v.Field("vector3Val", vector3Val);
    v.Field("gameObjectVal", gameObjectVal);
}

}  // namespace Vela
