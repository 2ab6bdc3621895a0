#pragma once
// The process's fonts: the registered font backend, the default font and the content's fonts,
// each opened once.
//
// The default font is DejaVu Sans, read from the fonts package's path or, where the package is
// missing, from the copy the build keeps. Content names its own fonts by their path under the
// content folder's `fonts/` ("Chalk.ttf"); glyphs a content font lacks come from the default font.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/FontBackend.h"

namespace Engine {

class FontLibrary {
public:
    static FontLibrary& Get();

    /// The first registered font backend (created on first use); nullptr when none is.
    FontBackend* Backend();
    /// The default font's face, opened on first use. Negative when it cannot be had; then
    /// `Problem()` says why.
    FontFaceId DefaultFace();
    /// The face of a content font; the default face, with one warning per name, when that font
    /// cannot be opened; the default face for an empty name.
    FontFaceId Face(std::string_view contentFont);
    /// Why the default font cannot be had ("" while it can).
    const std::string& Problem() const { return problem_; }

    /// Where the default font is looked for, in order: the fonts package's file, then the build's
    /// copy.
    static std::vector<std::filesystem::path> StandardDefaultPaths();
    /// Replaces where the default font is looked for; the default face is looked up again.
    void SetDefaultPaths(std::vector<std::filesystem::path> paths);

private:
    FontLibrary();
    FontFaceId OpenDefault();

    bool backendTried_ = false;
    std::unique_ptr<FontBackend> backend_;
    std::vector<std::filesystem::path> defaultPaths_;
    bool defaultTried_ = false;
    FontFaceId default_ = -1;
    std::string problem_;
    // Resolved file path -> face (negative: could not be opened, already reported).
    std::unordered_map<std::string, FontFaceId> byFile_;
};

}  // namespace Engine
