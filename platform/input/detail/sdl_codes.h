#pragma once
// Private to the input module: SDL's key, pad button and axis codes as the
// module's own.

#include <cstdint>
#include <optional>

#include "platform/input/key.h"
#include "platform/input/pad.h"

namespace platform::detail {

// The key SDL reports as keycode `sym` (an SDL_Keycode) with `scancode` (an
// SDL_Scancode); nullopt for keys that are the system's rather than the
// game's: the system key, volume, media, power and lock keys.
[[nodiscard]] std::optional<Key> keyOfSdl(std::int32_t sym, int scancode);
// An SDL_GameControllerButton, an SDL_GameControllerAxis: nullopt for those
// the module does not read.
[[nodiscard]] std::optional<PadButton> padButtonOfSdl(std::uint8_t button);
[[nodiscard]] std::optional<PadAxis> padAxisOfSdl(std::uint8_t axis);
// An axis's raw SDL value from -1 to 1; sticks point y upwards, as screen
// positions do (SDL's point it downwards).
[[nodiscard]] float padAxisValueOfSdl(PadAxis axis, std::int16_t raw);

}  // namespace platform::detail
