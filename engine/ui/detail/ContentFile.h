#pragma once
// Where a file that content names (an image, a font) lies under the running content folder.

#include <string>
#include <string_view>

namespace Engine::detail {

struct ContentFile {
    /// The file's path; empty when the name cannot be had, and then `problem` says why.
    std::string path;
    /// "is not a path inside the content folder", "cannot be read: no content folder is set".
    std::string problem;
};

/// `name` under the content folder's `folder` ("" for the content folder itself). Names that
/// are absolute or leave the folder ("../x") are refused.
ContentFile ResolveContentFile(std::string_view name, std::string_view folder);

}  // namespace Engine::detail
