/*
 * Carries outcomes from tasks to their waiters and keeps track of the coroutines that produce
 * them. A coroutine parks in Suspend, and the end of the awaited task calls Resume with its serial
 * number. When its frame is destroyed, the destructor settles the shared state, which in turn
 * resumes those who wait for it. The table of coroutines has no lock, so they must start, resume
 * and end on one thread.
 */
#include "engine/async/task.h"

#include <map>

#include "engine/async/main_thread.h"

namespace Engine {
namespace {

/// By serial number, so that a resumption can tell that its coroutine has gone.
std::map<std::uint64_t, Coroutine*> coroutines;

}  // namespace

TaskState::~TaskState() {
    if (status_ == TaskStatus::Failed && !observed_) LogException(error_);
}

bool TaskState::Fail(std::exception_ptr error) {
    if (!IsPending()) return false;
    try {
        std::rethrow_exception(error);
    } catch (const OperationCancelled&) {
    } catch (...) {
        error_ = std::move(error);
    }
    // A caught OperationCancelled leaves error_ null, which selects the cancelled status.
    return Finish(error_ ? TaskStatus::Failed : TaskStatus::Cancelled);
}

bool TaskState::FailLike(TaskState& other) {
    if (!IsPending()) return false;
    // The error passes on to this task, which now has to be observed or logs it in its turn.
    other.observed_ = true;
    return other.error_ ? Fail(other.error_) : Cancel();
}

void TaskState::OnDone(std::function<void()> callback) {
    if (IsPending()) {
        callbacks_.push_back(std::move(callback));
    } else {
        callback();
    }
}

void TaskState::ThrowUnlessSucceeded() {
    observed_ = true;
    if (IsPending()) throw std::logic_error("The task has not ended yet.");
    if (status_ == TaskStatus::Failed) std::rethrow_exception(error_);
    if (status_ == TaskStatus::Cancelled) throw OperationCancelled();
}

bool TaskState::Finish(TaskStatus status) {
    if (!IsPending()) return false;
    status_ = status;
    Notify();
    return true;
}

void TaskState::Notify() {
    dependencies_.clear();
    // The list is moved out first, so the loop does not touch this object if a callback releases
    // the last reference to it.
    for (const auto& callback : std::exchange(callbacks_, {})) callback();
}

Coroutine::Coroutine(std::shared_ptr<TaskState> state, const Object* owner) : state_(std::move(state)) {
    static std::uint64_t serial = 0;
    serial_ = ++serial;
    coroutines.emplace(serial_, this);
    if (owner) {
        owner_ = owner->Id();
        owner->ownsTasks_ = true;
    }
}

Coroutine::~Coroutine() {
    coroutines.erase(serial_);
    // Checked before returned_, since a local's destructor can still throw after co_return. With
    // neither set, the frame was destroyed while parked.
    if (error_) {
        state_->Fail(error_);
    } else if (returned_) {
        state_->Succeed();
    } else {
        // The waiters hear of it later: now is the middle of somebody's destruction.
        state_->status_ = TaskStatus::Cancelled;
        if (!state_->callbacks_.empty()) MainThread::Post([state = state_] { state->Notify(); });
    }
}

bool Coroutine::Suspend(std::coroutine_handle<> handle, TaskState* awaited) {
    const auto resume = [serial = serial_] { Resume(serial); };
    // The owner ended while the coroutine was running. It cannot be destroyed from inside itself,
    // so a posted Resume does that later.
    if (IsOrphaned()) {
        MainThread::Post(resume);
    } else if (awaited && awaited->IsPending()) {
        awaited->OnDone(resume);
    } else {
        return false;
    }
    // Setting this last is enough: a posted resume is queued, and OnDone only stores the callback
    // of a pending task.
    parked_ = handle;
    return true;
}

void Coroutine::Resume(std::uint64_t serial) {
    const auto found = coroutines.find(serial);
    if (found == coroutines.end() || !found->second->parked_) return;
    // Cleared before the coroutine runs, because it may park again or end, and then its table
    // entry is gone.
    const auto handle = std::exchange(found->second->parked_, nullptr);
    if (found->second->IsOrphaned()) {
        handle.destroy();
    } else {
        handle.resume();
    }
}

// The owner must no longer be alive, or Resume would run its coroutines on instead of destroying
// them. The serials are collected first because each Resume can erase entries, and one that has
// vanished meanwhile is skipped.
void Coroutine::EndOwnedBy(ObjectId owner) {
    std::vector<std::uint64_t> owned;
    for (const auto& [serial, coroutine] : coroutines) {
        if (coroutine->owner_ == owner) owned.push_back(serial);
    }
    for (const std::uint64_t serial : owned) Resume(serial);
}

void Coroutine::EndAll() {
    // Gives all coroutines, even those without an owner, the same empty id, so that one call
    // reaches them all.
    for (const auto& [serial, coroutine] : coroutines) coroutine->owner_ = ObjectId{};
    EndOwnedBy({});
}

std::size_t Coroutine::LiveCount() {
    return coroutines.size();
}

std::shared_ptr<TaskState> Task<>::NewState() {
    return std::make_shared<TaskState>();
}

}  // namespace Engine
