#pragma once

#include <memory>

#include "engine/async/task.h"
#include "framework/backend/client/privacy_dialogs.h"

namespace YelnGames::Framework {

using TrackingStatus = Harbex::TrackingAuthorization::Status;

/// A read-only view of an account's erasure record. Times are seconds since 1970.
class IErasureAdapter {
public:
    using ErasureState = Harbex::Eraser::Erasure::ErasureState;

    virtual ~IErasureAdapter() = default;
    virtual ErasureState State() const = 0;
    virtual std::int64_t Created() const = 0;
    virtual std::int64_t LastModified() const = 0;
    virtual std::int64_t ScheduledErasure() const = 0;
};

using ErasureTask = Task<std::shared_ptr<IErasureAdapter>>;

/// The one door to privacy for the rest of the system.
class IPrivacyService {
public:
    virtual ~IPrivacyService() = default;

    /// The start-up's privacy sequence: consents, erasure check, terms of service, age check, payment-services act,
    /// tracking authorisation, TCF consent. A step that fails or runs out of time is logged and ends it early; the task
    /// itself never fails.
    virtual Task<> InitializeAsync() = 0;
    /// Schedules the erasure of the account, and ends when the player has dismissed the notice.
    virtual ErasureTask RequestErasureAsync() = 0;
    virtual void ShowPrivacyPage() = 0;
    virtual bool IsPersonalizedOffersAllowed() const = 0;
    virtual Task<bool> IsErasureRequested() = 0;
    /// Whether the game must offer a button that reopens the TCF consent dialog.
    virtual bool IsOptionsDialogRequired() const = 0;
    /// Ends when that dialog has closed.
    virtual Task<> OnShowOptionsDialogButtonClicked() = 0;
    virtual TrackingStatus GetTrackingStatus() const = 0;
    virtual bool IsPaymentServicesActApplicable() const = 0;
};

}  // namespace YelnGames::Framework
