#pragma once
// Templates: descriptions of objects from which independent copies are made.
//
// A template is a named factory that fills a fresh object (already placed at
// the copy's position and rotation) with components, field values and
// children. Each copy runs the factory anew, so copies share no mutable state.

#include <functional>
#include <string>

namespace platform {

class GameObject;

struct Template {
    std::string name;
    std::function<void(GameObject&)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace platform
