#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/enums.h"
#include "framework/backend/client/player.h"

namespace Harbex {

/// The player's consent records. The list of every successful fetch or answer also becomes the device's cache, from
/// which the static queries answer, offline too.
class Consents : public AsyncService {
public:
    enum class Answer { NotAnswered, Obsolete, Yes, No };
    ENGINE_NESTED_ENUM(ErrorCode, NetworkError, InvalidParameters, OtherError);
    enum class LocalCacheState { NotChecked, NotPresent, Loaded };
    /// The features whose use depends on the player's age.
    enum class Fev {
        AccountMarketing,
        AccountReadable,
        ATT,
        Login3rdParty,
        PushMessages,
        MlExperiments,
        SocialSharing,
        Surveys,
        TextChat,
        TextInput,
        PersonalizedOffers,
    };

    struct Section {
        std::string Id;
        std::string Text;
        std::string Locale;
        std::string Url;
    };

    struct Consent {
        /// The first section with that id, or none.
        const Section* FindSection(std::string_view id) const;

        std::string Id;
        std::string Version;
        Consents::Answer Answer = Consents::Answer::NotAnswered;
        std::vector<Section> Sections;
        TextMap Properties;
        TextMap AnswerProperties;
        std::vector<std::string> Grants;
        /// Seconds since the Unix epoch.
        std::int64_t Modified = 0;
        bool AnswerEnabled = true;
    };

    using SuccessCallback = std::function<void(const std::vector<Consent>&)>;
    using ErrorCallback = std::function<void(ErrorCode, const std::string& message)>;

    static constexpr char Tag[] = "Consents";
    static constexpr char AgeConsentKey[] = "agecheck";
    static constexpr char TcfConsentKey[] = "tcf";
    static constexpr char PsaConsentKey[] = "payment-services-act";
    static constexpr char CachedConsentsKeyInRegistry[] = "consents_local_cache";
    static constexpr char CachedPlayerIdKeyInRegistry[] = "consent_cache_player_id";

    explicit Consents(Session& session);

    /// An empty `locale` stands for the device's.
    void GetConsents(const std::string& locale, SuccessCallback onSuccess, ErrorCallback onError);
    void UpdateAnswer(const std::string& consentId, const std::string& consentVersion, Answer answer,
                      SuccessCallback onSuccess, ErrorCallback onError);
    void UpdateAnswer(const std::string& consentId, const std::string& consentVersion, Answer answer,
                      const std::optional<TextMap>& properties, SuccessCallback onSuccess, ErrorCallback onError);
    void SetPlayerAge(int age, SuccessCallback onSuccess, ErrorCallback onError);

    static bool IsFeatureEligible(Fev fev);
    static bool ShouldPromptForAgeCheck();
    /// Unlike the other queries, this one does not load the device's copy.
    static bool IsTcfConsentReady();
    static std::optional<Consent> GetTcfConsent();
    static bool IsPaymentServicesActApplicable();

    /// The first record with that id, or none.
    static const Consent* Find(const std::vector<Consent>& consents, std::string_view id);

private:
    void Exchange(HttpMethod method, const HarbexRequest& request, SuccessCallback onSuccess, ErrorCallback onError);
};

}  // namespace Harbex
