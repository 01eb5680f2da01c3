#pragma once

#include "framework/privacy/erasure_adapters.h"

namespace YelnGames::Framework {

/// While an erasure is scheduled, running or done, `StartAsync` and `RequestErasureAsync` show the erasure notice.
class IErasureService {
public:
    virtual ~IErasureService() = default;
    /// Reads the erasure state. After 30 s the task fails, while the notice stays.
    virtual Task<> StartAsync() = 0;
    virtual ErasureTask RequestErasureAsync() = 0;
    virtual Task<bool> IsErasureRequested() = 0;
};

class ErasureService : public Object, public IErasureService {
public:
    ErasureService(IEraserProvider& eraserProvider, DialogAdapterFactoryBase<IAsyncErasureDialogAdapter>& factory)
        : eraserProvider_(eraserProvider), factory_(factory) {}

    Task<> StartAsync() override;
    ErasureTask RequestErasureAsync() override;
    Task<bool> IsErasureRequested() override;

private:
    ErasureTask ProcessErasureRequestsAsync(ErasureTask (IEraserAdapterAsync::*operation)());
    Task<> ShowErasureDialog();

    IEraserProvider& eraserProvider_;
    DialogAdapterFactoryBase<IAsyncErasureDialogAdapter>& factory_;
    /// Kept, since the work goes on from inside a dialog's own callback.
    std::vector<std::unique_ptr<IAsyncErasureDialogAdapter>> dialogs_;
};

}  // namespace YelnGames::Framework
