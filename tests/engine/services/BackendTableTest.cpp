// Choosing a backend from a service's list: by name, or the first available one, and the errors
// that name what is missing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/BackendTable.h"

namespace {

// Carries the name of the factory that built it, which tells the test which entry of the list was
// chosen.
struct Toy {
    std::string made;
};

bool Yes() {
    return true;
}
bool No() {
    return false;
}
// The name is a template argument, so each instance is a plain function that fits the list. A
// string literal cannot be such an argument, hence the named arrays below.
template <const char* kName>
std::unique_ptr<Toy> Make() {
    return std::make_unique<Toy>(Toy{kName});
}

constexpr char kOff[] = "off";
constexpr char kFirst[] = "first";
constexpr char kSecond[] = "second";

// The order matters. The unavailable entry comes first, so asking for no name must skip it, and
// two available ones follow, so "first" wins only by its place.
const std::vector<Engine::Backend<Toy>> kToys = {
    {kOff, No, Make<kOff>},
    {kFirst, Yes, Make<kFirst>},
    {kSecond, Yes, Make<kSecond>},
};

TEST(BackendTableTest, ChoosesByNameOrTheFirstAvailableAndNamesWhatIsMissing) {
    struct Case {
        std::vector<Engine::Backend<Toy>> list;
        const char* asked;
        const char* made;   // "" when none is
        const char* error;  // "" when none is logged
    };
    const Case cases[] = {
        {kToys, "", "first", ""},
        {kToys, "second", "second", ""},
        {kToys, "off", "", "The toy backend 'off' cannot start here."},
        {kToys, "third", "",
         "The toy backend 'third' is not registered; the registered ones are: off first second."},
        {{}, "", "", ""},
        {{},
         "first",
         "",
         "The toy backend 'first' is not registered, nor is any other: call "
         "Engine::RegisterBackends() first."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("asked for '") + c.asked + "'");
        // Made anew for each case, so the records counted below belong to that case alone.
        Engine::LogCapture log;
        const std::unique_ptr<Toy> toy = Engine::CreateBackend(c.list, c.asked, "toy");
        // No toy reads as "", matching the table.
        EXPECT_EQ(toy != nullptr ? toy->made : "", c.made);
        // With an empty list and no name asked for, the result is null and nothing is logged.
        if (*c.error == '\0') {
            EXPECT_TRUE(log.records.empty());
        } else {
            ASSERT_EQ(log.records.size(), 1u);
            EXPECT_EQ(log.records[0].severity, Engine::LogSeverity::Error);
            EXPECT_EQ(log.records[0].message, c.error);
        }
    }
}

}  // namespace
