#pragma once
// The folder under the system's temporary folder that this test process's files go in. It is
// named by the process, so suites run at once from several checkouts on one machine never share
// a file; the test entry point removes it when the process ends.

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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

/// An empty folder of `TempRoot` for the running test: `prefix` and the test's name.
inline std::filesystem::path FreshTestFolder(const std::string& prefix) {
    const std::filesystem::path folder =
        TempRoot() / (prefix + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    return folder;
}

/// The whole of a file; empty when it cannot be read.
inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace VelaTest
