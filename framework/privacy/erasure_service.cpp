#include "framework/privacy/erasure_service.h"

#include "engine/async/waits.h"
#include "framework/backend/harbex_exception.h"

namespace YelnGames::Framework {
namespace {

using Erasure = Harbex::Eraser::Erasure;

class ErasureAdapter : public IErasureAdapter {
public:
    explicit ErasureAdapter(const Erasure& erasure) : erasure_(erasure) {}

    ErasureState State() const override { return erasure_.State; }
    std::int64_t Created() const override { return erasure_.Created; }
    std::int64_t LastModified() const override { return erasure_.LastModified; }
    std::int64_t ScheduledErasure() const override { return erasure_.ScheduledErasure; }

private:
    Erasure erasure_;
};

ErasureTask Adapt(Task<Erasure> request) {
    const Erasure erasure = co_await request;
    co_return std::make_shared<ErasureAdapter>(erasure);
}

bool IsErasureState(Erasure::ErasureState state) {
    using enum Erasure::ErasureState;
    return state == StateScheduled || state == StateInProgress || state == StateSucceeded;
}

}  // namespace

ErasureTask EraserAdapter::RequestErasureAsync() {
    return Adapt(
        Bridge<Erasure>(eraser_, [this](auto onSuccess, auto onError) { RequestErasure(onSuccess, onError); }));
}

ErasureTask EraserAdapter::GetErasureStateAsync() {
    return Adapt(
        Bridge<Erasure>(eraser_, [this](auto onSuccess, auto onError) { GetErasureState(onSuccess, onError); }));
}

Task<> EraserAdapter::CancelErasureAsync() {
    return Bridge(eraser_, [this](auto onSuccess, auto onError) { CancelErasure(onSuccess, onError); });
}

Task<> ErasureDialogAdapter::InitializeAsync() {
    return Bridge(dialog_, [this](auto onSuccess, auto onError) { Initialize(onSuccess, onError); });
}

Task<> ErasureDialogAdapter::ShowAsync() {
    return Bridge(dialog_, [this](auto onDismissed, auto) { Show(onDismissed); });
}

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
    IAsyncErasureDialogAdapter& dialog = *dialogs_.emplace_back(factory_.Create());
    co_await dialog.InitializeAsync();
    co_await dialog.ShowAsync();
}

}  // namespace YelnGames::Framework
