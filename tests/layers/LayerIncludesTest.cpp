// The layer rule as the source tree keeps it: only engine/backends/ includes the platform
// libraries (SDL, GL, Bullet, Recast/Detour, stb, tinygltf, FreeType, HarfBuzz); the rest of the
// engine, the framework and the game include no backend header; the apps include the backends'
// registration entry point only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

// Header prefixes of the platform libraries, as they are included (<SDL2/SDL.h>, <SDL.h>...).
constexpr std::string_view kPlatformHeaders[] = {
    "SDL",       "GL/",       "GLES",
    "btBullet",  "bullet/",   "Bullet",
    "Recast",    "Detour",    "recastnavigation/",
    "stb_",      "stb/",      "ft2build.h",
    "freetype/", "hb.h",      "hb-",
    "harfbuzz/", "tiny_gltf", "vorbis/",
    "ogg/",
};
// Offence compares the whole header with this path, not a prefix: an app that includes
// "engine/backends/Backends.h" passes, while "engine/backends/sdl/SdlWindow.h" shares the folder
// and is still refused.
constexpr std::string_view kRegistration = "engine/backends/Backends.h";
// The folders the rule covers; the tests may include anything, they test the backends.
constexpr std::string_view kScanned[] = {"engine", "velakit", "game", "apps"};
// Matched with the dot and with exact case; a file with another extension is skipped by the tree
// scan, so a new kind of source file has to be added here to be covered.
constexpr std::string_view kSourceExtensions[] = {".h", ".hpp", ".cpp", ".cc", ".c", ".inl"};

// Drops leading spaces and tabs only and returns a view into the same characters, so nothing is
// copied and the result lives as long as the caller's text. A line of blanks comes back empty.
std::string_view SkipBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    return text;
}

// The header an #include line names ("SDL2/SDL.h"); empty for any other line.
std::string_view IncludedHeader(std::string_view line) {
    line = SkipBlanks(line);
    // The test comes after the blanks are gone, so an indented directive counts, while "//
    // #include <SDL2/SDL.h>" begins with a slash and names no header.
    if (!line.starts_with('#')) {
        return {};
    }
    line = SkipBlanks(line.substr(1));
    if (!line.starts_with("include")) {
        return {};
    }
    // Seven is the length of "include", so what remains must open with a bracket or a quote. An
    // include of a macro, or "#include_next <x>" whose rest begins with an underscore, therefore
    // yields no header.
    line = SkipBlanks(line.substr(7));
    if (line.empty() || (line.front() != '<' && line.front() != '"')) {
        return {};
    }
    const char close = line.front() == '<' ? '>' : '"';
    // The search starts at 1 because a quoted header opens and closes with the same character. For
    // "SDL.h" in quotes the closing one is at 6 and the five characters from 1 are returned; with
    // no closing delimiter the line counts as no include.
    const size_t end = line.find(close, 1);
    return end == std::string_view::npos ? std::string_view{} : line.substr(1, end - 1);
}

// Why `file` (from the repository root) may not include `header`; empty when it may.
std::string Offence(std::string_view file, std::string_view header) {
    const bool app = file.starts_with("apps/");
    // The prefixes need their slashes and a path relative to the root: engine/Runtime.cpp is
    // covered, engine/backends/sdl/SdlInput.cpp is carved out, and tests/ matches none of them.
    const bool covered = app || file.starts_with("velakit/") || file.starts_with("game/") ||
                         (file.starts_with("engine/") && !file.starts_with("engine/backends/"));
    if (!covered || header.empty()) {
        return {};
    }
    // Runs before the backend check and makes no exception for the apps. The header must begin
    // with the prefix exactly as written, case included, so "Bullet" also catches
    // BulletCollision/btBulletCollisionCommon.h.
    for (std::string_view platform : kPlatformHeaders) {
        if (header.starts_with(platform)) {
            return "a platform library's header; only engine/backends/ includes those";
        }
    }
    if (header.starts_with("engine/backends/")) {
        if (!app) {
            return "a backend header; this layer reaches the backends through engine interfaces";
        }
        if (header != kRegistration) {
            return "a backend header; the apps include " + std::string(kRegistration) + " only";
        }
    }
    return {};
}

bool IsSource(const fs::path& path) {
    for (std::string_view extension : kSourceExtensions) {
        // The extension of a path begins at the last dot of the file name and includes it, which
        // is why the table's entries carry theirs.
        if (path.extension() == extension) {
            return true;
        }
    }
    return false;
}

// Checks the two parsing functions on fixed lines without touching the disk, so a mistake in the
// rule itself shows up here and not as a strange result of the tree scan.
TEST(LayerIncludesTest, OnlyTheBackendsIncludePlatformHeaders) {
    struct Case {
        const char* file;
        const char* line;
        // True when Offence must return an empty text for the row.
        bool allowed;
    };
    const Case cases[] = {
        {"velakit/core/KickStarter.cpp", "#include <SDL2/SDL.h>", false},
        {"velakit/core/KickStarter.cpp", "  #  include \"SDL.h\"", false},
        {"engine/render/Camera.cpp", "#include <GL/gl.h>", false},
        {"engine/Runtime.cpp", "#include <btBulletDynamicsCommon.h>", false},
        {"game/props/Door.cpp", "#include <bullet/LinearMath/btVector3.h>", false},
        {"game/props/Door.cpp", "#include <BulletCollision/btBulletCollisionCommon.h>", false},
        {"velakit/movables/Moveable.cpp", "#include <DetourCrowd.h>", false},
        {"velakit/movables/Moveable.cpp", "#include <recastnavigation/Recast.h>", false},
        {"apps/school-escape/main.cpp", "#include <stb_image.h>", false},
        {"apps/school-escape/main.cpp", "#include <stb/stb_image_write.h>", false},
        {"engine/ui/TextLayout.cpp", "#include <ft2build.h>", false},
        {"engine/ui/TextLayout.cpp", "#include <freetype/freetype.h>", false},
        {"engine/ui/FontLibrary.cpp", "#include <hb.h>", false},
        {"engine/ui/FontLibrary.cpp", "#include <hb-ft.h>", false},
        {"engine/ui/FontLibrary.cpp", "#include <harfbuzz/hb.h>", false},
        {"engine/backends/text/FreeTypeFontBackend.cpp", "#include <hb.h>", true},
        {"engine/audio/AudioClipLibrary.cpp", "#include <stb_vorbis.h>", false},
        {"engine/audio/AudioSystem.cpp", "#include <vorbis/vorbisfile.h>", false},
        {"velakit/audio/Sound.cpp", "#include <SDL_audio.h>", false},
        {"engine/backends/audio/StbVorbisCodec.cpp", "#include <stb_vorbis.h>", true},
        {"engine/backends/audio/SdlAudioDevice.cpp", "#include <SDL.h>", true},
        // Backend headers: the apps may include the registration entry point, nothing else.
        {"velakit/core/KickStarter.cpp", "#include \"engine/backends/Backends.h\"", false},
        {"game/title/Title.cpp", "#include \"engine/backends/sdl/SdlInput.h\"", false},
        {"engine/Runtime.cpp", "#include \"engine/backends/bullet/BulletPhysicsWorld.h\"", false},
        {"velakit/audio/Sound.cpp", "#include \"engine/backends/audio/SdlAudioDevice.h\"", false},
        {"apps/school-escape/main.cpp", "#include \"engine/backends/Backends.h\"", true},
        {"apps/school-escape/main.cpp", "#include \"engine/backends/sdl/SdlWindow.h\"", false},
        // The backends and the tests are outside the rule; other lines are not includes.
        {"engine/backends/sdl/SdlInput.cpp", "#include <SDL.h>", true},
        {"engine/backends/Backends.cpp", "#include \"engine/backends/gl/GlRenderer.h\"", true},
        {"tests/velakit/input/PlayerInputTest.cpp", "#include <SDL2/SDL.h>", true},
        {"velakit/core/KickStarter.cpp", "// #include <SDL2/SDL.h>", true},
        {"velakit/core/KickStarter.cpp", "#include <string>", true},
        {"velakit/core/KickStarter.cpp", "#include \"engine/render/Renderer.h\"", true},
    };
    for (const Case& c : cases) {
        // Names the row in the failure message, since the expectation below has the same source
        // line for each row.
        SCOPED_TRACE(std::string(c.file) + ": " + c.line);
        EXPECT_EQ(Offence(c.file, IncludedHeader(c.line)).empty(), c.allowed);
    }
}

TEST(LayerIncludesTest, NoFileAboveTheBackendsIncludesAPlatformOrBackendHeader) {
    // Must name the repository root: the scanned folders are appended to it and the paths handed
    // to Offence are made relative to it.
    const fs::path root = VELA_SOURCE_DIR;
    // Collects each broken include before the single expectation at the end, so one run reports
    // them together and not just the first.
    std::string offences;
    for (std::string_view folder : kScanned) {
        // Stops the test before the directory iterator is built, which would throw on a folder
        // that does not exist.
        ASSERT_TRUE(fs::is_directory(root / folder)) << (root / folder);
        // Keeps the test from passing on nothing: a folder whose sources have moved away or
        // changed extension would otherwise yield no offences and look fine.
        bool sawSource = false;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file() || !IsSource(entry.path())) {
                continue;
            }
            sawSource = true;
            // Offence compares with forward slashes, so the path is written in the generic form,
            // which has them on Windows too.
            const std::string file = entry.path().lexically_relative(root).generic_string();
            std::ifstream in(entry.path());
            std::string line;
            // Counts from 1, as editors do, and advances with each line read, so the report points
            // at the offending line.
            for (size_t number = 1; std::getline(in, line); ++number) {
                // Each line is judged alone, with no preprocessing: an include inside an #if
                // branch that is not built counts like any other. The header is a view into
                // `line`, used up before the next read overwrites it.
                if (const std::string why = Offence(file, IncludedHeader(line)); !why.empty()) {
                    offences +=
                        file + ":" + std::to_string(number) + ": " + line + "\n    (" + why + ")\n";
                }
            }
        }
        EXPECT_TRUE(sawSource) << "no source files under " << folder;
    }
    EXPECT_TRUE(offences.empty()) << "Includes that break the layer rule:\n" << offences;
}

}  // namespace
