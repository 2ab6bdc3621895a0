// Shared test entry point: registers the backends and keeps the engine log quiet unless a test
// asks to see it.
#include <gtest/gtest.h>

#include "engine/backends/Backends.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    Engine::Log::SetStderrLevel(Engine::LogSeverity::Error);
    Engine::RegisterBackends();
    return RUN_ALL_TESTS();
}
