/*
 * Builds the shader pair that draws every primitive and switches its mode through a uniform. Build
 * must succeed before Use and SetMode, and it leaves the program current. The last mode sent is
 * remembered, so consecutive batches in the same mode cost no GL call.
 */
#include <pliant/gl/detail/tint_program.hpp>

namespace pliant::gl {
namespace {

// ftransform applies the fixed-function matrices, so the projection set in Renderer::Resize places
// the vertices.
const char* const kVertexSource = R"(
#version 110
void main() {
    gl_Position = ftransform();
    gl_FrontColor = gl_Color;
    gl_TexCoord[0] = gl_MultiTexCoord0;
}
)";

// Shade multiplies the destination by the colour (blend DST_COLOR, ZERO); fading the
// colour toward white by its alpha lets transparent pixels leave the picture alone.
const char* const kFragmentSource = R"(
#version 110
uniform sampler2D uTexture;
uniform int uMode;
void main() {
    vec4 c = gl_Color * texture2D(uTexture, gl_TexCoord[0].st);
    if (uMode == 1 && c.a < 0.5) discard;
    if (uMode == 2) c = vec4(mix(vec3(1.0), c.rgb, c.a), 1.0);
    gl_FragColor = c;
}
)";

// Returns 0 on failure, which GL never uses as a shader name, after deleting the failed shader.
GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

bool TintProgram::Build() {
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexSource);
    GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentSource);
    // If either shader failed, program_ stays 0 and the one that compiled is still deleted below.
    if (vs && fs) {
        program_ = glCreateProgram();
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        glLinkProgram(program_);
    }
    // Shaders are flagged for deletion; they go with the program.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!program_) return false;
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Destroy();
        return false;
    }
    modeLocation_ = glGetUniformLocation(program_, "uMode");
    // glUniform1i writes to the current program, so this must come before the sampler is set.
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
    // Matches no real mode, so the first SetMode reaches GL.
    mode_ = -1;
    return true;
}

void TintProgram::Use() {
    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
}

void TintProgram::SetMode(int mode) {
    if (mode == mode_) return;
    glUniform1i(modeLocation_, mode);
    mode_ = mode;
}

void TintProgram::Destroy() {
    if (program_) glDeleteProgram(program_);
    program_ = 0;
    modeLocation_ = -1;
    mode_ = -1;
}

}  // namespace pliant::gl
