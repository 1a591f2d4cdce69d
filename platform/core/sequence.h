#pragma once
// Timed sequences: coroutines that run over several frames.
//
//   platform::Sequence Blink() {
//       while (true) {
//           co_await platform::waitSeconds(0.5f);   // game time, stands still at time scale 0
//           co_await platform::nextFrame();
//           co_await platform::endOfFrame();        // after this frame has been drawn
//       }
//   }
//   startSequence(Blink(), "Blink");
//
// A sequence is started by a component (Component::startSequence) and belongs
// to it. It never resumes in the same phase of the frame in which it waited.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace platform {

using SequenceId = std::uint64_t;

enum class WaitKind : std::uint8_t { None, Seconds, NextFrame, EndOfFrame };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;
};

class Sequence {
  public:
    // The coroutine protocol's names are the language's.
    // NOLINTBEGIN(readability-identifier-naming)
    struct promise_type {
        WaitRequest wait;
        std::exception_ptr error;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    // NOLINTEND(readability-identifier-naming)
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    [[nodiscard]] bool valid() const { return static_cast<bool>(handle_); }
    [[nodiscard]] bool done() const { return !handle_ || handle_.done(); }
    [[nodiscard]] Handle handle() const { return handle_; }

    // Runs up to the next wait; returns the wait asked for (None when finished).
    // An exception thrown by the sequence's body is rethrown here.
    WaitRequest resume() {
        auto& p = handle_.promise();
        p.wait = {};
        handle_.resume();
        if (p.error) std::rethrow_exception(std::exchange(p.error, nullptr));
        return handle_.done() ? WaitRequest{} : p.wait;
    }

  private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// NOLINTBEGIN(readability-identifier-naming): the coroutine protocol's names
struct WaitAwaiter {
    WaitRequest request;
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept { h.promise().wait = request; }
    void await_resume() const noexcept {}
};
// NOLINTEND(readability-identifier-naming)

// Waits this many seconds of game time.
[[nodiscard]] inline WaitAwaiter waitSeconds(double seconds) {
    return {{WaitKind::Seconds, seconds}};
}
// Waits for the next frame's resumption point.
[[nodiscard]] inline WaitAwaiter nextFrame() {
    return {{WaitKind::NextFrame, 0.0}};
}
// Waits until the end of the current frame, after drawing.
[[nodiscard]] inline WaitAwaiter endOfFrame() {
    return {{WaitKind::EndOfFrame, 0.0}};
}

}  // namespace platform
