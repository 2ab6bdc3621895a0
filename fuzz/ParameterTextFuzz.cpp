// Parameter save text: the text a list with one parameter of each type saves its values as and
// loads them from (paused lists keep it in saves). What it saves again keeps one piece per
// parameter, and no piece holds the separator, "|" or ":", which the save texts around it use.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzGame.h"
#include "FuzzSupport.h"

namespace {

using VelaFuzz::Require;

void RequireSaveable(const std::string& saved, size_t parameters) {
    constexpr std::string_view separator = Vela::ActionList::parameterSeparator;
    size_t pieces = 1;
    for (size_t at = saved.find(separator); at != std::string::npos;
         at = saved.find(separator, at + separator.size())) {
        ++pieces;
    }
    Require(pieces == parameters, "the saved text has one piece per parameter");
    Require(saved.find_first_of("|:") == std::string::npos,
            "the saved text holds no \"|\" or \":\"");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VelaFuzz::FuzzGame& game = VelaFuzz::FuzzGame::Get();
    game.Reset();
    Vela::ActionList& list = game.Authored();

    list.SetParameterData(VelaFuzz::Text(data, size));
    for (const Vela::ActionParameter& parameter : list.parameters) {
        parameter.GetLabel();
    }
    const std::string saved = list.GetParameterData();
    RequireSaveable(saved, list.parameters.size());

    list.SetParameterData(saved);
    // Escapes ("*PIPE*") written by hand in a value read back as what they stand for, so only a
    // text without them must come back unchanged.
    if (saved.find('*') == std::string::npos) {
        Require(list.GetParameterData() == saved, "a saved text loads back to itself");
    }
    return 0;
}
