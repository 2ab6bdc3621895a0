#pragma once
// Reads model files for ReadModelFile (engine/render/ModelData.h); a backend implements the
// file format.

#include <string>

#include "engine/render/ModelData.h"

namespace Engine {

class ModelCodec {
public:
    virtual ~ModelCodec() = default;

    /// Reads the model at `path` into `out`. False, with what is wrong in `error`, when the file
    /// cannot be read or holds what the engine cannot draw.
    virtual bool Read(const std::string& path, ModelData& out, std::string& error) = 0;
};

}  // namespace Engine
