#pragma once

#include <coroutine>
#include <exception>

namespace om {

// A timed sequence written as a C++20 coroutine. It is created suspended and
// handed to Component::StartCoroutine, which runs its first step at once.
// Write sequences as named member functions that take their parameters by value.
class Routine {
  public:
    struct promise_type {
        // What the sequence waits for after its last step.
        double waitSeconds = 0;
        bool waitFrame = false;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle)
                handle.destroy();
            handle = other.handle;
            other.handle = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle)
            handle.destroy();
    }

    Handle Release() {
        Handle h = handle;
        handle = {};
        return h;
    }

  private:
    Handle handle{};
};

// co_await WaitSeconds{s}: resumes once s seconds of scaled time have passed.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitSeconds = seconds;
        h.promise().waitFrame = false;
    }
    void await_resume() const noexcept {}
};

// co_await NextFrame{}: resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitSeconds = 0;
        h.promise().waitFrame = true;
    }
    void await_resume() const noexcept {}
};

}  // namespace om
