/*
 * Fills the GlApi function table through a loader and builds shader programs with the functions it
 * holds. Load has to succeed before BuildProgram is called, because compiling and linking go
 * through the loaded pointers. BuildProgram sends each source through CompileStage, links the two
 * shaders and returns the program's name, or 0 once the failure is logged.
 */
#include "engine/backends/gl/GlApi.h"

#include <string>

#include "engine/core/Log.h"

namespace Engine {
namespace {

GLuint CompileStage(const GlApi& gl, GLenum kind, const char* source, const char* what) {
    const GLuint shader = gl.CreateShader(kind);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[1024] = {};
        // One byte of the zeroed buffer is held back, so the text ends in a null however much the
        // driver writes.
        gl.GetShaderInfoLog(shader, sizeof(info) - 1, nullptr, info);
        Log::Error(std::string("The ") + what +
                   (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                   " shader did not compile: " + info);
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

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
    // Loading goes on past a missing function; complete turns false only once, which keeps the
    // first missing name in place.
    VELA_GL_FUNCTIONS(VELA_GL_LOAD)
#undef VELA_GL_LOAD
    return complete;
}

}  // namespace Engine

namespace Engine {

GLuint GlApi::BuildProgram(const char* vertexSource, const char* fragmentSource,
                           const char* what) const {
    const GLuint vs = CompileStage(*this, GL_VERTEX_SHADER, vertexSource, what);
    const GLuint fs = CompileStage(*this, GL_FRAGMENT_SHADER, fragmentSource, what);
    // Both stages are compiled before this test, so one build logs the errors of both. GL ignores
    // deleting shader 0.
    if (vs == 0 || fs == 0) {
        DeleteShader(vs);
        DeleteShader(fs);
        return 0;
    }
    const GLuint program = CreateProgram();
    AttachShader(program, vs);
    AttachShader(program, fs);
    LinkProgram(program);
    DeleteShader(vs);
    DeleteShader(fs);
    GLint ok = GL_FALSE;
    GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[1024] = {};
        GetProgramInfoLog(program, sizeof(info) - 1, nullptr, info);
        Log::Error(std::string("The ") + what + " shader did not link: " + info);
        DeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace Engine
