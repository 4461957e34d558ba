#pragma once
// The OpenGL 3.3 core entry points the game draws with, looked up through SDL once a context is
// current. Only what the renderer and the screenshot use is listed.
#include <GL/glcorearb.h>

#include <string>

namespace backends {

// X(TYPE, Name): TYPE names the glcorearb.h pointer type PFNGL<TYPE>PROC of function glName.
#define SIDEWAYS_GL_FUNCTIONS(X)                                                                    \
  X(VIEWPORT, Viewport) X(CLEAR, Clear) X(CLEARCOLOR, ClearColor)                                 \
  X(ENABLE, Enable) X(DISABLE, Disable) X(DEPTHFUNC, DepthFunc) X(DEPTHMASK, DepthMask)           \
  X(CULLFACE, CullFace) X(FRONTFACE, FrontFace) X(BLENDFUNC, BlendFunc)                           \
  X(CREATESHADER, CreateShader) X(SHADERSOURCE, ShaderSource) X(COMPILESHADER, CompileShader)     \
  X(GETSHADERIV, GetShaderiv) X(GETSHADERINFOLOG, GetShaderInfoLog) X(DELETESHADER, DeleteShader) \
  X(CREATEPROGRAM, CreateProgram) X(ATTACHSHADER, AttachShader) X(LINKPROGRAM, LinkProgram)       \
  X(GETPROGRAMIV, GetProgramiv) X(GETPROGRAMINFOLOG, GetProgramInfoLog)                           \
  X(DELETEPROGRAM, DeleteProgram) X(USEPROGRAM, UseProgram)                                       \
  X(GETUNIFORMLOCATION, GetUniformLocation) X(UNIFORM1I, Uniform1i) X(UNIFORM1F, Uniform1f)       \
  X(UNIFORM2F, Uniform2f) X(UNIFORM3F, Uniform3f) X(UNIFORM4F, Uniform4f)                         \
  X(UNIFORM4FV, Uniform4fv) X(UNIFORMMATRIX3FV, UniformMatrix3fv)                                 \
  X(UNIFORMMATRIX4FV, UniformMatrix4fv) X(GENVERTEXARRAYS, GenVertexArrays)                       \
  X(BINDVERTEXARRAY, BindVertexArray) X(DELETEVERTEXARRAYS, DeleteVertexArrays)                   \
  X(GENBUFFERS, GenBuffers) X(BINDBUFFER, BindBuffer) X(BUFFERDATA, BufferData)                   \
  X(DELETEBUFFERS, DeleteBuffers) X(ENABLEVERTEXATTRIBARRAY, EnableVertexAttribArray)             \
  X(VERTEXATTRIBPOINTER, VertexAttribPointer) X(DRAWELEMENTS, DrawElements)                       \
  X(DRAWARRAYS, DrawArrays) X(READBUFFER, ReadBuffer) X(READPIXELS, ReadPixels)                   \
  X(PIXELSTOREI, PixelStorei) X(FINISH, Finish) X(GETSTRING, GetString)                          \
  X(GENTEXTURES, GenTextures) X(BINDTEXTURE, BindTexture) X(DELETETEXTURES, DeleteTextures)       \
  X(TEXIMAGE2D, TexImage2D) X(TEXPARAMETERI, TexParameteri) X(ACTIVETEXTURE, ActiveTexture)       \
  X(STENCILFUNC, StencilFunc) X(STENCILOP, StencilOp)                                             \
  X(POLYGONOFFSET, PolygonOffset) X(GENERATEMIPMAP, GenerateMipmap)                            \
  X(GETTEXLEVELPARAMETERIV, GetTexLevelParameteriv) X(VERTEXATTRIBDIVISOR, VertexAttribDivisor)   \
  X(DRAWELEMENTSINSTANCED, DrawElementsInstanced)

struct GlApi {
#define SIDEWAYS_GL_MEMBER(type, name) PFNGL##type##PROC name = nullptr;
  SIDEWAYS_GL_FUNCTIONS(SIDEWAYS_GL_MEMBER)
#undef SIDEWAYS_GL_MEMBER

  // Looks every function up in the current context; false with `missing` naming the first
  // one the driver lacks.
  bool Load(std::string& missing);
};

}  // namespace backends
