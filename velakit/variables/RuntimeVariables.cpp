/*
 * Owns the live global variables and the custom text tokens, from start-up to saving.
 * TransferFromManager fills the list from the authored variables, and OnInitPersistentEngine then
 * works on that list, applying options-linked values before syncing linked variables. Presets are
 * looked up in the manager but applied to the live copies. Custom tokens are kept in an ordered
 * list, which decides how text is replaced and is written to and read from a single save string.
 */
#include "velakit/variables/RuntimeVariables.h"

#include "engine/core/NumberText.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/save/MainData.h"
#include "velakit/save/VariablesText.h"
#include "velakit/variables/GlobalVariables.h"
#include "velakit/variables/OptionsVariableLink.h"
#include "velakit/variables/VariablesManager.h"
#include "velakit/variables/detail/TokenText.h"

namespace Vela {

void RuntimeVariables::TransferFromManager() {
    VariablesManager* manager = KickStarter::variablesManager();
    if (manager == nullptr) {
        return;
    }
    // Reached only with a manager present, so a missing one leaves the current list intact.
    // Clearing invalidates pointers obtained earlier through GlobalVariables.
    globalVars.clear();
    globalVars.reserve(manager->vars.size());
    for (const GVar& authored : manager->vars) {
        globalVars.push_back(authored);
        // Runs on the copy in the live list, leaving the authored variable unchanged.
        globalVars.back().CreateRuntimeTranslations();
    }
}

void RuntimeVariables::OnInitPersistentEngine() {
    AssignOptionsLinkedVariables();
    LinkAllValues();
}

void RuntimeVariables::AssignOptionsLinkedVariables() {
    OptionsVariableLink* options = OptionsVariableLink::Active();
    if (options == nullptr) {
        return;
    }
    std::optional<std::string> linked = options->LinkedVariables();
    // No options record and an empty text are treated alike: the variables keep the values they
    // have.
    if (!linked || linked->empty()) {
        return;
    }
    // An assigned handler replaces the built-in reader entirely. Both receive true, which limits
    // the change to options-linked variables.
    if (assignVariables) {
        assignVariables(*linked, true);
    } else {
        VariablesText::AssignVariables(*linked, true);
    }
}

void RuntimeVariables::LinkAllValues() {
    for (GVar& variable : globalVars) {
        if (variable.link != VarLink::PlaymakerVariable && variable.link != VarLink::CustomScript) {
            continue;
        }
        // The flag chooses which side wins at start-up: set, the linked source overwrites the
        // variable; clear, the variable's value is pushed to the source.
        if (variable.updateLinkOnStart) {
            variable.Download(VariableLocation::Global);
        } else {
            variable.Upload(VariableLocation::Global);
        }
    }
}

void RuntimeVariables::SetCustomToken(int32_t id, const std::string& replacementText) {
    for (auto it = customTokens.begin(); it != customTokens.end(); ++it) {
        if (it->ID == id) {
            // Erasing invalidates the iterator, so the loop must end here. One removal is enough
            // as long as IDs enter the list through this method.
            customTokens.erase(it);
            break;
        }
    }
    customTokens.push_back(CustomToken{id, replacementText});
}

// Tokens are applied one after another to the same text, so order matters. If token 1 is replaced
// by "[token:2]" and token 2 comes later in the list, that result is replaced too; in the reverse
// order it stays.
std::string RuntimeVariables::ConvertCustomTokens(const std::string& text) const {
    if (text.find("[token:") == std::string::npos) {
        return text;
    }
    std::string result = text;
    // The limit is derived from the original text's length, before any replacement makes it grow.
    const size_t limit = detail::TokenTextLimit(text.size());
    bool complete = true;
    for (const CustomToken& token : customTokens) {
        std::string key = "[token:" + Engine::NumberText::FormatInt(token.ID) + "]";
        // The compound assignment does not short-circuit, so later tokens are still tried after
        // one could not be fully replaced.
        complete &= detail::ReplaceAllBounded(result, key, token.replacementText, limit);
    }
    if (!complete) {
        VelaDebug::LogWarning(
            "Some custom tokens were left in the text, as replacing them would "
            "make it too long.");
    }
    return result;
}

// Tokens 3 and 5 with the texts Ann and Bob give "3:Ann|5:Bob". An empty list gives empty text,
// which AssignCustomTokensFromString takes as no change.
std::string RuntimeVariables::GetCustomTokensAsString() const {
    std::string text;
    for (size_t i = 0; i < customTokens.size(); ++i) {
        if (i > 0) {
            text += '|';
        }
        text += Engine::NumberText::FormatInt(customTokens[i].ID);
        text += ':';
        // The text is escaped because the reader splits on "|" and ":".
        text += AdvGame::PrepareStringForSaving(customTokens[i].replacementText);
    }
    return text;
}

void RuntimeVariables::AssignCustomTokensFromString(const std::string& text) {
    if (text.empty()) {
        return;
    }
    customTokens.clear();
    std::string_view rest = text;
    while (true) {
        size_t bar = rest.find('|');
        // For the last piece find gives npos, and substr then takes all that remains.
        std::string_view piece = rest.substr(0, bar);
        size_t colon = piece.find(':');
        int32_t id = Engine::NumberText::ParseInt(piece.substr(0, colon), 0);
        // A piece without a colon adds no token. In "3:Ann|x|5:Bob" the middle piece is skipped
        // and tokens 3 and 5 are kept.
        if (colon != std::string_view::npos) {
            std::string_view value = piece.substr(colon + 1);
            // The value ends at a second colon, so anything after it in the piece is dropped.
            value = value.substr(0, value.find(':'));
            customTokens.push_back(
                CustomToken{id, AdvGame::PrepareStringForLoading(std::string(value))});
        }
        if (bar == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(bar + 1);
    }
}

void RuntimeVariables::AssignFromPreset(const VarPreset& preset, bool ignoreOptionLinked) {
    for (GVar& variable : globalVars) {
        // Tested before the preset lookup, so player options survive a preset even when it holds
        // values for them.
        if (ignoreOptionLinked && variable.link == VarLink::OptionsData) {
            continue;
        }
        if (const PresetValue* value = preset.GetPresetValue(variable.id)) {
            variable.SetIntegerValue(value->val);
            variable.SetFloatValue(value->floatVal);
            variable.SetTextValue(value->textVal);
            variable.SetVector3Value(value->vector3Val);
            variable.SetGameObjectValue(value->gameObjectVal.Get());
            // Sent once after all five values are set, so linked targets receive the finished
            // state.
            variable.Upload(VariableLocation::Global);
        }
    }
}

void RuntimeVariables::AssignFromPreset(int32_t presetID, bool ignoreOptionLinked) {
    if (VarPreset* preset = GetPreset(presetID)) {
        AssignFromPreset(*preset, ignoreOptionLinked);
    }
}

// Presets belong to the manager, so the returned pointer is to authored data and not a copy.
VarPreset* RuntimeVariables::GetPreset(int32_t presetID) {
    VariablesManager* manager = KickStarter::variablesManager();
    return manager != nullptr ? manager->GetPreset(presetID) : nullptr;
}

void RuntimeVariables::SaveMainData(MainData& mainData) {
    // Linked variables may have changed at their source, so they are fetched before the list is
    // written as text.
    GlobalVariables::DownloadAll();
    mainData.runtimeVariablesData =
        VariablesText::CreateVariablesData(globalVars, false, VariableLocation::Global);
    mainData.customTokenData = GetCustomTokensAsString();
}

}  // namespace Vela
