#pragma once
// The one header that brings in OpenGL: OpenGL ES 3.0 calls, loaded through libepoxy. Code that
// calls GL includes this, never the loader itself, so a change of loader (or a web build's
// own GL headers) is made here alone.

#include <epoxy/gl.h>
