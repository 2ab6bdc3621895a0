#pragma once
// The folder under the system's temporary folder that this test process's files go in. It is
// named by the process, so suites run at once from several checkouts on one machine never share
// a file; the test entry point removes it when the process ends.

#include <unistd.h>

#include <filesystem>
#include <string>

namespace VelaTest {

inline std::filesystem::path TempRootPath() {
    return std::filesystem::temp_directory_path() / ("vela-tests-" + std::to_string(getpid()));
}

/// The folder, made on first use.
inline const std::filesystem::path& TempRoot() {
    static const std::filesystem::path root = [] {
        std::filesystem::path dir = TempRootPath();
        std::filesystem::create_directories(dir);
        return dir;
    }();
    return root;
}

}  // namespace VelaTest
