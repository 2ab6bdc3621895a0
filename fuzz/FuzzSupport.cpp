/*
 * Gives the targets their shared ground: log level, input splitting, files to decode from, and the
 * check that ends the process. The scratch folder and the content copy inside it are
 * function-local statics, so each is made by the first call that needs it and then shared by the
 * whole run. WriteFile reports its failures through Require, as the targets do.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace VelaFuzz {

void QuietLog() {
    Engine::LogSeverity level = Engine::LogSeverity::Off;
    // With the variable unset, the level stays Off.
    if (const char* asked = std::getenv("VELA_FUZZ_LOG")) {
        Engine::Log::ParseSeverity(asked, level);
    }
    Engine::Log::SetStderrLevel(level);
}

std::vector<std::string> Pieces(const uint8_t* data, size_t size, size_t count) {
    std::vector<std::string> pieces(count);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    // Stops one piece early so the last can keep its NULs: "a\0b\0c" with a count of 2 gives "a"
    // and "b\0c", while "a" with a count of 3 gives "a" and two empty pieces.
    for (size_t i = 0; i + 1 < count && start <= text.size(); ++i) {
        const size_t end = text.find('\0', start);
        if (end == std::string_view::npos) {
            pieces[i] = std::string(text.substr(start));
            return pieces;
        }
        pieces[i] = std::string(text.substr(start, end - start));
        start = end + 1;
    }
    // A count of 0 must not reach the index below, where count - 1 would wrap.
    if (count > 0 && start <= text.size()) {
        pieces[count - 1] = std::string(text.substr(start));
    }
    return pieces;
}

namespace {

struct Scratch {
    std::filesystem::path folder;
    Scratch() {
        folder = std::filesystem::temp_directory_path() /
                 ("vela-fuzz-" + std::to_string(static_cast<long>(getpid())));
        // Process IDs are reused, so an earlier run may have left a folder of this name.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~Scratch() {
        // The error_code overload reports failure without throwing, which matters in a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

}  // namespace

const std::filesystem::path& ScratchFolder() {
    static const Scratch scratch;
    return scratch.folder;
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Require(out.good(), "the scratch file could be written");
}

std::filesystem::path ContentFolder() {
    return VELA_FUZZ_CONTENT_DIR;
}

std::filesystem::path GameContentFolder() {
    return VELA_FUZZ_GAME_CONTENT_DIR;
}

const std::filesystem::path& ScratchContent() {
    // The copy must run only once: without an overwrite option, copying onto existing files is an
    // error.
    static const std::filesystem::path copy = [] {
        const std::filesystem::path folder = ScratchFolder() / "content";
        std::filesystem::copy(ContentFolder(), folder, std::filesystem::copy_options::recursive);
        return folder;
    }();
    return copy;
}

void Require(bool kept, std::string_view promise) {
    if (!kept) {
        // A string_view need not end in NUL, so the length is passed along.
        std::fprintf(stderr, "Broken promise: %.*s\n", static_cast<int>(promise.size()),
                     promise.data());
        // Aborting skips static destructors, so the scratch folder stays behind after a broken
        // promise.
        std::abort();
    }
}

}  // namespace VelaFuzz
