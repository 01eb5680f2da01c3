#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/base/enums.h"
#include "framework/backend/client/consents.h"
#include "framework/backend/client/eraser.h"

// The client's own dialogs, drawn by the presenter given to `Application::SetDialogPresenter`. A dialog object must
// outlive its showing: once it is gone, a button press reaches nobody.
namespace Harbex {

class TosDialog : public AsyncService {
public:
    enum class TosState { TosStateUnknown, TosStateNotAccepted, TosStateAccepted };
    ENGINE_NESTED_ENUM(ErrorCode, NetworkError, OtherError);

    using StateCallback = std::function<void(TosState)>;
    using ErrorCallback = std::function<void(ErrorCode, const std::string& message)>;

    static constexpr char Tag[] = "TosDialog";
    static constexpr char TosId[] = "tos";

    /// An empty `locale` stands for the device's.
    explicit TosDialog(Session& session, const std::string& locale = {});

    void Dispose() override;

    /// Fetches the terms and the player's answer to them.
    void Initialize(StateCallback onSuccess, ErrorCallback onError);
    TosState GetTosState() const;
    /// Accepting sends the answer before `callback` runs. The link opens the terms and dismisses the dialog unaccepted.
    void Show(StateCallback callback);

private:
    void Accept(const StateCallback& callback);
    Consents::Section Section(std::string_view id) const;

    std::string locale_;
    Consents consents_;
    /// None until initialised.
    std::optional<Consents::Consent> terms_;
};

class ErasureDialog : public AsyncService {
public:
    ENGINE_NESTED_ENUM(ErrorCode, NetworkError, NotScheduledError, AlreadyErasedError, OtherError);

    using Callback = std::function<void()>;
    using ErrorCallback = std::function<void(ErrorCode, const std::string& message)>;

    static constexpr char Tag[] = "ErasureDialog";

    /// An empty `locale` stands for the device's.
    explicit ErasureDialog(Session& session, const std::string& locale = {});

    void Dispose() override;

    /// Succeeds only while an erasure is scheduled or running.
    void Initialize(Callback onSuccess, ErrorCallback onError);
    /// Tells the date and offers to cancel. `callback` runs once the server has answered that, either way.
    void Show(Callback callback);
    /// The cancellation came too late.
    bool GetErasureCompleted() const { return isErasureCompleted_; }

private:
    void Cancel(const Callback& callback);

    std::string locale_;
    Eraser eraser_;
    /// None until initialised.
    std::optional<Eraser::Erasure> erasure_;
    bool isErasureCompleted_ = false;
};

/// Opens the backend's privacy page for the session's player.
class PrivacyWeb {
public:
    /// An empty `locale` stands for the device's; `args` are further query parameters.
    static void Open(const Session& session, const std::string& locale, const TextMap& args = {});
    /// An empty `baseUrl` stands for the session's server. The access token is given to that server alone.
    static void OpenCustom(const Session& session, const std::string& locale, const std::string& baseUrl,
                           const TextMap& args = {});
};

/// This platform has no tracking prompt, so tracking always counts as authorised.
class TrackingAuthorization {
public:
    enum class Status { NotDetermined, Restricted, Denied, Authorized };

    static Status GetStatus() { return Status::Authorized; }
    /// `onComplete` runs in a later frame.
    void RequestAuthorization(std::function<void(Status)> onComplete) const;
};

}  // namespace Harbex
