/*
 * Writes one authored texture path into the image controls found under the element's linked ID,
 * again on each display, so a changed path shows the next time.
 */
#include "velakit/menus/elements/MenuGraphic.h"

#include "engine/content/FieldVisitor.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiImage.h"

namespace Vela {

void MenuGraphic::VisitFields(Engine::FieldVisitor& v) {
    MenuElement::VisitFields(v);
    v.Field("graphicType", graphicType);
    v.Field("graphic", graphic);
}

void MenuGraphic::LinkUi(Menu& menu, Engine::Canvas* canvas, bool addEventListeners) {
    MenuElement::LinkUi(menu, canvas, addEventListeners);
    // Either kind of control may carry the ID, so both are looked up; PreDisplay skips a reference
    // that is empty.
    uiImage_ = FindUiControl<Engine::UiImage>(canvas, linkedUiID);
    uiRawImage_ = FindUiControl<Engine::RawImage>(canvas, linkedUiID);
}

void MenuGraphic::PreDisplay(int32_t /*slot*/, int32_t /*languageNumber*/, bool /*isActive*/) {
    if (Engine::UiImage* image = uiImage_.Get()) {
        image->texture = graphic;
    }
    if (Engine::RawImage* raw = uiRawImage_.Get()) {
        raw->texture = graphic;
    }
}

}  // namespace Vela
