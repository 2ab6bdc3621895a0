/*
 * Declares a table of OpenGL function pointers from one macro list, so that declaring a pointer
 * and loading it cannot drift apart. VELA_GL_FUNCTIONS is expanded once here, to declare the
 * members of GlApi, and once in Load, to fill them. The pointers start as null, so calls can go
 * through a GlApi only after Load has returned true with a context current. BuildProgram is const
 * because it calls through the pointers and changes none of them.
 */
#pragma once
// The OpenGL entry points the renderer uses, loaded at run time from the context's driver.
//
// Only the functions listed here are loaded; add to the list to use another one.

#include <GL/glcorearb.h>

namespace Engine {

/// Looks up a GL function by name in the current context (SDL_GL_GetProcAddress, for example).
using GlProcLoader = void* (*)(const char* name);

// Each entry spells a function twice: in capitals for its PFNGL type in glcorearb.h, and as GL
// writes it, without the gl prefix, for the member and the name looked up. X(CLEARCOLOR,
// ClearColor) becomes the member ClearColor of type PFNGLCLEARCOLORPROC and the lookup of
// "glClearColor". A wrong capital spelling does not compile, while a wrong second one compiles and
// shows up only when Load asks the loader for it. The order of the list decides which missing
// function is reported first.
#define VELA_GL_FUNCTIONS(X)                            \
    X(GETSTRING, GetString)                             \
    X(GETSTRINGI, GetStringi)                           \
    X(GETFLOATV, GetFloatv)                             \
    X(GETERROR, GetError)                               \
    X(GETINTEGERV, GetIntegerv)                         \
    X(VIEWPORT, Viewport)                               \
    X(SCISSOR, Scissor)                                 \
    X(ENABLE, Enable)                                   \
    X(DISABLE, Disable)                                 \
    X(CLEARCOLOR, ClearColor)                           \
    X(CLEARDEPTH, ClearDepth)                           \
    X(CLEAR, Clear)                                     \
    X(DEPTHFUNC, DepthFunc)                             \
    X(DEPTHMASK, DepthMask)                             \
    X(BLENDFUNC, BlendFunc)                             \
    X(BLENDFUNCSEPARATE, BlendFuncSeparate)             \
    X(CULLFACE, CullFace)                               \
    X(FRONTFACE, FrontFace)                             \
    X(READPIXELS, ReadPixels)                           \
    X(READBUFFER, ReadBuffer)                           \
    X(PIXELSTOREI, PixelStorei)                         \
    X(GENTEXTURES, GenTextures)                         \
    X(DELETETEXTURES, DeleteTextures)                   \
    X(BINDTEXTURE, BindTexture)                         \
    X(TEXIMAGE2D, TexImage2D)                           \
    X(TEXPARAMETERI, TexParameteri)                     \
    X(TEXPARAMETERF, TexParameterf)                     \
    X(ACTIVETEXTURE, ActiveTexture)                     \
    X(GENERATEMIPMAP, GenerateMipmap)                   \
    X(CREATESHADER, CreateShader)                       \
    X(SHADERSOURCE, ShaderSource)                       \
    X(COMPILESHADER, CompileShader)                     \
    X(GETSHADERIV, GetShaderiv)                         \
    X(GETSHADERINFOLOG, GetShaderInfoLog)               \
    X(DELETESHADER, DeleteShader)                       \
    X(CREATEPROGRAM, CreateProgram)                     \
    X(ATTACHSHADER, AttachShader)                       \
    X(LINKPROGRAM, LinkProgram)                         \
    X(GETPROGRAMIV, GetProgramiv)                       \
    X(GETPROGRAMINFOLOG, GetProgramInfoLog)             \
    X(DELETEPROGRAM, DeleteProgram)                     \
    X(USEPROGRAM, UseProgram)                           \
    X(GETUNIFORMLOCATION, GetUniformLocation)           \
    X(UNIFORM1I, Uniform1i)                             \
    X(UNIFORM1F, Uniform1f)                             \
    X(UNIFORM3F, Uniform3f)                             \
    X(UNIFORM4F, Uniform4f)                             \
    X(UNIFORM4FV, Uniform4fv)                           \
    X(UNIFORMMATRIX3FV, UniformMatrix3fv)               \
    X(UNIFORMMATRIX4FV, UniformMatrix4fv)               \
    X(GENVERTEXARRAYS, GenVertexArrays)                 \
    X(BINDVERTEXARRAY, BindVertexArray)                 \
    X(DELETEVERTEXARRAYS, DeleteVertexArrays)           \
    X(GENBUFFERS, GenBuffers)                           \
    X(BINDBUFFER, BindBuffer)                           \
    X(BUFFERDATA, BufferData)                           \
    X(BUFFERSUBDATA, BufferSubData)                     \
    X(DELETEBUFFERS, DeleteBuffers)                     \
    X(VERTEXATTRIBPOINTER, VertexAttribPointer)         \
    X(ENABLEVERTEXATTRIBARRAY, EnableVertexAttribArray) \
    X(DRAWELEMENTS, DrawElements)                       \
    X(DRAWELEMENTSINSTANCED, DrawElementsInstanced)     \
    X(VERTEXATTRIBDIVISOR, VertexAttribDivisor)         \
    X(GENFRAMEBUFFERS, GenFramebuffers)                 \
    X(BINDFRAMEBUFFER, BindFramebuffer)                 \
    X(DELETEFRAMEBUFFERS, DeleteFramebuffers)           \
    X(FRAMEBUFFERRENDERBUFFER, FramebufferRenderbuffer) \
    X(FRAMEBUFFERTEXTURE2D, FramebufferTexture2D)       \
    X(DRAWBUFFER, DrawBuffer)                           \
    X(POLYGONOFFSET, PolygonOffset)                     \
    X(CHECKFRAMEBUFFERSTATUS, CheckFramebufferStatus)   \
    X(GENRENDERBUFFERS, GenRenderbuffers)               \
    X(BINDRENDERBUFFER, BindRenderbuffer)               \
    X(RENDERBUFFERSTORAGE, RenderbufferStorage)         \
    X(DELETERENDERBUFFERS, DeleteRenderbuffers)         \
    X(BLITFRAMEBUFFER, BlitFramebuffer)

// Members carry GL's names without the prefix, so gl.Clear reads like glClear. The table owns no
// GL objects: copying it copies pointers, and a program returned by BuildProgram is the caller's
// to delete. The loader must not be null, since Load calls it at once; GlRenderer::Initialise
// tests for that first. Load accepts null for `missing` and leaves it untouched when nothing is
// absent.
struct GlApi {
#define VELA_GL_DECLARE(upper, name) PFNGL##upper##PROC name = nullptr;
    VELA_GL_FUNCTIONS(VELA_GL_DECLARE)
#undef VELA_GL_DECLARE

    /// Loads every function; false (naming the first missing one in `missing`) when one is absent.
    bool Load(GlProcLoader loader, const char** missing);
    /// Compiles and links a program from vertex and fragment shader sources; 0, with the
    /// compiler's or linker's words logged under `what`, when it fails.
    GLuint BuildProgram(const char* vertexSource, const char* fragmentSource,
                        const char* what) const;
};

}  // namespace Engine
