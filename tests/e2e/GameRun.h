#pragma once
// Runs the game executable as a player or a tester would and collects what it printed.

#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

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

}  // namespace E2ETest
