#pragma once
// One scene of the build, by build index and file name, and the engine calls that open and close
// it. Two SceneInfos name the same scene when their build indices are equal.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/SceneLoader.h"

namespace Vela {

class SceneInfo {
public:
    /// The scene's position in the build's scene list.
    int32_t buildIndex = -1;
    /// The scene file's name without folder and extension.
    std::string filename;

    SceneInfo() = default;
    SceneInfo(int32_t buildIndex, std::string filename);

    /// Opens the scene in single mode; false when it is already active and neither forceReload
    /// nor the settings' reloadSceneWhenLoading asks for a reload, or when the engine refuses.
    bool Open(bool forceReload) const;
    bool Open(bool forceReload, Engine::LoadMode loadSceneMode) const;
    /// Opens the scene beside the open ones.
    bool Add() const;
    /// Starts an asynchronous single-mode load; none when the engine cannot start it.
    std::shared_ptr<Engine::AsyncSceneLoad> OpenAsync() const;
    /// Unloads the scene at the end of the frame; the active scene only with evenIfCurrent.
    void Close(bool evenIfCurrent) const;
    /// Whether this is the engine's active scene.
    bool IsCurrentActive() const;

    const std::string& Filename() const { return filename; }
    int32_t BuildIndex() const { return buildIndex; }
};

}  // namespace Vela
