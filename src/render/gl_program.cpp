// Compiling and linking the renderer's shaders.
#include "render/gl_program.h"

#include <cassert>
#include <cstdio>
#include <utility>

namespace render {
namespace {

// Turns a pair of GLSL sources into a linked GL program with a single owner. The constructor
// compiles both stages through this helper, links them and drops the shader objects, so that the
// program's id is all that stays. A failure goes to stderr with the driver's log before the
// assert, which a build with NDEBUG leaves out; the id is then kept all the same. Moves hand the
// id over and leave 0 behind, which the destructor skips.
GLuint compile(std::string_view name, GLenum kind, std::string_view source) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.data();
    // A string view need not end in a zero byte, so the length is passed along with the pointer.
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char message[2048];
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        std::fprintf(stderr, "shader %.*s (%s) does not compile:\n%s\n",
                     static_cast<int>(name.size()), name.data(),
                     kind == GL_VERTEX_SHADER ? "vertex" : "fragment", message);
    }
    assert(ok && "a shader of the renderer does not compile");
    return shader;
}

}  // namespace

Program::Program(std::string_view name, std::string_view vertexSource,
                 std::string_view fragmentSource) {
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Shaders still attached are only marked here; GL frees them when the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char message[2048];
        glGetProgramInfoLog(id_, sizeof message, nullptr, message);
        std::fprintf(stderr, "program %.*s does not link:\n%s\n", static_cast<int>(name.size()),
                     name.data(), message);
    }
    assert(ok && "a program of the renderer does not link");
}

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

Program::Program(Program&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

Program& Program::operator=(Program&& other) noexcept {
    if (this != &other) {
        if (id_) glDeleteProgram(id_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

}  // namespace render
