/*
 * Passes the slider's value on unscaled, on each update.
 */
#include "frontend/volume_slider.h"

#include "platform/audio/audio_source.h"
#include "platform/ui/slider.h"

namespace frontend {

void VolumeSlider::onUpdate() {
    myMusic->setVolume(volume->value());
}

}  // namespace frontend
