#pragma once

#include "engine/async/task.h"
#include "engine/di/container.h"
#include "framework/core/notifications/notification.h"

namespace Engine {
class INotificationCenter;
}

namespace YelnGames::Framework {

class YelnFrameworkSettings;

/// The game's local notifications. They are held back while the application is in front, and handed to the platform
/// when it goes to the background. Before `Initialize` there is no platform, and nothing happens.
class NotificationService : public Object, public ITickable {
public:
    /// Flags.
    enum class OperatingMode {
        NoQueue = 0,
        Queue = 1,
        ClearOnForegrounding = 2,
        QueueAndClear = 3,
        RescheduleAfterClearing = 4,
        QueueClearAndReschedule = 7,
    };

    static constexpr const char* kDefaultChannelId = "defaultId";
    /// What is due sooner than this when the application leaves is dropped.
    static constexpr std::chrono::seconds MinimumNotificationTime{2};

    NotificationService(YelnFrameworkSettings& settings, INotificationCenter& center);

    Task<> Initialize();
    /// Drops the pending notifications whose time has passed.
    void Tick() override;
    void OnApplicationFocus(bool hasFocus);
    Task<bool> RequestAuthorization() { return Task<bool>::FromResult(true); }

    std::shared_ptr<INotification> CreateNotification();
    std::optional<PendingNotification> ScheduleNotification(const std::shared_ptr<INotification>& notification);
    /// Keeps it until the application goes to the background. Throws `std::invalid_argument` without an `AfterTime`.
    PendingNotification RegisterQueueNotification(std::shared_ptr<INotification> notification);
    void CancelNotification(int notificationId);
    /// Leaves the queue as it is.
    void CancelAllNotifications();
    void DismissNotification(int notificationId);
    void DismissAllNotifications();
    std::shared_ptr<INotification> GetLastNotification();

    OperatingMode Mode() const { return mode_; }
    static bool AutoBadging() { return true; }
    INotificationBackend* Platform() const { return platform_.get(); }
    const std::vector<PendingNotification>& PendingNotifications() const { return pendingNotifications_; }
    const std::vector<PendingNotification>& QueueNotifications() const { return queueNotifications_; }

    /// A pending notification was delivered while the application was in front.
    Event<const PendingNotification&> LocalNotificationDelivered;
    /// The time of a pending notification passed while the application was running.
    Event<const PendingNotification&> LocalNotificationExpired;

private:
    using Filter = std::function<bool(const INotification&)>;

    bool Has(OperatingMode flag) const { return static_cast<int>(mode_) & static_cast<int>(flag); }
    void OnForegrounding();
    void OnBackgrounding();
    bool NumberBadges();
    void OnNotificationReceived(const INotification& deliveredNotification);
    std::optional<PendingNotification> TakeFirst(const Filter& matches);
    std::vector<PendingNotification> TakeAll(const Filter& matches);

    YelnFrameworkSettings& settings_;
    INotificationCenter& center_;
    OperatingMode mode_ = OperatingMode::QueueClearAndReschedule;
    std::unique_ptr<INotificationBackend> platform_;
    std::vector<PendingNotification> pendingNotifications_;
    std::vector<PendingNotification> queueNotifications_;
    bool inForeground_ = true;
    bool isInitialized_ = false;
};

class NotificationInstaller {
public:
    static void Install(Container& container);
};

}  // namespace YelnGames::Framework
