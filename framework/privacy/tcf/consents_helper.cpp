/*
 * Moves TCF data between the consent library on the device, reached through Inspector, and the
 * record that Consents holds. InitializeAsync must come first, since it sets the flag without
 * which SyncTcfDataAsync gives up. A sync compares the creation times of the two TC strings and
 * then imports the backend's backup, uploads the device's, or leaves both alone. Both backend
 * requests go through Send, which turns callbacks into a task that the caller's token or Dispose
 * can cancel.
 */
#include "framework/privacy/tcf/consents_helper.h"

#include "engine/base/enums.h"
#include "engine/base/strings.h"
#include "framework/backend/client/analytics.h"
#include "framework/privacy/tcf/inspector.h"
#include "framework/privacy/tcf/linked_operation.h"

namespace Harbex::TcfConsent {
namespace {

using Answer = Consents::Answer;
using Record = std::optional<Consents::Consent>;

// The record's answer properties.
constexpr const char* kPromptDisabled = "prompt-disabled";
constexpr const char* kPromptForced = "prompt-forced";
constexpr const char* kTcString = "tcstring";
constexpr const char* kAdditionalConsents = "addtlconsents";
constexpr const char* kTcData = "tcdata";

// A missing record and a missing property both give nullopt, so callers need not check the record
// first.
std::optional<std::string> PropertyOf(const Record& record, const char* name) {
    if (!record) return std::nullopt;
    const auto property = record->AnswerProperties.find(name);
    return property != record->AnswerProperties.end() ? std::optional(property->second) : std::nullopt;
}

// " TRUE " counts as true. Without the record or the property the text is empty, which counts as
// false.
bool IsPropertyTrue(const char* name) {
    return EqualsIgnoringCase(Trim(PropertyOf(Consents::GetTcfConsent(), name).value_or("")), "true");
}

// Two absent optionals compare as equal, hence the separate check that the record has additional
// consents. A record without them never matches, which leads the sync to an upload.
bool MatchesDevice(const Record& record) {
    const auto additional = PropertyOf(record, kAdditionalConsents);
    return PropertyOf(record, kTcString) == Inspector::GetTcfString() && additional &&
           additional == Inspector::GetAdditionalConsentsString();
}

TextMap DeviceBackup() {
    TextMap properties{{kTcData, Inspector::ExportBackup().value_or("")},
                       {kTcString, Inspector::GetTcfString().value_or("")},
                       {kAdditionalConsents, Inspector::GetAdditionalConsentsString().value_or("")}};
    // What the device does not have is left out, so that no blank value goes into the record.
    std::erase_if(properties, [](const auto& property) { return property.second.empty(); });
    return properties;
}

}  // namespace

bool ConsentsHelper::IsChild() {
    const Record record = Consents::GetTcfConsent();
    return !record || record->Answer == Answer::No;
}

bool ConsentsHelper::IsDialogDisabled() {
    return IsPropertyTrue(kPromptDisabled);
}

bool ConsentsHelper::IsDialogForced() {
    return IsPropertyTrue(kPromptForced);
}

// Without a record this is false, because the forced flag is read from that same record.
bool ConsentsHelper::IsTcfDialogRequired() {
    const Record record = Consents::GetTcfConsent();
    return (record && record->Answer == Answer::NotAnswered) || IsDialogForced();
}

// Reads the digits as a base-64 number, the most significant first. For "CAAAABA" the C is skipped
// and the digits 0, 0, 0, 0, 1, 0 give 64 tenths, which is 6400 ms after the epoch. Six digits
// stay below 2^36, so neither the sum nor the multiplication by 100 overflows.
std::chrono::sys_time<std::chrono::milliseconds> ConsentsHelper::DecodeBase64Time(std::string_view text) {
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    // After the version's one character, six hold the time in tenths of a second.
    constexpr std::size_t kTimeDigits = 6;
    // Seven characters are the least that hold all six digits. The check also keeps substr from
    // throwing on an empty text.
    if (text.size() <= kTimeDigits) return {};

    std::int64_t tenths = 0;
    for (const char digit : text.substr(1, kTimeDigits)) {
        const auto position = kAlphabet.find(digit);
        if (position == std::string_view::npos) return {};
        tenths = tenths * std::ssize(kAlphabet) + static_cast<std::int64_t>(position);
    }
    return std::chrono::sys_time<std::chrono::milliseconds>(tenths * 100ms);
}

Task<> ConsentsHelper::InitializeAsync(std::stop_token token) {
    // Consents that are ready already stand in for a fetch of our own.
    if (Consents::IsTcfConsentReady()) isInitialized_ = true;
    if (isInitialized_ || isDisposed_) co_return;

    Log::Info("Initializing Harbex consents helper.");
    const auto fetch =
        Send([this](auto onSuccess, auto onError) { consents_.GetConsents({}, onSuccess, onError); }, token);
    const std::optional<std::string> error = co_await fetch;
    // After an error the flag stays false, so a later call fetches again.
    isInitialized_ = !error;
    if (error) {
        Log::Error("Failed to initialize Harbex consents helper: " + *error);
    } else {
        Log::Info("Successfully initialized Harbex consents helper.");
    }
}

Task<> ConsentsHelper::SyncTcfDataAsync(std::stop_token token) {
    if (isDisposed_ || !isInitialized_ || !Consents::IsTcfConsentReady()) {
        Log::Error(
            "Failed to synchronize TCF consents data with Harbex consents data because class has already been "
            "disposed.");
        // With the flag cleared, the next InitializeAsync checks readiness again, and fetches if
        // need be, instead of returning at once.
        isInitialized_ = false;
        co_return;
    }
    Log::Info("Synchronizing TCF consents data with Harbex consents data.");
    const Record record = Consents::GetTcfConsent();
    if (!record || token.stop_requested()) co_return;

    const auto backendTime = DecodeBase64Time(PropertyOf(record, kTcString).value_or(""));
    const auto deviceTime = DecodeBase64Time(Inspector::GetTcfString().value_or(""));
    // A missing or undecodable string counts as the epoch. A device without one thus yields to any
    // later backend time, while with neither string 0 > 0 is false and the next branch ends the
    // sync.
    if (backendTime > deviceTime) {
        const std::string backup = PropertyOf(record, kTcData).value_or("");
        // A newer TC string without a backup leaves the device as it is, since there is nothing to
        // import.
        if (backup.empty()) co_return;
        Log::Info("Synchronizing TCF consents data and restoring backup from Harbex consents data.");
        Inspector::ImportBackup(backup);
    } else if (deviceTime.time_since_epoch() == 0ms) {
        Log::Info("Synchronization of TCF consents data skipped because there is no TCF data on the device.");
    } else if (MatchesDevice(record)) {
        Log::Info(
            "Synchronization of TCF consents data skipped because both the TCF string and non-TCF consents are the "
            "same as the ones in the Harbex backend.");
    } else {
        Log::Info("Synchronizing TCF consents data and uploading backup to Harbex backend.");
        const Task<> upload = UploadBackup(token);
        co_await upload;
    }
}

Task<> ConsentsHelper::UploadBackup(std::stop_token token) {
    const Record record = Consents::GetTcfConsent();
    if (!record) {
        Log::Error(
            "Failed to upload TCF consents backup to Harbex backend because no TCF consent was found in Harbex "
            "consents.");
        co_return;
    }
    Log::Info("Uploading TCF consents backup to Harbex backend.");
    if (token.stop_requested() || isDisposed_) co_return;

    // `No` marks a child, and a backup must not take that mark away.
    const Answer answer = record->Answer == Answer::No ? Answer::No : Answer::Yes;
    // The request refers to the record and the answer by reference. Both live in this coroutine's
    // frame, which waits until Send has ended.
    const auto upload = Send(
        [&](auto onSuccess, auto onError) {
            consents_.UpdateAnswer(record->Id, record->Version, answer, DeviceBackup(), onSuccess, onError);
        },
        token);
    const std::optional<std::string> error = co_await upload;
    if (error) {
        Log::Error("Failed to upload TCF consents backup to Harbex backend: " + *error);
    } else {
        Log::Info("Successfully uploaded TCF consents backup to Harbex backend.");
    }
}

Task<std::optional<std::string>> ConsentsHelper::Send(Request request, std::stop_token token) {
    const LinkedOperation<std::optional<std::string>> operation(cancellation_.get_token(), token);
    // Holds its own copies of the outcome and the token instead of the operation, which dies with
    // this coroutine while a reply may still be on its way. A reply after cancellation is dropped,
    // as the cancellation settles the outcome itself.
    const auto finish = [outcome = operation.Outcome(), linked = operation.Token()](std::optional<std::string> error) {
        if (!linked.stop_requested()) outcome.SetResult(std::move(error));
    };
    // Success is the empty optional. An error with an empty message still gives an engaged
    // optional, so callers see it as a failure.
    request([finish](const auto&) { finish(std::nullopt); },
            [finish](auto, const std::string& message) { finish(message); });
    co_return co_await operation.Outcome().GetTask();
}

// A closing dialog is reported by its kind alone; the success and the status count only when it is
// shown.
void ConsentsHelper::RecordDialogAnalytics(bool isOptionsDialog, bool isShowing, bool isSuccess, Status status) {
    if (!isShowing) return Analytics::LogStatic("sdk_tcf_consent_closed", {{"is_options_dialog", isOptionsDialog}});

    const Record record = Consents::GetTcfConsent();
    Analytics::LogStatic("sdk_tcf_check_show_consent",
                         {{"consent_answer", record ? ToLower(EnumName(record->Answer)) : "unknown"},
                          {"popup_version", record ? record->Version : ""},
                          {"cmp_status", ToLower(EnumName(status))},
                          {"consent_shown", isSuccess},
                          {"prompt_disabled", IsDialogDisabled()},
                          {"prompt_forced", IsDialogForced()},
                          {"is_options_dialog", isOptionsDialog}});
}

void ConsentsHelper::Dispose() {
    // A second call does nothing. The stop comes before the consents are disposed, so a reply
    // arriving during that disposal would be dropped.
    if (std::exchange(isDisposed_, true)) return;
    cancellation_.request_stop();
    consents_.Dispose();
}

}  // namespace Harbex::TcfConsent
