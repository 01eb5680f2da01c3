#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/errors.h"
#include "engine/base/object.h"

namespace Engine {

enum class TaskStatus { Pending, Succeeded, Failed, Cancelled };

/// The outcome that a task's producer and its waiters share. It takes its first result and ignores later ones.
class TaskState {
public:
    virtual ~TaskState();

    TaskStatus Status() const { return status_; }
    bool IsPending() const { return status_ == TaskStatus::Pending; }
    bool Succeed() { return Finish(TaskStatus::Succeeded); }
    bool Cancel() { return Finish(TaskStatus::Cancelled); }
    /// An OperationCancelled counts as a cancellation.
    bool Fail(std::exception_ptr error);
    /// Fails or is cancelled as `other` was.
    bool FailLike(TaskState& other);

    /// Runs `callback` when the task has ended, which may be at once.
    void OnDone(std::function<void()> callback);
    /// Keeps a wait going for as long as this task is pending and wanted.
    void DependOn(std::shared_ptr<TaskState> other) { dependencies_.push_back(std::move(other)); }
    /// Throws what the task failed with, or OperationCancelled.
    void ThrowUnlessSucceeded();

private:
    friend class Coroutine;

    bool Finish(TaskStatus status);
    void Notify();

    TaskStatus status_ = TaskStatus::Pending;
    std::exception_ptr error_;
    bool observed_ = false;
    std::vector<std::function<void()>> callbacks_;
    std::vector<std::shared_ptr<TaskState>> dependencies_;
};

template <class T>
struct ValueState : TaskState {
    bool SucceedWith(T result) {
        if (IsPending()) value.emplace(std::move(result));
        return Succeed();
    }
    std::optional<T> value;
};

/// What the promises of all tasks share: the owner, and the list of coroutines that have not ended.
class Coroutine {
public:
    Coroutine(const Coroutine&) = delete;
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() { error_ = std::current_exception(); }

    /// Parks the coroutine until `awaited` has ended. False when it can go on at once.
    bool Suspend(std::coroutine_handle<> handle, TaskState* awaited);

    static void EndOwnedBy(ObjectId owner);
    static void EndAll();
    static std::size_t LiveCount();

protected:
    Coroutine(std::shared_ptr<TaskState> state, const Object* owner);
    /// Hands the outcome to the waiters, after the coroutine's locals are gone.
    ~Coroutine();

    static const Object* OwnerAmong() { return nullptr; }
    template <class First, class... Rest>
    static const Object* OwnerAmong(const First& first, const Rest&...) {
        if constexpr (std::derived_from<First, Object>) {
            return &first;
        } else if constexpr (std::convertible_to<First, const Object*>) {
            return first;
        } else {
            return nullptr;
        }
    }

    std::shared_ptr<TaskState> state_;
    bool returned_ = false;

private:
    static void Resume(std::uint64_t serial);
    bool IsOrphaned() const { return owner_ && !owner_->IsAlive(); }

    std::uint64_t serial_;
    std::optional<ObjectId> owner_;
    std::coroutine_handle<> parked_;
    std::exception_ptr error_;
};

template <class T = void>
class Task;

/// Work that ends later. A coroutine runs at once up to its first real wait and goes on when nobody awaits it; a
/// failure that nobody observes is logged. Any number of waiters may await one task.
///
/// A member coroutine of an `Object`, or a free one whose first parameter refers to an `Object`, is owned by it: when
/// the owner's life ends the coroutine is unwound and its waiters are cancelled. Take the other parameters by value.
template <>
class Task<void> {
public:
    struct promise_type : Coroutine {
        template <class... Args>
        explicit promise_type(const Args&... args) : Coroutine(NewState(), OwnerAmong(args...)) {}
        Task get_return_object() { return Task(state_); }
        void return_void() { returned_ = true; }
    };

    struct Awaiter {
        bool await_ready() const { return false; }
        template <class Promise>
        bool await_suspend(std::coroutine_handle<Promise> handle) const {
            return handle.promise().Suspend(handle, state.get());
        }
        void await_resume() const {
            if (state) state->ThrowUnlessSucceeded();
        }
        std::shared_ptr<TaskState> state;
    };

    /// A task that has already succeeded.
    Task() = default;
    explicit Task(std::shared_ptr<TaskState> state) : state_(std::move(state)) {}

    TaskStatus Status() const { return state_ ? state_->Status() : TaskStatus::Succeeded; }
    bool IsDone() const { return Status() != TaskStatus::Pending; }
    const std::shared_ptr<TaskState>& State() const { return state_; }
    Awaiter operator co_await() const { return {state_}; }

    static std::shared_ptr<TaskState> NewState();

protected:
    std::shared_ptr<TaskState> state_;
};

/// A task with a result, of which each waiter gets a copy. It converts to `Task<>`.
template <class T>
class Task : public Task<> {
public:
    struct promise_type : Coroutine {
        template <class... Args>
        explicit promise_type(const Args&... args)
            : Coroutine(std::make_shared<ValueState<T>>(), OwnerAmong(args...)) {}
        Task get_return_object() { return Task(state_); }
        void return_value(T value) {
            static_cast<ValueState<T>&>(*state_).value.emplace(std::move(value));
            returned_ = true;
        }
    };

    struct Awaiter : Task<>::Awaiter {
        T await_resume() const { return Task(state).Result(); }
    };

    /// `state` is a `ValueState<T>`.
    explicit Task(std::shared_ptr<TaskState> state) : Task<>(std::move(state)) {}

    static Task FromResult(T value) {
        auto state = std::make_shared<ValueState<T>>();
        state->SucceedWith(std::move(value));
        return Task(std::move(state));
    }

    /// Throws unless the task has succeeded.
    T Result() const {
        state_->ThrowUnlessSucceeded();
        return *static_cast<ValueState<T>&>(*state_).value;
    }
    Awaiter operator co_await() const { return {{state_}}; }
};

/// The producing end of a task, for turning a callback into something to await. Copies share the one task; the first
/// result counts, and resumes the waiters before the call returns.
template <class T = void>
class CompletionSource {
public:
    Task<T> GetTask() const { return Task<T>(state_); }
    bool IsDone() const { return !state_->IsPending(); }

    // Each holds on to the state, since a resumed waiter may destroy this source.
    bool SetResult() const requires std::is_void_v<T> { return std::shared_ptr(state_)->Succeed(); }
    template <class Value = T>
    bool SetResult(Value&& value) const {
        return std::shared_ptr(state_)->SucceedWith(std::forward<Value>(value));
    }
    bool SetException(std::exception_ptr error) const { return std::shared_ptr(state_)->Fail(std::move(error)); }
    template <std::derived_from<std::exception> Error>
    bool SetException(Error error) const {
        return SetException(std::make_exception_ptr(std::move(error)));
    }
    bool SetCancelled() const { return std::shared_ptr(state_)->Cancel(); }

private:
    using State = std::conditional_t<std::is_void_v<T>, TaskState, ValueState<T>>;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace Engine
