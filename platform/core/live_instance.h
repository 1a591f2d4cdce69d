#pragma once
// The live instance of a singleton component. A scene without one is broken
// game data: reaching for it raises the platform's missing-reference fault,
// which the world reports in the log, as for any reference to nothing.

#include <string>

#include "platform/core/ref.h"

namespace platform {

template <class T>
T& liveInstance(const char* name) {
    T* instance = T::Instance();
    if (!instance) throw platform::MissingReference(std::string("no live ") + name);
    return *instance;
}

}  // namespace platform
