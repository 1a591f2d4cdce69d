#pragma once
// Runs test code in forked children: for what a process does to itself (a
// file-size limit, dropped privileges) and for copies of the game racing each
// other. A child reports through its exit status and never returns to the
// test runner.
//
//     StartingGate gate;
//     pid_t a = forkChild([&] { gate.wait(); return work(); });
//     gate.open();
//     EXPECT_EQ(waitChild(a), 0);

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

// Forks; the child runs `body` and exits with what it returns.
inline pid_t forkChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    return pid;
}

// The exit status of `pid`, or -1 when it did not exit normally.
inline int waitChild(pid_t pid) {
    if (pid < 0) return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Holds children at `wait()` until `open()`, so that they start together.
class StartingGate {
  public:
    StartingGate() {
        if (::pipe(fds_) != 0) fds_[0] = fds_[1] = -1;
    }
    ~StartingGate() {
        closeEnd(0);
        closeEnd(1);
    }
    StartingGate(const StartingGate&) = delete;
    StartingGate& operator=(const StartingGate&) = delete;
    void wait() {
        closeEnd(1);
        char c;
        while (::read(fds_[0], &c, 1) < 0) {
        }
    }
    void open() { closeEnd(1); }

  private:
    void closeEnd(int end) {
        if (fds_[end] >= 0) ::close(fds_[end]);
        fds_[end] = -1;
    }
    int fds_[2];
};
