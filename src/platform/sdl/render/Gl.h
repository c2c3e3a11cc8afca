#pragma once

// Where the GL functions come from, the one place that says: epoxy on the desktop (it
// loads them from the driver), the browser's OpenGL ES 3 (WebGL 2) headers on the web.
// GlIsDesktop() tells which dialect the shaders are written in.

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
inline bool GlIsDesktop() { return false; }
#else
#include <epoxy/gl.h>
inline bool GlIsDesktop() { return epoxy_is_desktop_gl(); }
#endif
