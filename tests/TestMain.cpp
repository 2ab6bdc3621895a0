// Shared test entry point: keeps the engine log quiet unless a test asks to see it.
#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    Engine::Log::SetStderrLevel(Engine::LogSeverity::Error);
    return RUN_ALL_TESTS();
}
