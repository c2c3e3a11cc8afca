/*
 * Compiles two shader bodies behind a version header that fits the context, then links them into a
 * program the caller owns. On a failure, the objects made so far are deleted and the driver's log
 * goes into the error text.
 */
#include "platform/sdl/render/GlShaderProgram.h"

namespace {

// The version line must come before any other code in a shader. GLES fragment shaders have no
// default float precision, so that header declares one.
std::string ShaderHeader() {
    return GlIsDesktop() ? "#version 330 core\n" : "#version 300 es\nprecision mediump float;\n";
}

GLuint Compile(GLenum type, const char* body, std::string& error) {
    const std::string source = ShaderHeader() + body;
    const char* text = source.c_str();
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // A log longer than 1023 characters is cut; GL always ends it with a null.
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("Shader does not compile: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint LinkShaderProgram(const char* vertex, const char* fragment, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go when the program does, so both
    // outcomes below need no further clean-up of them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("Shader does not link: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}
