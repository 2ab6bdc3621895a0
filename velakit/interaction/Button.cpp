/*
 * Builds the hover text for one hotspot interaction and handles the record's field listing,
 * copying and comparison with defaults. For the text, the hotspot says which kind of interaction
 * the button is, that kind picks a verb, and the hotspot's name is joined on last. Item verbs are
 * assembled from two prefixes around the item's name. Settings and cursor labels are looked up
 * through KickStarter on each call, so nothing is cached here.
 */
#include "velakit/interaction/Button.h"

#include <optional>

#include "engine/content/FieldVisitor.h"
#include "engine/core/TextCase.h"
#include "velakit/actions/ActionListAsset.h"
#include "velakit/actions/Interaction.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/input/CursorManager.h"
#include "velakit/interaction/Hotspot.h"
#include "velakit/inventory/InvItem.h"
#include "velakit/variables/LanguageQueries.h"

namespace Vela {

namespace {

// Translations come through the language queries; without them every language reads the
// authored text.
std::string PrefixText(const HotspotPrefix& prefix, int32_t language) {
    // Language 0 is the authored text, and a negative lineID means there is no line to look up;
    // both fall through to the label.
    if (language > 0 && prefix.lineID >= 0 && LanguageQueries::Current().lineText) {
        return LanguageQueries::Current().lineText(prefix.lineID, language);
    }
    return prefix.label;
}

// The held item's name between its two prefixes, such as "Use key on" or "Give key to".
std::string ItemPrefixLabel(const InvInstance& instance, const CursorManager& cursors,
                            int32_t language) {
    // The item is dereferenced unchecked, so callers must first make sure that Item() is not null.
    const InvItem& item = *instance.Item();
    const SettingsManager* settings = KickStarter::settingsManager();
    const bool give = instance.SelectItemMode() == SelectItemMode::Give && settings != nullptr &&
                      settings->canGiveItems;
    // Giving keeps the give words even for an item with its own use syntax.
    const HotspotPrefix* before = &cursors.hotspotPrefix1;
    const HotspotPrefix* after = &cursors.hotspotPrefix2;
    // With Give mode but canGiveItems off, or no settings manager, this branch is skipped and the
    // item reads as a use: its own prefixes if it overrides them, otherwise the first cursor pair.
    if (give) {
        before = &cursors.hotspotPrefix3;
        after = &cursors.hotspotPrefix4;
    } else if (item.overrideUseSyntax) {
        before = &item.hotspotPrefix1;
        after = &item.hotspotPrefix2;
    }
    std::string name = item.GetLabel(language);
    // Lowercasing comes after translation and touches ASCII letters only, so accented capitals
    // keep their case.
    if (item.canBeLowerCase) {
        name = Engine::ToLowerAscii(name);
    }
    return AdvGame::CombineLanguageString(
        AdvGame::CombineLanguageString(PrefixText(*before, language), name, language),
        PrefixText(*after, language), language);
}

}  // namespace

// A field added to Button needs a line here and a comparison in IsButtonModified; CopyButton picks
// it up through whole-struct assignment.
void Button::VisitFields(Engine::FieldVisitor& v) {
    v.Field("interaction", interaction);
    v.Field("assetFile", assetFile);
    v.Field("customScriptObject", customScriptObject);
    v.Field("customScriptFunction", customScriptFunction);
    v.Field("isDisabled", isDisabled);
    v.Field("invID", invID);
    v.Field("iconID", iconID);
    v.Field("selectItemMode", selectItemMode);
    v.Field("playerAction", playerAction);
    v.Field("setProximity", setProximity);
    v.Field("proximity", proximity);
    v.Field("faceAfter", faceAfter);
    v.Field("isBlocking", isBlocking);
    v.Field("parameterID", parameterID);
    v.Field("invParameterID", invParameterID);
}

void Button::CopyButton(const Button& other) {
    // Saved first because the assignment overwrites it. Copying a new button over one set to Give
    // therefore leaves Give, and IsButtonModified still returns true.
    const SelectItemMode keep = selectItemMode;
    *this = other;
    selectItemMode = keep;
}

bool Button::IsButtonModified() const {
    // Comparing with a default-constructed button keeps the header's initialisers as the only list
    // of defaults. Proximity is compared exactly, so 1.001 counts as modified.
    const Button fresh;
    return interaction.Get() != nullptr || assetFile.Get() != nullptr ||
           customScriptObject.Get() != nullptr ||
           customScriptFunction != fresh.customScriptFunction || isDisabled != fresh.isDisabled ||
           invID != fresh.invID || iconID != fresh.iconID ||
           selectItemMode != fresh.selectItemMode || playerAction != fresh.playerAction ||
           setProximity != fresh.setProximity || proximity != fresh.proximity ||
           faceAfter != fresh.faceAfter || isBlocking != fresh.isBlocking ||
           parameterID != fresh.parameterID || invParameterID != fresh.invParameterID;
}

std::string Button::GetFullLabel(const Hotspot& hotspot, const InvInstance* invInstance,
                                 int32_t language) const {
    // Without a cursor manager the labels still read as a new one's would.
    std::optional<CursorManager> fallback;
    const CursorManager* cursors = KickStarter::cursorManager();
    if (cursors == nullptr) {
        // The fallback is built only when needed and lives at function scope, so the pointer stays
        // valid until the return.
        cursors = &fallback.emplace();
    }

    std::string verb;
    // The button does not store its own kind, so the hotspot works it out from this button's
    // address.
    switch (hotspot.GetButtonInteractionType(this)) {
        case HotspotInteractionType::Examine:
            verb = PrefixText(cursors->lookCursorLabel, language);
            break;
        case HotspotInteractionType::Use:
        case HotspotInteractionType::UnhandledUse:
            verb = cursors->GetLabelFromID(iconID, language);
            break;
        case HotspotInteractionType::Inventory:
            // Without a usable item the verb stays empty, which makes the whole label empty.
            if (InvInstance::IsValid(invInstance) && invInstance->Item() != nullptr) {
                verb = ItemPrefixLabel(*invInstance, *cursors, language);
            }
            break;
        default:
            break;
    }
    if (verb.empty()) {
        return {};
    }
    // With prefixes "Use" and "on", item "key" and hotspot "door", the verb arrives as "Use key
    // on" and the result is "Use key on door".
    return AdvGame::CombineLanguageString(verb, hotspot.GetName(language, true), language);
}

}  // namespace Vela
