#pragma once
// Runs the game executable as a player or a tester would and collects what it printed.

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/TestTempDir.h"

namespace E2ETest {

struct RunResult {
    int exitCode = -1;
    std::string output;  // standard output and standard error together
};

/// Runs the game with `arguments` and waits for it to exit.
inline RunResult RunGame(const std::string& arguments) {
    const std::string command = std::string(VELA_GAME_EXE) + " " + arguments + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        result.output += buffer.data();
    }
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

/// An empty folder of the system's temporary folder, for one test's saves and files. The process
/// id keeps runs from other checkouts on the same machine out of it.
inline std::filesystem::path TempDir(const std::string& name) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("school-escape-e2e-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

/// The whole of a file; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
    return VelaTest::ReadWholeFile(path);
}

/// The lines of `output` that start with one of `prefixes`, in order, each with its first
/// `dropFirst` characters left out (e.g. the log level).
inline std::vector<std::string> LinesStartingWith(const std::string& output,
                                                  std::initializer_list<std::string_view> prefixes,
                                                  size_t dropFirst = 0) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        for (const std::string_view prefix : prefixes) {
            if (line.rfind(prefix, 0) == 0) {
                lines.push_back(line.substr(std::min(dropFirst, line.size())));
                break;
            }
        }
    }
    return lines;
}

}  // namespace E2ETest
