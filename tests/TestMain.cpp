// Shared test entry point: registers the backends and keeps the engine log quiet unless a test
// asks to see it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "engine/backends/Backends.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/core/Log.h"
#include "tests/TestTempDir.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    Engine::Log::SetStderrLevel(Engine::LogSeverity::Error);
    Engine::RegisterBackends();
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(VelaTest::TempRootPath(), ignored);
    if (Engine::SdlWindow::GlContextMade()) {
        // The graphics driver was loaded and unloaded again, and the sanitizers' leak check at
        // exit cannot then walk the process's threads: it crashes now and then, failing a test
        // that passed. Such a process (a GL test, CTest runs each test alone) ends without it;
        // every other test process is still checked for leaks.
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(result);
    }
    return result;
}
