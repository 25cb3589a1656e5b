// Shader programs for OpenGL ES 3.0 (the subset WebGL2 also has). A Program owns one linked
// GL program; it is made once by the renderer after the context exists and lives as long as
// the context. Compile and link failures are programming errors in our own shader sources, so
// they are logged with the driver's message and then asserted on.
#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <string_view>

namespace render {

class Program {
  public:
    Program() = default;
    Program(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
    ~Program();
    Program(Program&& other) noexcept;
    Program& operator=(Program&& other) noexcept;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    GLuint id() const { return id_; }
    void use() const { glUseProgram(id_); }
    // The location of a uniform; -1 when the compiler removed it (setting -1 is a no-op in GL).
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

  private:
    GLuint id_ = 0;
};

// Number of draw calls issued since the last reset; the renderer counts through this so that
// the per-frame figure covers every pass.
struct DrawStats {
    int drawCalls = 0;
    int triangles = 0;
};

}  // namespace render
