/*
 * Writes a comment text to the log at a chosen level. AssignValues converts the tokens in the text
 * and Run logs the result, so the message shows the parameter values and language as they stood
 * when AssignValues ran.
 */
#include "velakit/actions/catalogue/ActionComment.h"

#include "engine/content/FieldVisitor.h"
#include "velakit/actions/ActionList.h"
#include "velakit/actions/ParameterTokens.h"
#include "velakit/core/AdvGame.h"
#include "velakit/variables/LanguageQueries.h"

namespace Vela {

void ActionComment::VisitFields(Engine::FieldVisitor& v) {
    Action::VisitFields(v);
    v.Field("commentText", commentText);
    v.Field("velaLogType", velaLogType);
}

void ActionComment::AssignValues(ParameterList* parameters) {
    const ParameterTokens tokens(parameters);
    convertedText = AdvGame::ConvertTokens(
        commentText, LanguageQueries::Current().CurrentLanguage(), nullptr, &tokens);
}

float ActionComment::Run() {
    // An empty converted text logs nothing, even when commentText itself is not empty.
    if (velaLogType == VelaLogType::No || convertedText.empty()) {
        return 0;
    }
    switch (velaLogType) {
        case VelaLogType::AsInfo:
            Log(convertedText, parentList_.Get());
            break;
        case VelaLogType::AsWarning:
            LogWarning(convertedText, parentList_.Get());
            break;
        case VelaLogType::AsError:
            LogError(convertedText, parentList_.Get());
            break;
        // Already handled by the early return above, so nothing is left to do for it.
        case VelaLogType::No:
            break;
    }
    return 0;
}

}  // namespace Vela
