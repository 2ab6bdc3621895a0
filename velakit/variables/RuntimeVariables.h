#pragma once
// The live global variables and the custom text tokens (on the persistent engine object).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "velakit/variables/CustomToken.h"
#include "velakit/variables/GVar.h"
#include "velakit/variables/VarPreset.h"

namespace Vela {

struct MainData;

class RuntimeVariables final : public Engine::Component {
public:
    /// The live global variables.
    std::vector<GVar> globalVars;
    std::vector<CustomToken> customTokens;

    /// Restores the global variables from variable-list text; `fromOptions` touches only the
    /// options-linked ones. Unset, the save records' own reader does it.
    static inline std::function<void(const std::string& text, bool fromOptions)> assignVariables;

    /// Keys of the "[key:value]" tokens that game code replaces (OnRequestTextTokenReplacement).
    const std::vector<std::string>& TextEventTokenKeys() const { return textEventTokenKeys_; }
    void SetTextEventTokenKeys(std::vector<std::string> keys) {
        textEventTokenKeys_ = std::move(keys);
    }

    /// Rebuilds the live list as a copy of the authored one (when the manager exists).
    void TransferFromManager();
    /// Start-up of the persistent engine object: options-linked values, then the links.
    void OnInitPersistentEngine();
    /// Applies the active profile's options-linked values.
    void AssignOptionsLinkedVariables();
    /// Each variable linked to an add-on or to game code downloads (`updateLinkOnStart`) or
    /// uploads.
    void LinkAllValues();

    /// Replaces the token with that ID (it moves to the end of the list).
    void SetCustomToken(int32_t id, const std::string& replacementText);
    void ClearCustomTokens() { customTokens.clear(); }
    /// Replaces every "[token:ID]" of each custom token, in list order.
    std::string ConvertCustomTokens(const std::string& text) const;
    /// Downloads every global variable, then writes them (without the options-linked ones) and
    /// the custom tokens into the record.
    void SaveMainData(MainData& mainData);

    /// The tokens as save text: "ID:escaped text" joined by "|".
    std::string GetCustomTokensAsString() const;
    /// Empty text changes nothing; otherwise replaces the tokens with those in the text.
    void AssignCustomTokensFromString(const std::string& text);

    /// Gives every global variable the preset holds a value for all five values and uploads
    /// it; with `ignoreOptionLinked`, options-linked variables are left alone.
    void AssignFromPreset(const VarPreset& preset, bool ignoreOptionLinked = false);
    /// Does nothing when the manager has no preset with that ID.
    void AssignFromPreset(int32_t presetID, bool ignoreOptionLinked = false);
    /// The manager's preset with that ID, or none.
    VarPreset* GetPreset(int32_t presetID);

private:
    std::vector<std::string> textEventTokenKeys_;
};

}  // namespace Vela
