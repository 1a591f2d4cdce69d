#pragma once
// Everything of the renderer: window, cameras, sprites, particles, render
// textures, materials and the user interface.

#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/instanced_point.h"
#include "platform/render/material.h"
#include "platform/render/particle_effect.h"
#include "platform/render/render_texture.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/ui/button.h"
#include "platform/render/ui/canvas.h"
#include "platform/render/ui/on_screen_keyboard.h"
#include "platform/render/ui/rect_transform.h"
#include "platform/render/ui/slider.h"
#include "platform/render/ui/text_field.h"
#include "platform/render/ui/text_label.h"
#include "platform/render/ui/ui_element.h"
#include "platform/render/ui/ui_image.h"
