#pragma once
// The cursor manager: the authored cursor settings. The drawing pass reads how the cursor is
// rendered; labels read the icons' verbs, the look verb and the item prefixes; the interaction
// code reads what runs for an icon a hotspot does not handle.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "velakit/input/CursorIcon.h"
#include "velakit/input/CursorUnhandledInteraction.h"
#include "velakit/inventory/InvInteraction.h"

namespace Vela {

class ActionListAsset;

/// Who draws the cursor: the framework, or the platform's own pointer.
enum class CursorRendering : int32_t { Software = 0, Hardware = 1 };

/// How the use and look icons share the cursor.
enum class LookUseCursorAction : int32_t {
    DisplayBothSideBySide = 0,
    DisplayUseIcon = 1,
    RightClickCyclesModes = 2,
};

class CursorManager final : public Engine::Object {
public:
    CursorRendering cursorRendering = CursorRendering::Software;
    std::vector<CursorIcon> cursorIcons;
    /// The look verb.
    HotspotPrefix lookCursorLabel{"Examine", -1};
    /// The words around a held item's name: "Use" … "on", and in give mode "Give" … "to".
    HotspotPrefix hotspotPrefix1{"Use", -1};
    HotspotPrefix hotspotPrefix2{"on", -1};
    HotspotPrefix hotspotPrefix3{"Give", -1};
    HotspotPrefix hotspotPrefix4{"to", -1};
    /// Icons a hotspot does not handle run the matching `unhandledCursorInteractions` entry.
    bool allowUnhandledIcons = false;
    /// The unhandled list receives the hotspot as its first parameter.
    bool passUnhandledHotspotAsParameter = false;
    std::vector<CursorUnhandledInteraction> unhandledCursorInteractions;
    LookUseCursorAction lookUseCursorAction = LookUseCursorAction::DisplayBothSideBySide;

    void VisitFields(Engine::FieldVisitor& visitor) override;

    /// The icon with the ID, or none.
    const CursorIcon* GetCursorIconFromID(int32_t id) const;
    /// The label of the icon with the ID in a language; empty when there is no such icon.
    std::string GetLabelFromID(int32_t id, int32_t languageNumber) const;
    /// The list run for the icon on a hotspot without an interaction for it, or none.
    ActionListAsset* GetUnhandledInteraction(int32_t iconID) const;
    /// True unless a right click cycles the cursor modes instead of examining.
    bool RightClickExamines() const;
};

}  // namespace Vela
