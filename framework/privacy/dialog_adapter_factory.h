#pragma once

#include <memory>

#include "engine/base/time.h"
#include "framework/backend/session_contracts.h"
#include "framework/core/common/adapters.h"

namespace YelnGames::Framework {

/// How long the privacy sequence waits for a bounded step, in scaled time. The player's reading time counts.
inline constexpr Seconds kPrivacyStepLimit = 30s;

/// Makes one dialog adapter for each attempt.
template <class T>
class DialogAdapterFactoryBase {
public:
    virtual ~DialogAdapterFactoryBase() = default;
    virtual std::unique_ptr<T> Create() = 0;
};

/// For the backend client's own dialogs, which are made for the current session and the culture's language.
template <class T, class Adapter>
class BackendDialogAdapterFactory : public DialogAdapterFactoryBase<T> {
public:
    BackendDialogAdapterFactory(ISessionProvider& sessionProvider, ICultureInfo& cultureInfo)
        : sessionProvider_(sessionProvider), cultureInfo_(cultureInfo) {}

    std::unique_ptr<T> Create() override {
        return std::make_unique<Adapter>(sessionProvider_.Get().GetAdaptee(), cultureInfo_.Name());
    }

private:
    ISessionProvider& sessionProvider_;
    ICultureInfo& cultureInfo_;
};

}  // namespace YelnGames::Framework
