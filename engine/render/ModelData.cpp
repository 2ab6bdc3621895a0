/*
 * Creates a codec from the registered backends for each read, and logs the path with the reason
 * when there is no codec or the read fails.
 */
#include "engine/render/ModelData.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/ModelCodec.h"
#include "engine/services/BackendTable.h"

namespace Engine {

bool ReadModelFile(const std::string& path, ModelData& out) {
    std::unique_ptr<ModelCodec> codec =
        CreateBackend(RegisteredBackends().modelCodecs, {}, "model codec");
    if (!codec) {
        Log::Error("Cannot read the model file " + path +
                   ": no model codec is registered (Engine::RegisterBackends adds one).");
        return false;
    }
    // Filled in place of `out`, so a codec that fails after storing part of a model can't spoil
    // the caller's data.
    ModelData model;
    std::string error;
    if (!codec->Read(path, model, error)) {
        Log::Error("Cannot read the model file " + path + ": " + error);
        return false;
    }
    out = std::move(model);
    return true;
}

}  // namespace Engine
