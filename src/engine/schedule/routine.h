#pragma once
// Resumable routines on C++20 coroutines. A member returning Routine may `co_await Wait(seconds)` (game
// time), `co_await WaitUnscaled(seconds)` or `co_await NextFrame()`; the scheduler resumes it when the wait
// is over.
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

enum class WaitKind { None, NextFrame, GameTime, UnscaledTime };

class Routine {
  public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        float seconds = 0.0f;
        std::exception_ptr failure;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        // Nothing runs until the scheduler takes the routine, which then runs it at once to its first wait.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    /// Hands the coroutine over to its new owner (the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

  private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept {
        handle.promise().wait = kind;
        handle.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Resumes after `seconds` of scaled game time (a paused game stretches the wait).
inline detail::WaitAwaiter Wait(float seconds) {
    return {WaitKind::GameTime, seconds};
}
/// Resumes after `seconds` of real time, whatever the time scale.
inline detail::WaitAwaiter WaitUnscaled(float seconds) {
    return {WaitKind::UnscaledTime, seconds};
}
/// Resumes on the next frame.
inline detail::WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0.0f};
}

}  // namespace engine
