// The bundled demonstration played headless: its double taps walk the classroom (the locked door,
// the board, the globe whose only button is off, the drawer with the key, the key on the globe,
// the key on the door, the empty drawer, the open door), and every list that runs says so with a
// comment at the info level.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/GameRun.h"

namespace {

// The texts logged by actions, in order: an action's message is followed by the line that names
// the list it came from.
std::vector<std::string> ActionMessages(const std::string& output) {
    const std::string info = "[info] ";
    const std::string origin = "(From Action #";
    std::vector<std::string> messages;
    std::istringstream lines(output);
    std::string previous;
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(origin, 0) == 0 && previous.rfind(info, 0) == 0) {
            messages.push_back(previous.substr(info.size()));
        }
        previous = line;
    }
    return messages;
}

TEST(RoomInteractionRun, TheDemonstrationOpensTheDoorWithTheKeyFromTheDrawer) {
    const std::string data = E2ETest::TempDir("room").string();
    const E2ETest::RunResult run =
        E2ETest::RunGame("--headless --dt 0.0166667 --log-level info --data-dir " + data);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::vector<std::string> expected = {
        // Without the key the door's use runs.
        "Door: the door is locked.", "Door: tried 1 time(s).",
        // The board offers only a look, which starts the lesson; it runs beside play.
        "Board: chalk letters say the last lesson is over.",
        "Lesson: the chalk writes a first line.",
        // The globe's taps run nothing: its use button is off and it has no look.
        "Lesson: the chalk writes a second line.", "Drawer: a brass key lies inside. You take it.",
        // The held key on the globe, which has no interaction for it: the key's own list.
        "Brass key: it does not fit anything here.", "Lesson: the lesson is over.",
        "Door: the brass key turns in the lock. The door swings open.",
        "Door: opened after 1 locked tries.",
        // The drawer's use is off once emptied, so a tap examines it.
        "Drawer: the drawer is empty now.",
        // The open door is off: the last taps find nothing.
    };
    const std::vector<std::string> ran = ActionMessages(run.output);
    EXPECT_EQ(ran, expected) << run.output;
    for (const std::string& message : ran) {
        EXPECT_NE(message.rfind("Globe:", 0), 0u) << "the globe's list ran";
    }
    EXPECT_EQ(run.output.find("[warning]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

}  // namespace
