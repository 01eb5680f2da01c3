/*
 * Awaits the start-up privacy steps one at a time inside a single try block, so each step begins
 * only after the one before it has succeeded.
 */
#include "framework/privacy/privacy_service.h"

namespace YelnGames::Framework {
namespace {

constexpr std::string_view kTag = "PrivacyService";

}  // namespace

PrivacyService::PrivacyService(ICultureInfo& cultureInfo, IConsentsService& consents, IErasureService& erasure,
                               IPrivacyWebAdapter& privacyWeb, ISessionProvider& sessionProvider, ITermsService& terms,
                               IAppTrackingTransparencyService& tracking, IFevService& ageCheck,
                               ITcfConsentService& tcfConsent, IDebugAdapter& debug, IPsaService& psa)
    : cultureInfo_(cultureInfo),
      consents_(consents),
      erasure_(erasure),
      privacyWeb_(privacyWeb),
      sessionProvider_(sessionProvider),
      terms_(terms),
      tracking_(tracking),
      ageCheck_(ageCheck),
      tcfConsent_(tcfConsent),
      debug_(debug),
      psa_(psa) {}

Task<> PrivacyService::InitializeAsync() {
    try {
        co_await consents_.StartAsync();
        co_await erasure_.StartAsync();
        co_await terms_.StartAsync();
        co_await ageCheck_.StartAsync();
        co_await psa_.StartAsync();
        // Eligibility is read at this point, after the earlier steps have run. If the feature is
        // not eligible, only tracking is skipped and the TCF step still follows.
        if (consents_.IsFeatureEligible(Harbex::Consents::Fev::ATT)) co_await tracking_.StartAsync();
        co_await tcfConsent_.StartAsync(true);
    } catch (const TimeoutError& error) {
        // Handled apart so that the log tells a time-out from other failures; this handler has to
        // stay ahead of the wider one below.
        debug_.LogError(kTag, fmt::format("Privacy service time-out! {}", error.what()));
    } catch (const std::exception& error) {
        debug_.LogError(kTag, error.what());
    }
}

}  // namespace YelnGames::Framework
