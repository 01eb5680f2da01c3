#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace Engine {

/// Something is wrong with an authored or baked file. Reads "file: field: problem".
class ContentError : public std::runtime_error {
public:
    ContentError(const std::string& file, const std::string& field, const std::string& problem);
};

/// Thrown at whoever awaits a cancelled task. It ends the waiter silently unless caught.
class OperationCancelled : public std::runtime_error {
public:
    OperationCancelled() : std::runtime_error("The operation was cancelled.") {}
};

class TimeoutError : public std::runtime_error {
public:
    TimeoutError() : std::runtime_error("The operation has timed out.") {}
};

/// Logs an exception as an error. A cancellation is passed over.
void LogException(const std::exception_ptr& exception);

/// Runs a callback whose failure must not take the frame down with it.
template <class Callback>
void Guarded(Callback&& callback) {
    try {
        std::forward<Callback>(callback)();
    } catch (const std::exception&) {
        LogException(std::current_exception());
    }
}

}  // namespace Engine
