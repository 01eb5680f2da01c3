#pragma once

#include <map>

#include "engine/async/task.h"
#include "engine/di/container.h"
#include "engine/scene/component.h"
#include "engine/sdk/notification_center.h"
#include "engine/sdk/rating_prompt.h"

// What a phone itself would supply.
namespace StandIns {

/// Delivers notifications inside the process, in the first frame after their time. They end with the process.
class LocalNotificationCenter : public Engine::Object, public Engine::INotificationCenter {
public:
    LocalNotificationCenter() { DeliverWhenDue(); }

    void RegisterChannel(const Channel& channel) override { channels_[channel.id] = channel; }
    bool AreEnabled(const std::optional<std::string>& channelId) const override;
    int Send(const Record& record, const std::string& channelId, std::optional<int> id) override;
    void CancelScheduled(int id) override { scheduled_.erase(id); }
    void CancelAllScheduled() override { scheduled_.clear(); }
    void DismissDisplayed(int id) override { displayed_.erase(id); }
    void DismissAllDisplayed() override { displayed_.clear(); }
    /// Nothing outside the process can show a notification, so none ever opens the application.
    std::optional<Delivery> LastIntent() const override { return std::nullopt; }

    /// By id.
    const std::map<int, Delivery>& Scheduled() const { return scheduled_; }
    const std::map<int, Delivery>& Displayed() const { return displayed_; }

private:
    Engine::Task<> DeliverWhenDue();

    std::map<std::string, Channel> channels_;
    std::map<int, Delivery> scheduled_;
    std::map<int, Delivery> displayed_;
    int lastChosenId_ = 0;
};

/// Asks with an alert, and remembers the answer in the preference store.
class LocalRatingPrompt : public Engine::Object, public Engine::IRatingPrompt {
public:
    std::string StoreUrlOf(std::string_view applicationIdentifier) const override;
    void Init(std::string storeUrl, Conditions conditions, Texts texts, bool useNativeReviewOnIos) override;
    const std::string& StoreUrl() const override { return storeUrl_; }
    void SetStoreUrl(std::string url) override { storeUrl_ = std::move(url); }
    bool Show() override;
    /// Does nothing before `Init`, or while the alert is open.
    void ForceShow() override;

private:
    bool AreConditionsMet() const;

    std::string storeUrl_;
    Conditions conditions_;
    std::optional<Texts> texts_;
    Engine::WallTime launchTime_ = Engine::Time::UtcNow();
    Engine::Handle<Engine::Component> alert_;
};

/// Binds both under their own classes and their interfaces.
void InstallDevice(Engine::Container& container);

}  // namespace StandIns
