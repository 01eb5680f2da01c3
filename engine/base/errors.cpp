/*
 * Composes the message of a content error, leaving out an empty field, and logs stored exceptions
 * by rethrowing them to find their type.
 */
#include "engine/base/errors.h"

#include "engine/base/log.h"

namespace Engine {

ContentError::ContentError(const std::string& file, const std::string& field, const std::string& problem)
    : std::runtime_error(file + ": " + (field.empty() ? "" : field + ": ") + problem) {}

// The pointer must not be null. An exception not derived from `std::exception` passes on to the
// caller.
void LogException(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const OperationCancelled&) {
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
    }
}

}  // namespace Engine
