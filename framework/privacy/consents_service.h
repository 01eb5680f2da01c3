#pragma once

#include <memory>

#include "engine/async/task.h"
#include "framework/backend/client/consents.h"

namespace YelnGames::Framework {

class IApplicationAdapter;
class ICultureInfo;
class IDebugAdapter;
class ISessionProvider;

/// The player's consent records on the backend.
class IConsentsService {
public:
    using Consents = Harbex::Consents;

    virtual ~IConsentsService() = default;

    /// Makes the backend's consents client and fetches the list. The operations that send need it to have run.
    virtual Task<> StartAsync() = 0;
    /// A failed fetch keeps the old list, and does not fail the task.
    virtual Task<> RefreshAsync() = 0;
    virtual void Refresh(std::function<void()> onSuccess, std::function<void()> onFailed) = 0;
    // These two answer from the backend client's cache, so they work offline.
    virtual bool IsFeatureEligible(Consents::Fev fev) const = 0;
    virtual bool IsAgeCheckRequired() const = 0;
    /// From the list of this run, and valid until that is replaced; or none.
    virtual const Consents::Consent* GetConsent(std::string_view consentId) const = 0;
    /// Fails when the list has no such consent.
    virtual Task<> UpdateAnswerAsync(std::string consentId, Consents::Answer answer) = 0;
    virtual Task<> SetPlayerAgeAsync(int age) = 0;
};

class ConsentsService : public Object, public IConsentsService {
public:
    ConsentsService(ISessionProvider& sessionProvider, ICultureInfo& cultureInfo, IDebugAdapter& debug)
        : sessionProvider_(sessionProvider), cultureInfo_(cultureInfo), debug_(debug) {}

    Task<> StartAsync() override;
    Task<> RefreshAsync() override;
    void Refresh(std::function<void()> onSuccess, std::function<void()> onFailed) override;
    bool IsFeatureEligible(Consents::Fev fev) const override { return Consents::IsFeatureEligible(fev); }
    bool IsAgeCheckRequired() const override { return Consents::ShouldPromptForAgeCheck(); }
    const Consents::Consent* GetConsent(std::string_view consentId) const override;
    Task<> UpdateAnswerAsync(std::string consentId, Consents::Answer answer) override;
    Task<> SetPlayerAgeAsync(int age) override;

private:
    using Request = std::function<void(Consents::SuccessCallback, Consents::ErrorCallback)>;

    Consents& Client() const;
    /// Makes a request whose answer replaces the list.
    Task<> Send(const Request& request);

    ISessionProvider& sessionProvider_;
    ICultureInfo& cultureInfo_;
    IDebugAdapter& debug_;
    std::unique_ptr<Consents> client_;
    std::vector<Consents::Consent> consents_;
};

namespace ConsentExtensions {

/// Empty when there is no such section, or no consent.
std::string GetSectionUrl(const Harbex::Consents::Consent* consent, std::string_view sectionId);
/// Opens that link, if there is one.
void OpenSection(IApplicationAdapter& application, const Harbex::Consents::Consent* consent,
                 std::string_view sectionId);

}  // namespace ConsentExtensions

}  // namespace YelnGames::Framework
