#include "frontend/volume_slider.h"

#include "platform/audio/audio_source.h"
#include "platform/render/ui/slider.h"

namespace frontend {

void VolumeSlider::onUpdate() {
    myMusic->setVolume(volume->value());
}

}  // namespace frontend
