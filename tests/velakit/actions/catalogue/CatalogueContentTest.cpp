// An authored scene whose on-start list branches, forks and joins through the flow, logic and
// variable actions, run headless to its end.
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneWorld.h"
#include "tests/velakit/core/VelaFixture.h"
#include "velakit/actions/ActionListManager.h"
#include "velakit/actions/Cutscene.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/StateHandler.h"
#include "velakit/variables/GlobalVariables.h"

namespace {

// Plays a whole authored scene from the catalogue content root and judges it afterwards by what it
// left behind: global variables, captured log lines, the quit request and the list manager's
// state. The fixture supplies the root name, while loading and ticking come from its base. The log
// capture has to open before the load, and the frames must pass before the first check.
class CatalogueContentTest : public VelaTest::VelaFixture {
protected:
    std::string RootName() const override { return "catalogue"; }
};

TEST_F(CatalogueContentTest, TheOnStartListRunsThroughItsBranchesAndChainsToTheEnd) {
    Engine::LogCapture log;
    ASSERT_TRUE(Load("Content"));
    // The scene's on-start list starts on the scene's first frame.
    Tick(60);
    using Vela::GlobalVariables;
    EXPECT_EQ(GlobalVariables::GetVariable(6)->val, 8);
    EXPECT_EQ(GlobalVariables::GetVariable(7)->val, 1);
    EXPECT_FLOAT_EQ(GlobalVariables::GetVariable(5)->floatVal, 2.5f);
    EXPECT_EQ(GlobalVariables::GetVariable(3)->val, 2) << "the sequence took its first step";
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Info, "Intro begins with score 0"));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Info, "Second chain arrives"));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Info, "Score is 8 on a desktop"));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "(ActionCameraTP) does nothing"));
    // These messages sit on paths that must not be taken, so their absence proves the routing. The
    // last of them would mean that a join ended with a chain still missing.
    EXPECT_FALSE(log.Contains(Engine::LogSeverity::Warning, "Wrong mood"));
    EXPECT_FALSE(log.Contains(Engine::LogSeverity::Info, "Not a desktop"));
    EXPECT_FALSE(log.Contains(Engine::LogSeverity::Info, "Never printed"));
    EXPECT_FALSE(log.Contains(Engine::LogSeverity::Warning, "still waiting"));
    EXPECT_TRUE(Engine::Runtime::Get().QuitRequested());
    Vela::ActionListManager* lists = Vela::KickStarter::actionListManager();
    ASSERT_NE(lists, nullptr);
    // An empty set of active lists shows that the run really ended and is not stalled on a wait.
    EXPECT_TRUE(lists->ActiveLists().empty());
    EXPECT_TRUE(Vela::KickStarter::stateHandler()->InteractionIsOff());
}

}  // namespace
