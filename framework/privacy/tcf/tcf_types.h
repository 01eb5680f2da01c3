#pragma once

#include <limits>
#include <stop_token>
#include <string>

#include "engine/async/task.h"
#include "engine/base/enums.h"
#include "engine/base/event.h"
#include "framework/prelude.h"

// The bridge between the game and the platform's IAB TCF consent library.
namespace Harbex::TcfConsent {

enum class Status { Unknown, NotRequired, Required, Obtained };

/// The library may report other numbers too.
ENGINE_ENUM(ErrorCode, None, AlreadyDisposed, NotInitialized, DialogNotAvailable, DialogNotRequired,
            DialogAlreadyShowing, Native = std::numeric_limits<int>::max());

bool IsKnown(ErrorCode code);
/// The code's name, or its digits when it has none.
std::string NameOf(ErrorCode code);

struct Result {
    static Result Success() { return {true, TcfConsent::ErrorCode::None, {}}; }
    static Result Failure(TcfConsent::ErrorCode code, std::string message) { return {false, code, std::move(message)}; }
    explicit operator bool() const { return IsSuccess; }

    bool IsSuccess = false;
    TcfConsent::ErrorCode ErrorCode = TcfConsent::ErrorCode::None;
    std::string ErrorMessage;
};

struct Settings {
    virtual ~Settings() = default;
    virtual std::string ToString() const { return "Settings"; }
};

struct DebugSettings : Settings {
    std::string ToString() const override;

    bool IsChild = false;
    bool IsConsentLocation = true;
    bool EnableBackups = false;
    bool ClearData = true;
};

/// Main thread only. A failure of the library is a failed `Result`; a stop token ends an operation as cancelled.
class IConsent {
public:
    using ConsentStatusEventHandler = Event<IConsent&, Status>;
    /// With whether it is the options dialog.
    using ConsentDialogEventHandler = Event<IConsent&, bool>;

    virtual ~IConsent() = default;

    virtual bool IsLoggingEnabled() const = 0;
    virtual void SetIsLoggingEnabled(bool enabled) = 0;
    /// Without settings, the defaults apply.
    virtual Task<Result> InitializeAsync(std::shared_ptr<const Settings> settings,
                                         std::stop_token cancellationToken) = 0;
    /// Ends when the dialog has been dismissed.
    virtual Task<Result> ShowDialogAsync(bool isOptionsDialog, std::stop_token cancellationToken) = 0;
    virtual Task<Result> ShowDialogIfRequiredAsync(std::stop_token cancellationToken) = 0;
    virtual bool IsDialogRequired() = 0;
    virtual bool IsOptionsDialogRequired() = 0;
    /// Raises `StatusChanged` too. Throws `std::out_of_range` when the library's answer is no status.
    virtual Status GetStatus() = 0;

    /// An unchanged status is reported again, unless it is `Unknown`.
    ConsentStatusEventHandler StatusChanged;
    ConsentDialogEventHandler DialogShowing;
    ConsentDialogEventHandler DialogDismissed;
};

class Log {
public:
    static constexpr std::string_view Tag = "HarbexConsentSDK";
    static inline bool IsEnabled = false;

    // A `cause` is written on a line of its own after the message.
    static void Error(std::string_view message, const std::exception* cause = nullptr);
    static void Warn(std::string_view message, const std::exception* cause = nullptr);
    /// Writes only while `IsEnabled` is set.
    static void Info(std::string_view message, const std::exception* cause = nullptr);
};

}  // namespace Harbex::TcfConsent
