#include "engine/backends/gl/GlApi.h"

namespace Engine {

bool GlApi::Load(GlProcLoader loader, const char** missing) {
    bool complete = true;
#define VELA_GL_LOAD(upper, name)                                    \
    name = reinterpret_cast<PFNGL##upper##PROC>(loader("gl" #name)); \
    if (name == nullptr && complete) {                               \
        complete = false;                                            \
        if (missing != nullptr) {                                    \
            *missing = "gl" #name;                                   \
        }                                                            \
    }
    VELA_GL_FUNCTIONS(VELA_GL_LOAD)
#undef VELA_GL_LOAD
    return complete;
}

}  // namespace Engine
