#pragma once

#include "engine/base/time.h"
#include "framework/backend/client/consents.h"
#include "framework/privacy/tcf/tcf_types.h"

namespace Harbex::TcfConsent {

/// Keeps the device's TCF data in step with its backup in the backend's "tcf" consent record, and answers what depends
/// on that record. A backend failure is logged and fails no task.
class ConsentsHelper : public Object {
public:
    explicit ConsentsHelper(Session& session) : consents_(session) {}

    /// Fetches the consents, unless they are known already.
    Task<> InitializeAsync(std::stop_token token);
    /// Whichever side has the newer TC string wins; at equal times the device does.
    Task<> SyncTcfDataAsync(std::stop_token token);
    Task<> UploadBackup(std::stop_token token);
    void Dispose();

    /// There is no record, or its answer is `No`.
    static bool IsChild();
    static bool IsDialogDisabled();
    static bool IsDialogForced();
    static bool IsTcfDialogRequired();
    static void RecordDialogAnalytics(bool isOptionsDialog, bool isShowing, bool isSuccess, Status status);

    /// When a TC string was created; the epoch for one that is too short or is not base64url.
    static std::chrono::sys_time<std::chrono::milliseconds> DecodeBase64Time(std::string_view text);

private:
    using Request = std::function<void(Consents::SuccessCallback, Consents::ErrorCallback)>;

    /// Gives the error's message, or none on success.
    Task<std::optional<std::string>> Send(Request request, std::stop_token token);

    std::stop_source cancellation_;
    Consents consents_;
    bool isDisposed_ = false;
    bool isInitialized_ = false;
};

}  // namespace Harbex::TcfConsent
