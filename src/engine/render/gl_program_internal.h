#pragma once
// A linked GL program of the renderer, with its uniforms looked up once.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "engine/render/gl_shaders_internal.h"

namespace engine::gl {

/// A linked program with the locations and types of its active uniforms.
class Program {
  public:
    /// `droneLook` as for FragmentSource.
    bool Build(ProgramKind kind, bool gles, std::string* error, bool droneLook = false);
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
    GLuint id_ = 0;
    std::unordered_map<std::string, UniformInfo> uniforms_;
};

}  // namespace engine::gl
