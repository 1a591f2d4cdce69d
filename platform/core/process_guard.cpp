#include "platform/core/process_guard.h"

#include <SDL.h>
#include <signal.h>

namespace platform {
namespace {

volatile sig_atomic_t receivedSignal = 0;

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void onStopSignal(int signal) {
    receivedSignal = signal;
}

}  // namespace

ProcessGuard::ProcessGuard() {
    receivedSignal = 0;
    // SDL would turn SIGINT and SIGTERM into a quit event, which only a window
    // reads; the guard handles them itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    action.sa_flags = SA_RESETHAND;  // the second one ends the process
    sigemptyset(&action.sa_mask);
    for (int s : kStopSignals) sigaction(s, &action, nullptr);
}

ProcessGuard::~ProcessGuard() {
    SDL_Quit();
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int s : kStopSignals) sigaction(s, &action, nullptr);
}

bool ProcessGuard::stopRequested() {
    return receivedSignal != 0;
}

int ProcessGuard::stopSignal() {
    return receivedSignal;
}

}  // namespace platform
