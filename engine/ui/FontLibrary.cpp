/*
 * Finds and opens font faces on demand and remembers the results for the whole process. Face
 * resolves a content font's name to a file, opens it through the backend and falls back to
 * DefaultFace when that fails. DefaultFace walks the default paths once and keeps the outcome.
 * Both share byFile_, so a file reached either way under the same key keeps one face id. Backends
 * have to be registered before the first lookup, because the backend is asked for once.
 */
#include "engine/ui/FontLibrary.h"

#include <memory>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/services/BackendTable.h"
#include "engine/ui/detail/ContentFile.h"

namespace Engine {
namespace {

constexpr const char* kPackageFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

bool IsFile(const std::filesystem::path& path) {
    // The error_code overload does not throw: a missing or unreadable path just counts as no file.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

FontLibrary::FontLibrary() : defaultPaths_(StandardDefaultPaths()) {}

FontLibrary& FontLibrary::Get() {
    static FontLibrary library;
    return library;
}

std::vector<std::filesystem::path> FontLibrary::StandardDefaultPaths() {
    std::vector<std::filesystem::path> paths{kPackageFont};
#ifdef VELA_BUILD_FONT_PATH
    paths.emplace_back(VELA_BUILD_FONT_PATH);
#endif
    return paths;
}

void FontLibrary::SetDefaultPaths(std::vector<std::filesystem::path> paths) {
    defaultPaths_ = std::move(paths);
    // byFile_ is kept, so faces already handed out stay in use and a path listed again finds its
    // open face.
    defaultTried_ = false;
    default_ = -1;
    problem_.clear();
}

FontBackend* FontLibrary::Backend() {
    if (!backendTried_) {
        // Set whatever the result, so a null backend is remembered too and not asked for again.
        backendTried_ = true;
        backend_ = CreateBackend(RegisteredBackends().fontBackends, {}, "font");
    }
    return backend_.get();
}

FontFaceId FontLibrary::DefaultFace() {
    if (!defaultTried_) {
        defaultTried_ = true;
        default_ = OpenDefault();
    }
    return default_;
}

FontFaceId FontLibrary::OpenDefault() {
    FontBackend* backend = Backend();
    if (backend == nullptr) {
        problem_ = "No font backend is registered (Engine::RegisterBackends adds one).";
        return -1;
    }
    std::string tried;
    for (const std::filesystem::path& path : defaultPaths_) {
        tried += (tried.empty() ? "" : ", ") + path.string();
        if (!IsFile(path)) {
            continue;
        }
        // Opened once, however often the paths change.
        const std::string key = path.lexically_normal().string();
        // A negative entry is passed over and the file opened again: the map holds no reason for
        // the failure, and problem_ needs one.
        if (const auto found = byFile_.find(key); found != byFile_.end() && found->second >= 0) {
            return found->second;
        }
        std::string error;
        const FontFaceId face = backend->Open(key, error);
        if (face >= 0) {
            byFile_[key] = face;
            return face;
        }
        // The first path that is a file decides; later paths are tried only when earlier ones are
        // not files.
        problem_ = "The default font " + key + " cannot be used: " + error + ".";
        return -1;
    }
    problem_ = "The default font DejaVu Sans was not found (looked for " +
               (tried.empty() ? std::string("no path") : tried) +
               "); scripts/setup installs it (fonts-dejavu-core).";
    return -1;
}

FontFaceId FontLibrary::Face(std::string_view contentFont) {
    if (contentFont.empty()) {
        return DefaultFace();
    }
    const detail::ContentFile file = detail::ResolveContentFile(contentFont, "fonts");
    const std::string name(contentFont);
    // A name that resolves to no path is remembered under the name itself, so its warning is not
    // repeated either.
    const std::string& key = file.path.empty() ? name : file.path;
    if (const auto found = byFile_.find(key); found != byFile_.end()) {
        // Failures are stored as -1 rather than as the default face's id, so these fonts follow a
        // later SetDefaultPaths.
        return found->second >= 0 ? found->second : DefaultFace();
    }
    FontFaceId face = -1;
    if (!file.problem.empty()) {
        Log::Warning("Font '" + name + "' " + file.problem + "; using the default font.");
    } else if (!IsFile(file.path)) {
        Log::Warning("Font '" + name + "' was not found at " + file.path +
                     "; using the default font.");
    } else if (FontBackend* backend = Backend()) {
        std::string error;
        face = backend->Open(file.path, error);
        if (face < 0) {
            Log::Warning("Font '" + name + "' (" + file.path + ") cannot be used: " + error +
                         "; using the default font.");
        }
    }
    byFile_.emplace(key, face);
    return face >= 0 ? face : DefaultFace();
}

}  // namespace Engine
