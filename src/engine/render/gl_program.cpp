/*
 * Turns a program kind's generated GLSL into a linked GL program and a table of its active
 * uniforms. Build guards Link, which compiles both stages through CompileStage, links them, then
 * fills the table and binds samplers to fixed texture units. Uniform and UniformType read only
 * that table, so they find nothing until Build has succeeded. The calls need a current GL context.
 */
#include "engine/render/gl_program_internal.h"

#include <algorithm>

namespace engine {

namespace gl {

namespace {
// Returns a shader the caller must delete, or 0 after freeing it and, if `error` is given, writing
// the driver's log there.
GLuint CompileStage(GLenum stage, const std::string& source, const char* program, std::string* error) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length may be 0 when there is no log; at least one byte keeps the string valid,
    // and c_str() below stops at the terminator.
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    if (error) {
        *error = std::string("the ") + program + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                 " shader does not compile: " + log.c_str();
    }
    glDeleteShader(shader);
    return 0;
}

// Texture units by sampler name, the same in every program.
GLint SamplerUnit(const std::string& name) {
    // These two samplers belong to different programs, so they can share unit 1; uMainTex and
    // uImpostorColor, their partners, fall through to unit 0.
    if (name == "uBlendTex" || name == "uImpostorNormal") return 1;
    return 0;
}
}  // namespace

bool Program::Build(bool gles, std::string* error) {
    if (id_) return true;
    if (failed_) return false;
    // Assigned after Link returns, because a failed link calls Destroy, which resets failed_ to
    // false.
    failed_ = !Link(gles, error);
    return !failed_;
}

bool Program::Link(bool gles, std::string* error) {
    const std::string label = ProgramName(kind_) + std::string(droneLook_ ? " (drone look)" : "");
    const char* name = label.c_str();
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, VertexSource(kind_, gles), name, error);
    if (!vertex) return false;
    const GLuint fragment =
        CompileStage(GL_FRAGMENT_SHADER, FragmentSource(kind_, gles, droneLook_), name, error);
    if (!fragment) {
        // No program owns the vertex shader yet, so it must be freed here.
        glDeleteShader(vertex);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vertex);
    glAttachShader(id_, fragment);
    glLinkProgram(id_);
    // A shader still attached keeps its compiled form alive for as long as the program lives; the linked
    // program needs neither.
    glDetachShader(id_, vertex);
    glDetachShader(id_, fragment);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(id_, length, nullptr, log.data());
        if (error) *error = std::string("the ") + name + " program does not link: " + log.c_str();
        // Returns id_ to 0, so the next Build doesn't take the unlinked program for a finished
        // one.
        Destroy();
        return false;
    }
    GLint count = 0;
    glGetProgramiv(id_, GL_ACTIVE_UNIFORMS, &count);
    // glUniform1i below writes to the program in use, so this must come first; the program stays
    // bound afterwards.
    glUseProgram(id_);
    for (GLint i = 0; i < count; ++i) {
        char buffer[128];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(id_, static_cast<GLuint>(i), sizeof(buffer), &length, &size, &type, buffer);
        std::string uniform(buffer, static_cast<size_t>(length));
        // Arrays are reported as "name[0]"; look them up by their plain name.
        if (const auto bracket = uniform.find('['); bracket != std::string::npos) uniform.resize(bracket);
        const GLint location = glGetUniformLocation(id_, uniform.c_str());
        uniforms_[uniform] = UniformInfo{location, type};
        if (type == GL_SAMPLER_2D) glUniform1i(location, SamplerUnit(uniform));
    }
    return true;
}

// Also forgets an earlier failure, so Build will try again.
void Program::Destroy() {
    if (id_) glDeleteProgram(id_);
    id_ = 0;
    failed_ = false;
    uniforms_.clear();
}

GLint Program::Uniform(const std::string& name) const {
    auto found = uniforms_.find(name);
    return found == uniforms_.end() ? -1 : found->second.location;
}

GLenum Program::UniformType(const std::string& name) const {
    auto found = uniforms_.find(name);
    return found == uniforms_.end() ? 0 : found->second.type;
}

}  // namespace gl

}  // namespace engine
