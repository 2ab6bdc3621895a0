#pragma once
// A runtime whose content root is an empty temporary folder, so render tests can write the
// textures they draw.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/TestTempDir.h"
#include "tests/engine/RuntimeFixture.h"

namespace EngineTest {

class RenderFixture : public RuntimeFixture {
protected:
    std::filesystem::path ContentRoot() const override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        static const std::filesystem::path base = VelaTest::TempRoot() / "vela-render-tests";
        const std::filesystem::path root =
            base / (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "textures");
        return root;
    }
};

}  // namespace EngineTest
