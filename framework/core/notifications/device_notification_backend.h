/*
 * Declares the Android side of the notification interface: a notification type, a backend that
 * creates and sends it, and a separate permission query. The backend hands its work to an injected
 * center and is the one that marks a notification as scheduled. Callers can use it through the
 * general interface or with the concrete type.
 */
#pragma once

#include "engine/sdk/notification_center.h"
#include "framework/core/notifications/notification.h"

namespace YelnGames::Framework {

/// A notification on Android, where it has no subtitle and always a delivery time. Its `Group` is its channel.
class DeviceNotification : public INotification {
public:
    // A new notification carries an explicit badge of 0, unlike one built from a delivery, whose
    // badge may be empty.
    DeviceNotification() { BadgeNumber = 0; }
    explicit DeviceNotification(const INotificationCenter::Delivery& delivery);

    std::optional<std::string> Subtitle() const override { return std::nullopt; }
    // Ignored without an error, so shared code can set a subtitle on any platform.
    void SetSubtitle(std::optional<std::string>) override {}
    std::optional<WallTime> DeliveryTime() const override { return fireTime_; }
    /// Throws `std::invalid_argument` for none.
    void SetDeliveryTime(std::optional<WallTime> value) override;
    // Tells that the object was sent once; cancelling through the backend does not reset it.
    bool Scheduled() const override { return scheduled_; }
    const std::string& DeliveredChannel() const { return Group; }

private:
    // Lets the backend call `ToRecord` and set `scheduled_`, which stay out of reach for callers.
    friend class DeviceNotificationBackend;

    INotificationCenter::Record ToRecord() const;

    WallTime fireTime_;
    bool scheduled_ = false;
};

// Being an `Object` lets it subscribe to the center's event under its own name, as the constructor
// does.
class DeviceNotificationBackend : public Object, public ITypedNotificationBackend<DeviceNotification> {
public:
    explicit DeviceNotificationBackend(INotificationCenter& center);

    /// The first becomes the default channel.
    void RegisterChannel(const NotificationChannel& channel);
    const std::string& DefaultChannelId() const { return defaultChannelId_; }

    std::shared_ptr<DeviceNotification> CreateTypedNotification() override;
    void ScheduleNotification(INotification& gameNotification) override;
    void ScheduleNotification(DeviceNotification& notification) override;
    // Cancelling concerns notifications still waiting for their time, dismissing those already on
    // display; neither call does the other's work.
    void CancelNotification(int notificationId) override { center_.CancelScheduled(notificationId); }
    void DismissNotification(int notificationId) override { center_.DismissDisplayed(notificationId); }
    void CancelAllScheduledNotifications() override { center_.CancelAllScheduled(); }
    void DismissAllDisplayedNotifications() override { center_.DismissAllDisplayed(); }
    std::shared_ptr<DeviceNotification> GetLastTypedNotification() override;
    // Nothing to do on either change: scheduling goes straight to the center, so no queue has to
    // be flushed or restored.
    void OnForeground() override {}
    void OnBackground() override {}

private:
    // Held by reference and not owned, so the center must outlive the backend.
    INotificationCenter& center_;
    std::string defaultChannelId_;
};

// Static and apart from the backend, so the permission can be asked for without holding one.
class NotificationPermissionQueries {
public:
    /// Overall, or for one channel.
    static bool AreNotificationsEnabled(const std::optional<std::string>& channelId = {});
};

}  // namespace YelnGames::Framework
