#pragma once
// The music player's time label: elapsed time against the clip's length.

#include <string>

namespace frontend {

// "m:ss/m:ss" from whole seconds. Hours are not shown: minutes wrap at 60,
// so 3725 s reads 2:05.
[[nodiscard]] std::string playTimeText(int playSeconds, int lengthSeconds);

}  // namespace frontend
