#include "platform/core/process_guard.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <signal.h>

namespace platform {
namespace {

volatile sig_atomic_t receivedSignal = 0;

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void onStopSignal(int signal) {
    receivedSignal = signal;
}

// SDL unloads the libraries it opened (the GL driver, D-Bus) as it shuts
// down; a library gone before the exit takes its globals with it, and what
// they held then looks leaked to a leak checker (the GL driver's do). At the
// end of the process nothing needs unloading: every library loaded now stays.
void keepLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0] != '\0')
                if (void* handle = dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE))
                    dlclose(handle);
            return 0;
        },
        nullptr);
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
    keepLoadedLibraries();
    // The renderer keeps the GL driver loaded for the whole process; here the
    // process ends, so it goes too, then SDL with every subsystem.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_GL_UnloadLibrary();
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
