#pragma once
// The one header that brings in OpenGL: OpenGL ES 3.0 calls, loaded through libepoxy. Code that
// calls GL includes this, never the loader itself, so a change of loader (or a web build's
// own GL headers) is made here alone.

#ifdef __EMSCRIPTEN__
// The browser's WebGL 2 is OpenGL ES 3.0, linked directly; the few loader questions the
// renderer asks have fixed answers there.
#include <GLES3/gl3.h>

#include <cstdio>
#include <cstring>

inline int epoxy_gl_version() {
  const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  int major = 0, minor = 0;
  if (!text || std::sscanf(text, "OpenGL ES %d.%d", &major, &minor) != 2) return 0;
  return major * 10 + minor;
}
inline bool epoxy_is_desktop_gl() { return false; }
inline bool epoxy_has_gl_extension(const char* name) {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const auto* ext = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    if (ext && std::strcmp(ext, name) == 0) return true;
  }
  return false;
}
#else
#include <epoxy/gl.h>
#endif
