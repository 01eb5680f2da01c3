/*
 * Turns the callback operations of the backend client's eraser and erasure dialog into tasks
 * through `Bridge`. For the two eraser operations that yield an erasure, `Adapt` then wraps the
 * client's record, so `EraserAdapter` hands out an `IErasureAdapter` instead.
 */
#include "framework/privacy/erasure_adapters.h"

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
    // A copy, because the record in `Adapt` ends with the coroutine while the adapter is shared
    // beyond it.
    Erasure erasure_;
};

// Takes the task by value, so the coroutine keeps it while waiting. When the request fails, the
// await rethrows and no adapter is made.
ErasureTask Adapt(Task<Erasure> request) {
    const Erasure erasure = co_await request;
    co_return std::make_shared<ErasureAdapter>(erasure);
}

}  // namespace

Task<Erasure> EraserExtensions::RequestErasureAsync(Harbex::Eraser& eraser) {
    return Bridge<Erasure>(eraser, [&](auto... callbacks) { eraser.RequestErasure(callbacks...); });
}

Task<Erasure> EraserExtensions::GetErasureStateAsync(Harbex::Eraser& eraser) {
    return Bridge<Erasure>(eraser, [&](auto... callbacks) { eraser.GetErasureState(callbacks...); });
}

Task<> EraserExtensions::CancelErasureAsync(Harbex::Eraser& eraser) {
    return Bridge(eraser, [&](auto... callbacks) { eraser.CancelErasure(callbacks...); });
}

Task<> ErasureDialogExtensions::InitializeAsync(Harbex::ErasureDialog& dialog) {
    return Bridge(dialog, [&](auto... callbacks) { dialog.Initialize(callbacks...); });
}

Task<> ErasureDialogExtensions::ShowAsync(Harbex::ErasureDialog& dialog) {
    // `Show` reports only the dismissal, so the error callback that `Bridge` supplies goes unused.
    return Bridge(dialog, [&](auto onDismissed, auto) { dialog.Show(onDismissed); });
}

ErasureTask EraserAdapter::RequestErasureAsync() {
    return Adapt(EraserExtensions::RequestErasureAsync(eraser_));
}

ErasureTask EraserAdapter::GetErasureStateAsync() {
    return Adapt(EraserExtensions::GetErasureStateAsync(eraser_));
}

}  // namespace YelnGames::Framework
