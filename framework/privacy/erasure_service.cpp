/*
 * Runs either a read of the erasure state or a new erasure request through one shared routine,
 * which shows the notice before handing the erasure back if its state is scheduled, in progress or
 * succeeded.
 */
#include "framework/privacy/erasure_service.h"

#include "engine/async/waits.h"

namespace YelnGames::Framework {
namespace {

using Erasure = Harbex::Eraser::Erasure;

bool IsErasureState(Erasure::ErasureState state) {
    using enum Erasure::ErasureState;
    return state == StateScheduled || state == StateInProgress || state == StateSucceeded;
}

}  // namespace

Task<> ErasureService::StartAsync() {
    return Timeout(ProcessErasureRequestsAsync(&IEraserAdapterAsync::GetErasureStateAsync), kPrivacyStepLimit);
}

ErasureTask ErasureService::RequestErasureAsync() {
    return ProcessErasureRequestsAsync(&IEraserAdapterAsync::RequestErasureAsync);
}

Task<bool> ErasureService::IsErasureRequested() {
    const auto erasure = co_await eraserProvider_.Get().GetErasureStateAsync();
    co_return IsErasureState(erasure->State());
}

ErasureTask ErasureService::ProcessErasureRequestsAsync(ErasureTask (IEraserAdapterAsync::*operation)()) {
    const ErasureTask request = (eraserProvider_.Get().*operation)();
    const auto erasure = co_await request;
    if (IsErasureState(erasure->State())) co_await ShowErasureDialog();
    co_return erasure;
}

Task<> ErasureService::ShowErasureDialog() {
    // The adapter belongs to `dialogs_` and not to this coroutine's frame, so it outlasts both
    // awaits. The reference stays valid when the vector grows, because only the unique pointers
    // move.
    IAsyncErasureDialogAdapter& dialog = *dialogs_.emplace_back(factory_.Create());
    co_await dialog.InitializeAsync();
    co_await dialog.ShowAsync();
}

}  // namespace YelnGames::Framework
