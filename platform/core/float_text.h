#pragma once
// The shortest decimal text that reads back as the same float ("0.1", not
// "0.100000001"), on every standard library the game builds with.

#include <string>

namespace platform {

[[nodiscard]] std::string floatText(float value);

}  // namespace platform
