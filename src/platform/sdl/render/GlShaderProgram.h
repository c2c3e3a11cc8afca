#pragma once

#include "platform/sdl/render/Gl.h"

#include <string>

// Builds a GL program from the bodies of a vertex and a fragment shader; the version line
// (desktop GL 3.3 or GLES 3.0) goes in front of each. 0 with `error` set when a stage does
// not compile or the program does not link.
GLuint LinkShaderProgram(const char* vertex, const char* fragment, std::string& error);
