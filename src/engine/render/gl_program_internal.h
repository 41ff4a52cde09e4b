#pragma once
// A linked GL program of the renderer, with its uniforms looked up once.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "engine/render/gl_shaders_internal.h"

namespace engine::gl {

/// A linked program with the locations and types of its active uniforms, built from its kind and look when
/// first asked for: Mesa keeps over a megabyte for each linked program, and many frames never draw with some.
class Program {
  public:
    /// `droneLook` as for FragmentSource.
    Program(ProgramKind kind, bool droneLook) : kind_(kind), droneLook_(droneLook) {}
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    /// Compiles and links the program on the first call; later calls answer as that one did, without building
    /// again. False with the reason in `error` (first call only) when the GL rejects the sources.
    bool Build(bool gles, std::string* error);
    /// Frees the GL program; the next Build makes it again.
    void Destroy();
    void Use() const { glUseProgram(id_); }
    /// -1 for a uniform the program does not use (GL ignores it).
    GLint Uniform(const std::string& name) const;
    /// GL_FLOAT, GL_FLOAT_VEC4 ...; 0 for a uniform the program does not use.
    GLenum UniformType(const std::string& name) const;
    GLuint id() const { return id_; }

  private:
    struct UniformInfo {
        GLint location = -1;
        GLenum type = 0;
    };
    bool Link(bool gles, std::string* error);

    ProgramKind kind_;
    bool droneLook_;
    bool failed_ = false;
    GLuint id_ = 0;
    std::unordered_map<std::string, UniformInfo> uniforms_;
};

}  // namespace engine::gl
