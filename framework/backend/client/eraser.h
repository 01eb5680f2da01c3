/*
 * Declares the service through which a player's account erasure is requested, looked up and
 * cancelled. Each operation returns at once and reports through its callbacks, and all of them
 * share `Call` for sending.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/enums.h"
#include "framework/backend/client/harbex_service.h"

namespace Harbex {

/// Schedules, reads and cancels the erasure of the player's account.
class Eraser : public AsyncService {
public:
    // `NetworkError` also covers replies with an error status; `OtherError` includes replies that
    // cannot be read.
    ENGINE_NESTED_ENUM(ErrorCode, NetworkError, OtherError);

    /// Times are seconds since the Unix epoch.
    struct Erasure {
        enum class ErasureState { StateNotScheduled, StateScheduled, StateInProgress, StateSucceeded, StateFailed };

        // The fields are filled by position from the reply, so reordering them means changing that
        // code too.
        ErasureState State = ErasureState::StateNotScheduled;
        std::int64_t Created = 0;
        std::int64_t LastModified = 0;
        std::int64_t ScheduledErasure = 0;
    };

    using ErasureCallback = std::function<void(const Erasure&)>;
    using CancelCallback = std::function<void()>;
    using ErrorCallback = std::function<void(ErrorCode, const std::string& message)>;

    static constexpr char Tag[] = "Eraser";

    explicit Eraser(Session& session);

    void RequestErasure(ErasureCallback onSuccess, ErrorCallback onError);
    void GetErasureState(ErasureCallback onSuccess, ErrorCallback onError);
    void CancelErasure(CancelCallback onSuccess, ErrorCallback onError);

private:
    void Call(HttpMethod method, std::string_view endpoint, ResponseCallback onSuccess, ErrorCallback onError);
};

}  // namespace Harbex
