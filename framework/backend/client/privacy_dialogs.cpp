#include "framework/backend/client/privacy_dialogs.h"

#include "engine/assets/assets.h"
#include "engine/base/culture.h"
#include "engine/base/strings.h"
#include "engine/host/device.h"
#include "framework/backend/client/analytics.h"
#include "framework/backend/client/client_state.h"
#include "framework/backend/client/session.h"

namespace Harbex {
namespace {

constexpr std::size_t kMainButton = 0;
constexpr char kUnsupported[] = "Not supported on this platform";
constexpr char kNotInitialized[] = "Attempt to show without prior init";

bool CanShowDialogs() {
    return ClientState::Get().dialogPresenter != nullptr;
}

/// The press comes back through the service's events, so it is dropped with them.
void Present(const AsyncService& service, const NativeDialog& dialog, std::function<void(std::size_t)> onButton) {
    ClientState::Get().dialogPresenter->Show(dialog, [lifetime = service.Lifetime(), onButton](std::size_t button) {
        ClientState::Get().events.Post([onButton, button] { onButton(button); }, {}, lifetime);
    });
}

/// The title still holds its "{0}".
NativeDialog ErasureTexts(const std::string& locale) {
    std::shared_ptr<const Json> texts;
    try {
        texts = Engine::Assets::Document("harbex-l10n/erasure");
    } catch (const ContentError&) {
        WriteLog(LogLevel::Warning, ErasureDialog::Tag, "Failed to load harbex-l10n/erasure.json from resources");
    }
    for (std::string name = ReplaceAll(locale, "_", "-"); texts && !name.empty();) {
        if (const Json& entry = Wire::Member(*texts, name.c_str()); entry.is_object()) {
            return {Wire::Text(entry, "title"), Wire::Text(entry, "body"), {Wire::Text(entry, "buttonCancel")}};
        }
        const std::size_t cut = name.rfind('-');
        name.resize(cut == std::string::npos ? 0 : cut);
    }
    return {"Your purchases, game progress, and personal data will be erased on {0}",
            "To continue playing, you can cancel the erasure.",
            {"Cancel Erasure"}};
}

}  // namespace

TosDialog::TosDialog(Session& session, const std::string& locale)
    : AsyncService(Tag, &session), locale_(LocaleOrDefault(locale)), consents_(session) {}

void TosDialog::Dispose() {
    terms_.reset();
    consents_.Dispose();
    AsyncService::Dispose();
}

void TosDialog::Initialize(StateCallback onSuccess, ErrorCallback onError) {
    if (!BeginOperation(onSuccess, onError, ErrorCode::OtherError)) return;
    if (!CanShowDialogs()) return PostEvent([onError] { onError(ErrorCode::OtherError, kUnsupported); });
    const auto onConsents = [this, onSuccess, onError](const std::vector<Consents::Consent>& consents) {
        const Consents::Consent* terms = Consents::Find(consents, TosId);
        if (!terms) return onError(ErrorCode::OtherError, "Missing or invalid tos consent!");
        terms_ = *terms;
        onSuccess(GetTosState());
    };
    consents_.GetConsents(locale_, onConsents, [onError](Consents::ErrorCode code, const std::string& message) {
        onError(code == Consents::ErrorCode::NetworkError ? ErrorCode::NetworkError : ErrorCode::OtherError, message);
    });
}

TosDialog::TosState TosDialog::GetTosState() const {
    if (!terms_) return TosState::TosStateUnknown;
    return terms_->Answer == Consents::Answer::Yes ? TosState::TosStateAccepted : TosState::TosStateNotAccepted;
}

void TosDialog::Show(StateCallback callback) {
    ThrowIfDisposed();
    RequireCallbacks(callback);
    if (!terms_) {
        LogError(kNotInitialized);
        return PostEvent([callback] { callback(TosState::TosStateUnknown); });
    }
    const Consents::Section link = Section("button-tos");
    Present(*this, {Section("title").Text, Section("body").Text, {Section("button-accept").Text, link.Text}},
            [this, link, callback](std::size_t button) {
                if (button == kMainButton) return Accept(callback);
                Analytics::LogGdprEvent("tos_dialog_url_opened");
                Device::OpenUrl(link.Url);
                callback(GetTosState());
            });
    Analytics::LogGdprEvent("tos_dialog_shown", {{"locale", locale_}});
}

void TosDialog::Accept(const StateCallback& callback) {
    Analytics::LogGdprEvent("tos_dialog_accepted");
    const auto onAnswered = [this, callback](const std::vector<Consents::Consent>&) {
        terms_->Answer = Consents::Answer::Yes;
        callback(GetTosState());
    };
    consents_.UpdateAnswer(TosId, terms_->Version, Consents::Answer::Yes, onAnswered,
                           [this, callback](Consents::ErrorCode, const std::string& message) {
                               LogError("Failed to update answer: " + message);
                               callback(GetTosState());
                           });
}

Consents::Section TosDialog::Section(std::string_view id) const {
    const Consents::Section* section = terms_->FindSection(id);
    return section ? *section : Consents::Section();
}

ErasureDialog::ErasureDialog(Session& session, const std::string& locale)
    : AsyncService(Tag, &session), locale_(LocaleOrDefault(locale)), eraser_(session) {}

void ErasureDialog::Dispose() {
    erasure_.reset();
    eraser_.Dispose();
    AsyncService::Dispose();
}

void ErasureDialog::Initialize(Callback onSuccess, ErrorCallback onError) {
    using enum Eraser::Erasure::ErasureState;
    if (!BeginOperation(onSuccess, onError, ErrorCode::OtherError)) return;
    if (!CanShowDialogs()) return PostEvent([onError] { onError(ErrorCode::OtherError, kUnsupported); });
    const auto onState = [this, onSuccess, onError](const Eraser::Erasure& erasure) {
        if (erasure.State == StateSucceeded) return onError(ErrorCode::AlreadyErasedError, "Player was already erased");
        if (erasure.State != StateScheduled && erasure.State != StateInProgress) {
            return onError(ErrorCode::NotScheduledError, "Not scheduled");
        }
        erasure_ = erasure;
        onSuccess();
    };
    eraser_.GetErasureState(onState, [this, onError](Eraser::ErrorCode code, const std::string& message) {
        LogInfo("failed to get erasure state");
        onError(code == Eraser::ErrorCode::NetworkError ? ErrorCode::NetworkError : ErrorCode::OtherError, message);
    });
}

void ErasureDialog::Show(Callback callback) {
    ThrowIfDisposed();
    RequireCallbacks(callback);
    if (!erasure_) {
        LogError(kNotInitialized);
        return PostEvent(callback);
    }
    NativeDialog dialog = ErasureTexts(locale_);
    const std::chrono::sys_seconds due{std::chrono::seconds(erasure_->ScheduledErasure)};
    dialog.Title = ReplaceAll(dialog.Title, "{0}", Culture::Current().FormatShortDateTime(due));
    Present(*this, dialog, [this, callback](std::size_t) { Cancel(callback); });
    Analytics::LogGdprEvent("erasure_dialog_shown", {{"locale", locale_}});
}

void ErasureDialog::Cancel(const Callback& callback) {
    const auto onCancelled = [this, callback] {
        LogInfo("Erasure cancelled");
        callback();
    };
    eraser_.CancelErasure(onCancelled, [this, callback](Eraser::ErrorCode, const std::string& message) {
        LogInfo("Failed to cancel erasure");
        if (ContainsText(message, "Erasure can not be cancelled")) isErasureCompleted_ = true;
        callback();
    });
}

void PrivacyWeb::Open(const Session& session, const std::string& locale, const TextMap& args) {
    OpenCustom(session, locale, {}, args);
}

void PrivacyWeb::OpenCustom(const Session& session, const std::string& locale, const std::string& baseUrl,
                            const TextMap& args) {
    const IdentitySessionParameters& parameters = session.GetParams();
    const std::string base = baseUrl.empty() ? parameters.ServerUrl : baseUrl;
    const bool isOwnServer = (base + "/").starts_with(parameters.ServerUrl + "/");

    FormFields query;
    if (const std::string token = session.GetAccessToken().Token; isOwnServer && !token.empty())
        query.emplace_back("token", token);
    query.emplace_back("appId", parameters.ClientId);
    query.emplace_back("locale", LocaleOrDefault(locale));
    query.insert(query.end(), args.begin(), args.end());
    Device::OpenUrl(base + "/privacyweb/index.html?" + EncodeForm(query));
}

void TrackingAuthorization::RequestAuthorization(std::function<void(Status)> onComplete) const {
    RequireCallbacks(onComplete);
    Application::Initialize();
    ClientState::Get().events.Post([onComplete] { onComplete(GetStatus()); });
}

}  // namespace Harbex
