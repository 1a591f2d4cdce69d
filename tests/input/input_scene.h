#pragma once
// A headless world with an injected-only Input module, one frame at a time.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/world.h"
#include "platform/input/input.h"

namespace input_test {

using namespace platform;

struct InputScene {
    World world;
    Input& input;

    InputScene() : input(world.addModule<Input>(Input::Source::InjectedOnly)) {
        world.clock().setFixedFrameTime(1.0 / 60.0);
        world.screen() = {1080, 1920};
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.runFrame(1.0 / 60.0);
    }
    const Touch* touch(int id) const {
        for (const Touch& t : input.touches())
            if (t.id == id) return &t;
        return nullptr;
    }
};

// What loading a script says: "" when it loaded, else its error.
inline std::string scriptError(platform::Input& input, std::string_view text,
                               std::string_view sourceName = "script") {
    std::string error;
    return input.loadScriptText(text, sourceName, error) ? std::string() : error;
}
inline std::string scriptFileError(platform::Input& input, const std::filesystem::path& path) {
    std::string error;
    return input.loadScript(path, error) ? std::string() : error;
}

}  // namespace input_test
