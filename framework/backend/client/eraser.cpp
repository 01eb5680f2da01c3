/*
 * Sends the erasure requests and turns their replies into `Erasure` records. Each public method
 * checks its success callback, wraps it and hands it to `Call`, which sends the request and sorts
 * replies into success and failure. `Reading` sits between the two wherever the reply carries a
 * record; cancelling needs only the success status.
 */
#include "framework/backend/client/eraser.h"

#include "framework/backend/client/analytics.h"
#include "framework/backend/client/session.h"
#include "framework/backend/client/wire.h"

namespace Harbex {
namespace {

// A text that is not listed here reads as `StateNotScheduled`.
Eraser::Erasure::ErasureState ReadState(const std::string& text) {
    using enum Eraser::Erasure::ErasureState;
    if (text == "SCHEDULED") return StateScheduled;
    if (text == "IN_PROGRESS") return StateInProgress;
    if (text == "SUCCEEDED") return StateSucceeded;
    return text == "FAILED" ? StateFailed : StateNotScheduled;
}

/// Reads an answer as an erasure record.
AsyncService::ResponseCallback Reading(Eraser::ErasureCallback onSuccess, Eraser::ErrorCallback onError) {
    return [onSuccess, onError](const HttpResponse& response) {
        const Json json = Wire::Object(response.body);
        if (!json.is_object())
            return onError(Eraser::ErrorCode::OtherError, fmt::format("Parse error: {}", Wire::kMalformedPayload));
        // The values are positional, so they must keep the order of `Erasure`'s fields.
        // Milliseconds become whole seconds: 1999 gives 1.
        onSuccess({ReadState(Wire::Text(json, "state")), Wire::Integer(json, "created") / 1000,
                   Wire::Integer(json, "lastModified") / 1000, Wire::Integer(json, "scheduledErasure") / 1000});
    };
}

}  // namespace

Eraser::Eraser(Session& session) : AsyncService(Tag, &session) {}

void Eraser::RequestErasure(ErasureCallback onSuccess, ErrorCallback onError) {
    // `Call` gets only the wrapper, which is never empty, so a missing callback has to be caught
    // here, before anything is sent.
    RequireCallbacks(onSuccess);
    // Runs only after the reply was read as a record, so an unreadable reply logs no event.
    const auto onRequested = [onSuccess](const Erasure& erasure) {
        Analytics::LogGdprEvent("erasure_requested");
        onSuccess(erasure);
    };
    Call(HttpMethod::Put, "player/erase", Reading(onRequested, onError), onError);
}

void Eraser::GetErasureState(ErasureCallback onSuccess, ErrorCallback onError) {
    RequireCallbacks(onSuccess);
    Call(HttpMethod::Get, "player", Reading(std::move(onSuccess), onError), onError);
}

void Eraser::CancelErasure(CancelCallback onSuccess, ErrorCallback onError) {
    RequireCallbacks(onSuccess);
    // The body is ignored.
    const auto onCancelled = [onSuccess](const HttpResponse&) {
        Analytics::LogGdprEvent("erasure_canceled");
        onSuccess();
    };
    Call(HttpMethod::Put, "player/cancel", onCancelled, std::move(onError));
}

void Eraser::Call(HttpMethod method, std::string_view endpoint, ResponseCallback onSuccess, ErrorCallback onError) {
    const Session* session = BeginOperation(onSuccess, onError, ErrorCode::OtherError);
    if (!session) return;
    const auto onFailure = [onError](const std::string& message) { onError(ErrorCode::NetworkError, message); };
    const auto onResponse = [onSuccess, onFailure](const HttpResponse& response) {
        // An error status is reported as `NetworkError`, just like a request that got no answer.
        response.IsSuccess() ? onSuccess(response) : onFailure(Wire::Message(response));
    };
    Send(method, HarbexRequest::Builder(session->GetParams(), "erasure", "1", endpoint).Build(), onResponse, onFailure);
}

}  // namespace Harbex
