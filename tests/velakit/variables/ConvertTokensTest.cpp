// Text tokens: every form, every occurrence, names that resolve to nothing, nesting, and the
// bounds that stop tokens which expand into themselves.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "tests/velakit/variables/VariablesFixture.h"
#include "velakit/core/AdvGame.h"
#include "velakit/variables/LanguageQueries.h"
#include "velakit/variables/TokenParameterSource.h"
#include "velakit/variables/Variables.h"
#include "velakit/variables/detail/TokenText.h"

namespace {

using Vela::AdvGame;
using Vela::GVar;

// List parameters by ID: text, label, and optionally a variable they name.
class TestParameters : public Vela::TokenParameterSource {
public:
    // A parameter that names no variable leaves the pointer null, and its [paramval:] token then
    // gives the plain text.
    struct Parameter {
        std::string text;
        std::string label;
        GVar* variable = nullptr;
    };
    std::map<int32_t, Parameter> parameters;

    // An unknown ID gives no value at all, which is not the same as empty text. The token then
    // stays as written, as [param:9] does below.
    std::optional<std::string> ParameterText(int32_t id) const override {
        auto it = parameters.find(id);
        return it != parameters.end() ? std::optional(it->second.text) : std::nullopt;
    }
    std::optional<std::string> ParameterLabel(int32_t id) const override {
        auto it = parameters.find(id);
        return it != parameters.end() ? std::optional(it->second.label) : std::nullopt;
    }
    // Null covers both an unknown ID and a known parameter without a variable. The two still end
    // differently: [paramval:9] stays, while [paramval:1] becomes "7".
    GVar* ParameterVariable(int32_t id) const override {
        auto it = parameters.find(id);
        return it != parameters.end() ? it->second.variable : nullptr;
    }
};

class ConvertTokensTest : public VelaTest::VariablesFixture {
protected:
    // Uses language 0 and passes no local variables. Local tokens still resolve then, as
    // [localvar:1] gives "Look up".
    static std::string Convert(const std::string& text,
                               const Vela::TokenParameterSource* parameters = nullptr) {
        return AdvGame::ConvertTokens(text, 0, nullptr, parameters);
    }
};

TEST_F(ConvertTokensTest, EachFormReplacedWhereItsTargetExists) {
    Vela::LanguageQueries::Current().lineText = [](int32_t line, int32_t) {
        return line == 3 ? std::string("Line three") : std::string();
    };
    TestParameters parameters;
    parameters.parameters[1] = {"7", "Count", nullptr};
    // Names a variable, so [paramval:2] gives that variable's value, 12, while [param:2] gives the
    // parameter's own text, "Score".
    parameters.parameters[2] = {"Score", "Which", &Global(0)};
    struct Case {
        std::string text;
        std::string expected;
    };
    // The case of a form's name does not matter, as [Var:2] shows. A token that fails does not
    // hold up the others, so "[var:99] [var:0]" still gets its 12. Unfinished tokens and those
    // with a wrong number of parts stay as they are.
    const Case cases[] = {
        {"[var:0] points", "12 points"},
        {"[Var:2]", "Cross"},
        {"[var:3]", "2.5"},
        {"[localvar:1]!", "Look up!"},
        {"[compvar:77:0] coins", "30 coins"},
        {"[line:3]", "Line three"},
        {"[line:4]", "[line:4]"},  // a line without text stays
        {"[param:1] [paramlabel:1]", "7 Count"},
        {"[paramval:1] [paramval:2] [param:2]", "7 12 Score"},
        {"[param:9] [paramlabel:9] [paramval:9]", "[param:9] [paramlabel:9] [paramval:9]"},
        {"[var:0][var:0]", "1212"},
        {"[var:99] [var:0]", "[var:99] 12"},
        {"[var:x] [var:] [var:1", "[var:x] [var:] [var:1"},
        {"[compvar:0:0] [compvar:5:0] [compvar:77] [compvar:77:9]",
         "[compvar:0:0] [compvar:5:0] [compvar:77] [compvar:77:9]"},
        {"[var:[var:0]]", "[var:12]"},  // the broken outer token stays, the inner one is seen
        {"no tokens [here]", "no tokens [here]"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Convert(c.text, &parameters), c.expected) << c.text;
    }
    // Without parameters, parameter tokens stay.
    EXPECT_EQ(Convert("[param:1]"), "[param:1]");
}

TEST_F(ConvertTokensTest, LanguageAndLocalVariablesGiven) {
    GVar& name = Global(1);
    // The first entry belongs to language 1, since language 0 is the original text.
    name.runtimeTranslations = {"Ada (fr)"};
    EXPECT_EQ(AdvGame::ConvertTokens("[var:1]", 1), "Ada (fr)");
    // A call that names no language falls back to this query, so the same text comes back without
    // the argument.
    Vela::LanguageQueries::Current().currentLanguage = [] { return 1; };
    EXPECT_EQ(AdvGame::ConvertTokens("[var:1]"), "Ada (fr)");

    Engine::SceneObject* other = World().CreateObject("Other");
    auto* locals = other->AddComponent<Vela::LocalVariables>();
    GVar steps = Make(Vela::VariableType::Integer);
    steps.val = 61;
    locals->localVars = {steps};
    // Local variables passed in are read in place of the default ones. ID 0 gives 61 from the
    // other object here, and 4 in the call without it.
    EXPECT_EQ(AdvGame::ConvertTokens("[localvar:0]", 0, locals), "61");
    EXPECT_EQ(AdvGame::ConvertTokens("[localvar:0]", 0), "4");
}

TEST_F(ConvertTokensTest, TokensInsideValuesExpandInLaterPasses) {
    // The first pass puts this text in place of [var:1], and a later pass turns it into "12 for
    // Look up".
    Global(1).textVal = "[var:0] for [localvar:1]";
    EXPECT_EQ(Convert("Hi [var:1]"), "Hi 12 for Look up");

    // Typed text holding token syntax is read like any other value.
    Global(1).textVal = "[token:4][var:2]";
    Runtime().SetCustomToken(4, "T");
    EXPECT_EQ(Convert("[var:1]"), "TCross");
}

TEST_F(ConvertTokensTest, SelfReferencesStop) {
    Engine::LogCapture log;
    // Expands to itself: the pass changes nothing, so it stops at once.
    Global(1).textVal = "[var:1]";
    EXPECT_EQ(Convert("[var:1]"), "[var:1]");
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 0u);

    // Two that name each other swap forever: the passes are bounded.
    Global(1).textVal = "[Var:2]";
    Global(2).type = Vela::VariableType::String;
    Global(2).textVal = "[var:1]";
    // Either text is right, because which one is left depends on whether the number of passes is
    // odd or even.
    std::string text = Convert("[var:1]");
    EXPECT_TRUE(text == "[var:1]" || text == "[Var:2]") << text;
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "kept expanding"));

    // One that grows fourfold each pass: bounded length.
    log.Clear();
    Global(1).textVal = "[var:1][var:1][var:1][var:1]";
    // The tokens would number 1, 4, 16, 64 and so on, at seven characters each. Work stops before
    // the text passes the limit, so some tokens must be left unexpanded.
    text = Convert("[var:1]");
    EXPECT_LE(text.size(), Vela::detail::kMaxTokenTextLength);
    EXPECT_NE(text.find("[var:1]"), std::string::npos);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "too long"));
}

TEST_F(ConvertTokensTest, GameCodeTokensAndCustomTokens) {
    Runtime().SetTextEventTokenKeys({"", "item"});
    int asked = 0;
    Vela::EventSubscription reply = Vela::EventManager::OnRequestTextTokenReplacement.Add(
        [&asked](const std::string& key, const std::string& value) {
            ++asked;
            return key + "=" + value;
        });
    EXPECT_EQ(Convert("[item:key] [item:] [item:key] [item:cup]"),
              "item=key [item:] item=key item=cup");
    // [item:key] occurs twice but is asked for once, [item:cup] is asked for once, and [item:] has
    // no value to ask about.
    EXPECT_EQ(asked, 2);

    // Custom tokens come last, so a value may name one.
    Runtime().SetCustomToken(3, "[var:0]");
    // The variable passes are over when a custom token is replaced, so a variable token that it
    // brings in stays as text.
    EXPECT_EQ(Convert("[token:3]"), "[var:0]");
    Global(1).textVal = "[token:3]";
    EXPECT_EQ(Convert("[var:1]"), "[var:0]");
}

// Runs without the variables fixture, so there is no game to look variables up in, and the call
// must hand the text back.
TEST(ConvertTokensWithoutGame, TextStaysAsWritten) {
    EXPECT_EQ(AdvGame::ConvertTokens("[var:0]"), "[var:0]");
}

TEST(TokenText, ReplacementStopsAtTheLimit) {
    std::string text = "x x x";
    // The text starts at 5 characters and the first replacement makes it 8. A second would make it
    // 11, over the limit of 10, so the call returns false and keeps what it has already replaced.
    EXPECT_FALSE(Vela::detail::ReplaceAllBounded(text, "x", "long", 10));
    EXPECT_EQ(text, "long x x");
    // Picks up the text left by the first call. With room to spare, both remaining matches are
    // replaced and the result is true.
    EXPECT_TRUE(Vela::detail::ReplaceAllBounded(text, "x", "y", 100));
    EXPECT_EQ(text, "long y y");
}

}  // namespace
