#pragma once
// A runtime over the save content root with its "Rooms" scene loaded: the globals Score (0),
// Name (1), Volume (2, options-linked), Held (3, GameObject), Speed (4), Spot (5, Vector3) and
// Lit (6) are live; the scene has objects with constant IDs (Lamp 501, "Odd:Name|x" 502, Arrows
// 610 with an arrow prompt), one whose constant ID is 0 ("Unnumbered") and one without
// ("Unmarked"); the template "Lamp" is in
// SaveableData/Prefabs; the inventory root's items are authored. Captures the log.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "tests/velakit/core/VelaFixture.h"
#include "velakit/core/KickStarter.h"
#include "velakit/variables/GVar.h"
#include "velakit/variables/GlobalVariables.h"
#include "velakit/variables/RuntimeVariables.h"

namespace VelaTest {

class SaveFixture : public VelaFixture {
protected:
    std::string RootName() const override { return "save"; }
    std::vector<std::string> FallbackRoots() const override {
        return {"inventory", "persistent-engine", "shared"};
    }

    void SetUp() override {
        VelaFixture::SetUp();
        ASSERT_TRUE(Load("Rooms"));
        Tick();
        log = std::make_unique<Engine::LogCapture>();
    }
    void TearDown() override {
        log.reset();
        VelaFixture::TearDown();
    }

    /// The warnings logged since set-up, without the framework logger's suffix.
    std::vector<std::string> Warnings() const {
        std::vector<std::string> texts;
        for (const Engine::LogRecord& record : log->records) {
            if (record.severity == Engine::LogSeverity::Warning) {
                texts.push_back(record.message.substr(0, record.message.find("\n\n")));
            }
        }
        return texts;
    }

    static Vela::GVar& Global(int32_t id) { return *Vela::GlobalVariables::GetVariable(id); }
    static Vela::RuntimeVariables& Runtime() { return *Vela::KickStarter::runtimeVariables(); }
    Engine::SceneObject* Object(const std::string& name) { return World().FindObject(name); }

    std::unique_ptr<Engine::LogCapture> log;
};

}  // namespace VelaTest
