// The framework's logging: the settings' filter, the event hub's chance to rewrite a message,
// and the suffixes that mark where a message comes from.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "tests/TestTempDir.h"
#include "tests/velakit/core/VelaFixture.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/core/ManagerPackage.h"
#include "velakit/core/References.h"
#include "velakit/core/SettingsManager.h"
#include "velakit/core/VelaDebug.h"
#include "velakit/scenes/SceneManager.h"
#include "velakit/scenes/SceneSettings.h"

namespace {

using Engine::LogCapture;
using Engine::LogSeverity;
using Vela::DebugLogType;
using Vela::ShowDebugLogs;
using Vela::VelaDebug;

// A runtime with no resources, so the only managers are the ones a test hands the hub.
class VelaDebugTest : public ::testing::Test {
protected:
    void SetUp() override {
        VelaTest::RegisterTypesOnce();
        Engine::RuntimeConfig config;
        // Names a folder under the temp root that nothing here creates or fills, so no manager
        // asset can be found there.
        config.contentRoot = VelaTest::TempRoot() / "vela-no-resources";
        runtime = std::make_unique<Engine::Runtime>(config);
        // With no content to load a scene from, an empty one is created and made active by hand
        // before a test creates its objects.
        runtime->World().SetActiveScene(runtime->World().CreateScene("Log"));
    }
    void TearDown() override {
        // Tests hand over the address of a settings object on their own stack, which is gone by
        // the time this runs. Clearing the pointer first keeps the runtime's shutdown and the next
        // test from reaching a dead object.
        Vela::KickStarter::SetSettingsManager(nullptr);
        runtime.reset();
    }

    std::unique_ptr<Engine::Runtime> runtime;
};

TEST_F(VelaDebugTest, SettingsDecideWhatIsDisplayed) {
    struct Case {
        bool withSettings;
        ShowDebugLogs show;
        bool info, warning, error;
    };
    // The first row pairs Never with no settings manager at all and still expects all three kinds,
    // so a missing manager means everything is shown. The other rows differ in the filter alone.
    const Case cases[] = {
        {false, ShowDebugLogs::Never, true, true, true},
        {true, ShowDebugLogs::Always, true, true, true},
        {true, ShowDebugLogs::OnlyWarningsOrErrors, false, true, true},
        {true, ShowDebugLogs::Never, false, false, false},
    };
    Vela::SettingsManager settings;
    for (const Case& c : cases) {
        settings.showDebugLogs = c.show;
        Vela::KickStarter::SetSettingsManager(c.withSettings ? &settings : nullptr);
        EXPECT_EQ(VelaDebug::CanDisplay(DebugLogType::Info), c.info);
        EXPECT_EQ(VelaDebug::CanDisplay(DebugLogType::Warning), c.warning);
        EXPECT_EQ(VelaDebug::CanDisplay(DebugLogType::Error), c.error);

        // A new capture for each row starts the counts from zero. One call per severity follows,
        // so each count is 1 if CanDisplay allowed that kind and 0 if not.
        LogCapture log;
        VelaDebug::Log("i");
        VelaDebug::LogWarning("w");
        VelaDebug::LogError("e");
        EXPECT_EQ(log.Count(LogSeverity::Info), c.info ? 1u : 0u);
        EXPECT_EQ(log.Count(LogSeverity::Warning), c.warning ? 1u : 0u);
        EXPECT_EQ(log.Count(LogSeverity::Error), c.error ? 1u : 0u);
    }
}

// The hub is raised even for a message the filter hides. "quiet" is Info under
// OnlyWarningsOrErrors, so the listener hears it as hidden and its rewritten text goes nowhere;
// "loud" is a Warning, so "[game] loud" is what gets written.
TEST_F(VelaDebugTest, EventHubListenersSeeEveryMessageAndMayRewriteIt) {
    Engine::SceneObject* engine = runtime->World().CreateObject("GameEngine");
    engine->AddComponent<Vela::SceneSettings>();
    engine->AddComponent<Vela::EventManager>();
    Vela::SettingsManager settings;
    settings.showDebugLogs = ShowDebugLogs::OnlyWarningsOrErrors;
    Vela::KickStarter::SetSettingsManager(&settings);

    // Declared before the listener that captures it by reference, so it outlives the subscription.
    std::string heard;
    Vela::EventSubscription listener = Vela::EventManager::OnDebugLog.Add(
        [&](const std::string& message, DebugLogType, Engine::Object* context, bool isDisplayed) {
            heard += message + (isDisplayed ? " shown" : " hidden") + " by " +
                     (context != nullptr ? context->name : "-") + ";";
            return "[game] " + message;
        });
    LogCapture log;
    VelaDebug::Log("quiet", engine);
    VelaDebug::LogWarning("loud", engine);
    EXPECT_EQ(heard, "quiet hidden by GameEngine;loud shown by GameEngine;");
    // Two messages were heard but one was displayed, so a single record is expected. The logger's
    // suffix comes after the listener's rewrite: the listener heard plain "loud".
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(log.records[0].message, "[game] loud\n\n -> Vela debug logger");
    EXPECT_EQ(log.records[0].contextName, "GameEngine");
}

// Logging from inside the listener must not raise the event again, or each message would recurse
// without end. The inner warning goes past the hub and is still written with the usual suffix.
TEST_F(VelaDebugTest, AListenerThatLogsWritesStraightToTheLog) {
    Engine::SceneObject* engine = runtime->World().CreateObject("GameEngine");
    engine->AddComponent<Vela::SceneSettings>();
    engine->AddComponent<Vela::EventManager>();

    int raises = 0;
    Vela::EventSubscription listener = Vela::EventManager::OnDebugLog.Add(
        [&](const std::string& message, DebugLogType, Engine::Object*, bool) {
            ++raises;
            VelaDebug::LogWarning("heard " + message);
            return message;
        });
    LogCapture log;
    VelaDebug::LogError("door");
    VelaDebug::LogError("window");
    EXPECT_EQ(raises, 2) << "once for each message the game logged, never for the listener's";
    // Each LogError leaves two records. The listener runs before the outer message is written, so
    // "heard door" comes ahead of "door".
    ASSERT_EQ(log.records.size(), 4u);
    EXPECT_EQ(log.records[0].message, "heard door\n\n -> Vela debug logger");
    EXPECT_EQ(log.records[1].message, "door\n\n -> Vela debug logger");
    EXPECT_EQ(log.records[2].message, "heard window\n\n -> Vela debug logger");
}

TEST_F(VelaDebugTest, ActionMessagesSayWhereTheyComeFrom) {
    VelaDebug::ActionOrigin inList;
    inList.listHoldsAction = true;
    inList.listObjectName = "Intro";
    inList.actionIndex = 3;
    inList.actionKnown = true;
    inList.actionCategory = "Scene";
    inList.actionTitle = "Switch";
    // The copy keeps the list name and index and clears just the flag. The flag alone therefore
    // decides between "Action #3 in ActionList 'Intro'" and the category and title, 'Scene:
    // Switch'.
    VelaDebug::ActionOrigin actionOnly = inList;
    actionOnly.listHoldsAction = false;

    LogCapture log;
    VelaDebug::LogWarning("No scene", inList);
    VelaDebug::LogError("No scene", actionOnly);
    // An origin with nothing filled in adds no "From" line, so the text equals that of a plain
    // message.
    VelaDebug::Log("No scene", VelaDebug::ActionOrigin{});
    ASSERT_EQ(log.records.size(), 3u);
    EXPECT_EQ(log.records[0].message,
              "No scene\n(From Action #3 in ActionList 'Intro')\n\n -> Vela debug logger");
    EXPECT_EQ(log.records[1].message,
              "No scene\n(From Action 'Scene: Switch')\n\n -> Vela debug logger");
    EXPECT_EQ(log.records[2].message, "No scene\n\n -> Vela debug logger");
}

TEST_F(VelaDebugTest, ManagerPackageCountsWhatItAssigns) {
    Vela::SceneManager scenes;
    Vela::SettingsManager settings;
    Vela::ManagerPackage package;
    package.name = "School";

    {
        // No References object exists yet, so assigning must fail with an error. The block ends
        // this capture before the loop below starts its own.
        LogCapture log;
        package.AssignManagers();
        EXPECT_TRUE(log.Contains(LogSeverity::Error,
                                 "Can't assign managers - no References file "
                                 "found in Resources folder."));
    }
    // Constructing it is enough for AssignManagers to find it; nothing here passes it to the
    // package.
    Vela::References references;
    const struct {
        Vela::SceneManager* scene;
        Vela::SettingsManager* settings;
        std::string text;
    } cases[] = {
        {nullptr, nullptr, "School No Mangers assigned."},
        {&scenes, nullptr, "School - (1) Manager assigned."},
        {&scenes, &settings, "School - (2) Managers assigned."},
    };
    // The rows reuse one package and one References, and null managers are left out of the count.
    // The last row sets both managers, and the checks after the loop depend on it being last.
    for (const auto& c : cases) {
        package.sceneManager = c.scene;
        package.settingsManager = c.settings;
        LogCapture log;
        package.AssignManagers();
        EXPECT_TRUE(log.Contains(LogSeverity::Info, c.text + "\n\n -> Vela debug logger"))
            << c.text;
    }
    EXPECT_EQ(references.settingsManager.Get(), &settings);
    EXPECT_EQ(Vela::KickStarter::settingsManager(), &settings);
    // Two managers are not the full set, so a package can assign what it has and still not count
    // as complete.
    EXPECT_FALSE(package.IsFullyAssigned());
}

}  // namespace
