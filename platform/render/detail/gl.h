#pragma once
// OpenGL ES 3.0 for the renderer's own files only.

#include <GLES3/gl3.h>
