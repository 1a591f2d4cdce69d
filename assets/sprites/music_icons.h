#pragma once
// Icons of the music player's buttons, white on transparent so a tint gives
// the colour, drawn by code at `size` × `size` pixels.

#include "platform/render/image.h"

namespace sprites {

platform::Image previousIcon(int size = 96);
platform::Image playIcon(int size = 96);
platform::Image stopIcon(int size = 96);
platform::Image nextIcon(int size = 96);
// A loudspeaker with sound waves (the mute button).
platform::Image speakerIcon(int size = 96);
// A red cross where the loudspeaker's waves are: laid over speakerIcon()
// while the music is muted.
platform::Image muteCross(int size = 96);

}  // namespace sprites
