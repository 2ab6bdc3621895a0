#pragma once
// A runtime over the variables content root with its "Vars" scene loaded: the authored globals
// are live, the scene has local variables and a chest object (constant ID 77) with component
// variables. Counts OnVariableChange per variable.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "tests/velakit/core/VelaFixture.h"
#include "velakit/core/EventManager.h"
#include "velakit/core/KickStarter.h"
#include "velakit/variables/GVar.h"
#include "velakit/variables/GlobalVariables.h"
#include "velakit/variables/LocalVariables.h"
#include "velakit/variables/RuntimeVariables.h"

namespace VelaTest {

class VariablesFixture : public VelaFixture {
protected:
    std::string RootName() const override { return "variables"; }

    void SetUp() override {
        VelaFixture::SetUp();
        ASSERT_TRUE(Load(SceneName()));
        Tick();
        changes = Vela::EventManager::OnVariableChange.Add(
            [this](Vela::GVar* v) { ++changeCount[v->label]; });
    }
    void TearDown() override {
        changes.Reset();
        VelaFixture::TearDown();
    }
    virtual std::string SceneName() const { return "Vars"; }

    static Vela::GVar& Global(int32_t id) { return *Vela::GlobalVariables::GetVariable(id); }
    static Vela::GVar& Local(int32_t id) { return *Vela::LocalVariables::GetVariable(id); }
    static Vela::RuntimeVariables& Runtime() { return *Vela::KickStarter::runtimeVariables(); }

    /// A fresh variable of one type.
    static Vela::GVar Make(Vela::VariableType type) {
        Vela::GVar v;
        v.label = "Test";
        v.type = type;
        return v;
    }

    Vela::EventSubscription changes;
    std::map<std::string, int> changeCount;
};

}  // namespace VelaTest
