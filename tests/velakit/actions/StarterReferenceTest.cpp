// A list starter authored in a scene file finds the list it names by component id.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/ContentReport.h"
#include "engine/content/ObjectBuilder.h"
#include "tests/velakit/core/VelaFixture.h"
#include "velakit/actions/ActionListStarter.h"
#include "velakit/actions/Cutscene.h"

namespace {

class StarterReferenceTest : public VelaTest::VelaFixture {};

TEST_F(StarterReferenceTest, ComponentReferenceByIdResolves) {
    // Objects and components take their IDs from one set of numbers here, so a reference can name
    // either kind. 2 is the Cutscene itself, while 1 is the object that carries it.
    const auto doc = nlohmann::json::parse(R"({"objects": [
        {"id": 1, "name": "Intro", "components": [{"type": "Cutscene", "id": 2}]},
        {"id": 3, "name": "Starter",
         "components": [{"type": "ActionListStarter", "id": 4, "actionList": {"ref": 2}}]},
        {"id": 5, "name": "ByObject",
         "components": [{"type": "ActionListStarter", "actionList": {"ref": 1}}]}
    ]})");
    Engine::BuiltObjects built;
    Engine::ContentReport report;
    // Stops the test if building fails, since the lines below index into the built objects.
    // Printing the report gives the reason.
    ASSERT_TRUE(Engine::BuildObjects(doc, "inline.json", built, report)) << report.ToString();
    // A successful build could still have reported problems, such as a reference that was not
    // found, so the report is checked as well.
    EXPECT_TRUE(report.Empty()) << report.ToString();
    ASSERT_EQ(built.objects.size(), 3u);
    auto* list = built.objects[0]->GetComponent<Vela::Cutscene>();
    auto* starter = built.objects[1]->GetComponent<Vela::ActionListStarter>();
    auto* byObject = built.objects[2]->GetComponent<Vela::ActionListStarter>();
    ASSERT_NE(starter, nullptr);
    EXPECT_EQ(starter->actionList.Get(), list);
    // Both starters must point to the same Cutscene, whichever way they named it.
    EXPECT_EQ(byObject->actionList.Get(), list) << "an object id means its list component";
}

}  // namespace
