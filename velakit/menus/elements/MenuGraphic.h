#pragma once
// A menu element that shows a picture: its own texture. Portraits, documents' and objectives'
// pictures come from systems this build keeps no pictures for, so those show the element's own
// texture too.

#include <cstdint>
#include <string>

#include "velakit/menus/MenuElement.h"

namespace Engine {
class RawImage;
class UiImage;
}  // namespace Engine

namespace Vela {

enum class Vela_GraphicType : int32_t {
    Normal = 0,
    DialoguePortrait = 1,
    DocumentTexture = 2,
    ObjectiveTexture = 3,
};

class MenuGraphic : public MenuElement {
public:
    MenuGraphic() { isClickable = false; }

    Vela_GraphicType graphicType = Vela_GraphicType::Normal;
    /// A texture path under the content folder.
    std::string graphic;

    // MenuElement
    void VisitFields(Engine::FieldVisitor& visitor) override;
    void LinkUi(Menu& menu, Engine::Canvas* canvas, bool addEventListeners) override;
    void PreDisplay(int32_t slot, int32_t languageNumber, bool isActive) override;

private:
    Engine::Ref<Engine::UiImage> uiImage_;
    Engine::Ref<Engine::RawImage> uiRawImage_;
};

}  // namespace Vela
