/*
 * Joins a name from content to the content root and folder, filling either the path or the problem
 * but not both, without checking that the file exists.
 */
#include "engine/ui/detail/ContentFile.h"

#include "engine/Runtime.h"
#include "engine/content/Assets.h"

namespace Engine::detail {

ContentFile ResolveContentFile(std::string_view name, std::string_view folder) {
    ContentFile file;
    const std::string relative = AssetStore::NormalizePath(name);
    if (relative.empty()) {
        // Worded to follow the file's name in the caller's message.
        file.problem = folder.empty() ? "is not a path inside the content folder"
                                      : "is not a path inside the content's " +
                                            std::string(folder) + " folder";
        return file;
    }
    // Exists is tested first, so Get is not called without a runtime.
    if (!Runtime::Exists() || Runtime::Get().Config().contentRoot.empty()) {
        file.problem = "cannot be read: no content folder is set";
        return file;
    }
    file.path =
        (Runtime::Get().Config().contentRoot / folder / relative).lexically_normal().string();
    return file;
}

}  // namespace Engine::detail
