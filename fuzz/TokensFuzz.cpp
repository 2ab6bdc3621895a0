// Text tokens: the custom tokens' save text (input piece 1), a text value that tokens may read
// (piece 2) and a text whose tokens are replaced (piece 3), split at NUL bytes. Replacement
// stays within its length bound, and the custom tokens saved again load back the same tokens.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzGame.h"
#include "FuzzSupport.h"
#include "velakit/actions/ParameterTokens.h"
#include "velakit/core/AdvGame.h"
#include "velakit/core/KickStarter.h"
#include "velakit/variables/GlobalVariables.h"
#include "velakit/variables/RuntimeVariables.h"
#include "velakit/variables/detail/TokenText.h"

namespace {
// The global String variable "Note" of fuzz/content.
constexpr int32_t kNote = 6;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using VelaFuzz::Require;
    VelaFuzz::FuzzGame& game = VelaFuzz::FuzzGame::Get();
    game.Reset();
    const std::vector<std::string> texts = VelaFuzz::Pieces(data, size, 3);
    Vela::RuntimeVariables& variables = *Vela::KickStarter::runtimeVariables();

    variables.AssignCustomTokensFromString(texts[0]);
    Vela::GlobalVariables::GetVariable(kNote)->SetStringValue(texts[1]);
    const Vela::ParameterTokens parameters(game.Authored().GetParameters());
    const std::string converted = Vela::AdvGame::ConvertTokens(texts[2], 0, nullptr, &parameters);
    Require(converted.size() <= Vela::detail::TokenTextLimit(texts[2].size()),
            "replacing tokens keeps the text within its length bound");

    const std::vector<Vela::CustomToken> tokens = variables.customTokens;
    const std::string saved = variables.GetCustomTokensAsString();
    variables.ClearCustomTokens();
    variables.AssignCustomTokensFromString(saved);
    Require(variables.customTokens.size() == tokens.size(), "every custom token loads back");
    for (size_t i = 0; i < tokens.size(); ++i) {
        Require(variables.customTokens[i].ID == tokens[i].ID, "a custom token keeps its ID");
    }
    return 0;
}
