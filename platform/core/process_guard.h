#pragma once
// The process around the engine: stop signals and SDL's shut-down.
//
//     int main() {
//         platform::ProcessGuard process;  // first: outlives the world
//         platform::World world(seed);
//         while (!world.quitRequested() && !platform::ProcessGuard::stopRequested())
//             world.runFrame(dt);
//     }  // the world (and its settings store) closes, then SDL shuts down
//
// SIGTERM, SIGINT and SIGHUP ask the program to stop: the loop ends after the
// frame in which one arrives, in a window or headless alike. A second one
// while stopping ends the process at once, as without the guard. At the end
// SDL is shut down, every subsystem that any module started included.

namespace platform {

class ProcessGuard {
  public:
    ProcessGuard();
    ~ProcessGuard();
    ProcessGuard(const ProcessGuard&) = delete;
    ProcessGuard& operator=(const ProcessGuard&) = delete;

    static bool stopRequested();
    // The signal that asked to stop, 0 when none did.
    static int stopSignal();
};

}  // namespace platform
