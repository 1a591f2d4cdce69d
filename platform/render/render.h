#pragma once
// Everything of the renderer: window, cameras, sprites, particles, render
// textures and materials (the user interface is platform/ui/interface.h).

#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/instanced_point.h"
#include "platform/render/material.h"
#include "platform/render/particle_effect.h"
#include "platform/render/render_texture.h"
#include "platform/render/renderer.h"
#include "platform/render/screen_overlay.h"
#include "platform/render/sprite.h"
