#pragma once
// Everything of the user interface: the Ui module, canvases, layout and the
// elements (labels, images, buttons, sliders, text fields), and the
// on-screen keyboard.

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/on_screen_keyboard.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_field.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_image.h"
