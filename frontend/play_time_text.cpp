/*
 * Formats two counts of whole seconds as minutes and zero-padded seconds.
 */
#include "frontend/play_time_text.h"

#include <cstdio>

namespace frontend {

std::string playTimeText(int playSeconds, int lengthSeconds) {
    const int seconds = playSeconds % 60;
    const int minutes = (playSeconds / 60) % 60;
    char text[48];
    // 75 s of a 200 s clip gives "1:15/3:20".
    std::snprintf(text, sizeof text, "%d:%02d/%d:%02d", minutes, seconds, (lengthSeconds / 60) % 60,
                  lengthSeconds % 60);
    return text;
}

}  // namespace frontend
