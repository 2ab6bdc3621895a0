/*
 * Loads the "Lists" scene and listens for the end of lists, so a test can build a list from steps,
 * run it and judge it by two records. Steps write their tags to the static trace, and the
 * subscription adds the names of ended lists to endedLists. The trace outlives a test and is
 * cleared in SetUp. The subscription refers back to the fixture, so TearDown drops it before the
 * base class cleans up.
 */
#pragma once
// A scene with the list registry, the test action kinds and helpers to build lists in code.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "tests/velakit/actions/TestActions.h"
#include "tests/velakit/core/VelaFixture.h"
#include "velakit/actions/ActionListAssetManager.h"
#include "velakit/actions/ActionListManager.h"
#include "velakit/actions/Cutscene.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"

namespace VelaTest {

class ListFixture : public VelaFixture {
protected:
    std::string RootName() const override { return "actions"; }

    void SetUp() override {
        VelaFixture::SetUp();
        // Comes before Load, so that scene data can name the test kinds.
        RegisterTestActions();
        Trace().clear();
        ASSERT_TRUE(Load("Lists"));
        lists = Vela::KickStarter::actionListManager();
        assets = Vela::KickStarter::actionListAssetManager();
        ASSERT_NE(lists, nullptr);
        ASSERT_NE(assets, nullptr);
        endSubscription = Vela::EventManager::OnEndActionList.Add(
            [this](Vela::ActionList* list, Vela::ActionListAsset*, bool) {
                endedLists.push_back(list->ListName());
            });
    }
    void TearDown() override {
        endSubscription.Reset();
        // A static pointer, cleared so that it does not carry over into the next test.
        Vela::ActionListManager::autosave = nullptr;
        VelaFixture::TearDown();
    }

    template <class T = TestInstant>
    static std::shared_ptr<T> Step(const std::string& tag, std::vector<Vela::ActionEnd> ends = {}) {
        auto action = std::make_shared<T>();
        action->tag = tag;
        action->endings = std::move(ends);
        return action;
    }
    static Vela::ActionEnd SkipTo(int32_t index) {
        // The index counts from zero within the list's actions.
        Vela::ActionEnd end;
        end.resultAction = Vela::ResultAction::Skip;
        end.skipAction = index;
        return end;
    }
    static Vela::ActionEnd StopEnd() { return Vela::ActionEnd(true); }

    // The steps are shared with the caller, so a test can keep one and change it between runs of
    // the same list.
    Vela::Cutscene* List(const std::string& name,
                         std::vector<std::shared_ptr<Vela::Action>> actions) {
        auto* list = World().CreateObject(name)->AddComponent<Vela::Cutscene>();
        list->actions = std::move(actions);
        return list;
    }

    bool Running(const Vela::ActionList* list) const { return lists->IsListRunning(list); }
    static std::vector<std::string>& trace() { return Trace(); }

    Vela::ActionListManager* lists = nullptr;
    Vela::ActionListAssetManager* assets = nullptr;
    /// The names of the lists whose end was raised, in order.
    std::vector<std::string> endedLists;
    Vela::EventSubscription endSubscription;
};

using Strings = std::vector<std::string>;

}  // namespace VelaTest
