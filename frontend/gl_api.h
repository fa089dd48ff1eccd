#pragma once
// The one place that includes OpenGL. Desktop builds use OpenGL 3.3 core
// through libGL's exported entry points; an Android build defines
// WILDKIN_GLES3 and gets the same functions from GLES 3.0.

#if defined(WILDKIN_GLES3)
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#endif
