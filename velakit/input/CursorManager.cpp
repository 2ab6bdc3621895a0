/*
 * Holds the authored cursor settings and answers lookups on them by icon ID. Both lookups scan
 * their list in order, so the first entry wins when an ID appears twice, and a missing ID gives
 * null or an empty label.
 */
#include "velakit/input/CursorManager.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/actions/ActionListAsset.h"

namespace Vela {

void CursorManager::VisitFields(Engine::FieldVisitor& v) {
    Engine::Object::VisitFields(v);
    v.Field("cursorRendering", cursorRendering);
    v.Field("cursorIcons", cursorIcons);
    v.Field("lookCursorLabel", lookCursorLabel);
    v.Field("hotspotPrefix1", hotspotPrefix1);
    v.Field("hotspotPrefix2", hotspotPrefix2);
    v.Field("hotspotPrefix3", hotspotPrefix3);
    v.Field("hotspotPrefix4", hotspotPrefix4);
    v.Field("allowUnhandledIcons", allowUnhandledIcons);
    v.Field("passUnhandledHotspotAsParameter", passUnhandledHotspotAsParameter);
    v.Field("unhandledCursorInteractions", unhandledCursorInteractions);
    v.Field("lookUseCursorAction", lookUseCursorAction);
}

// The pointer leads into `cursorIcons`, so it must not be kept across a change to that list.
const CursorIcon* CursorManager::GetCursorIconFromID(int32_t id) const {
    for (const CursorIcon& icon : cursorIcons) {
        if (icon.id == id) {
            return &icon;
        }
    }
    return nullptr;
}

std::string CursorManager::GetLabelFromID(int32_t id, int32_t languageNumber) const {
    const CursorIcon* icon = GetCursorIconFromID(id);
    return icon != nullptr ? icon->GetLabel(languageNumber) : std::string();
}

// `allowUnhandledIcons` is not tested here; a caller that honours it must do so itself. A matching
// entry ends the search even if its list is unset.
ActionListAsset* CursorManager::GetUnhandledInteraction(int32_t iconID) const {
    for (const CursorUnhandledInteraction& entry : unhandledCursorInteractions) {
        if (entry.iconID == iconID) {
            return entry.actionList.Get();
        }
    }
    return nullptr;
}

bool CursorManager::RightClickExamines() const {
    return lookUseCursorAction != LookUseCursorAction::RightClickCyclesModes;
}

}  // namespace Vela
