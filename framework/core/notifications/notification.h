#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/time.h"
#include "framework/prelude.h"

namespace YelnGames::Framework {

/// A local notification. The platform's backend makes them, and decides what it keeps of the fields it has no use for.
class INotification {
public:
    virtual ~INotification() = default;

    virtual std::optional<std::string> Subtitle() const = 0;
    virtual void SetSubtitle(std::optional<std::string> subtitle) = 0;
    virtual std::optional<WallTime> DeliveryTime() const = 0;
    virtual void SetDeliveryTime(std::optional<WallTime> value) = 0;
    /// Whether the platform has taken it.
    virtual bool Scheduled() const = 0;

    std::optional<int> Id;
    std::string Title;
    std::string Body;
    /// Handed back to the application with the delivery.
    std::string Data;
    std::string Group;
    std::optional<int> BadgeNumber;
    bool ShouldAutoCancel = false;
    /// The delay of a queued notification, counted from the moment the application goes to the background.
    std::optional<std::chrono::milliseconds> AfterTime;
    /// Cancelled when the application returns to the foreground.
    bool AutoClear = false;
    /// A notification replaces a pending one with the same tag.
    std::string Tag;
    std::string SmallIcon;
    std::string LargeIcon;
};

/// A notification that was handed to the platform, or waits to be.
struct PendingNotification {
    explicit PendingNotification(std::shared_ptr<INotification> notification) : Notification(std::move(notification)) {
        if (!Notification) throw std::invalid_argument("notification");
    }

    std::shared_ptr<INotification> Notification;
    bool Reschedule = false;
};

struct NotificationChannel {
    enum class NotificationStyle { None = 0, NoSound = 2, Default = 3, Popup = 4 };
    enum class PrivacyMode { Secret = -1, Private, Public };

    std::string Id;
    std::string Name;
    std::string Description;
    bool ShowsBadge = true;
    bool ShowLights = false;
    bool Vibrates = true;
    bool HighPriority = false;
    NotificationStyle Style = NotificationStyle::Popup;
    PrivacyMode Privacy = PrivacyMode::Public;
    std::optional<std::vector<int>> VibrationPattern{};
};

/// A platform's way of showing local notifications.
class INotificationBackend {
public:
    virtual ~INotificationBackend() = default;

    virtual std::shared_ptr<INotification> CreateNotification() = 0;
    /// Takes only what its own `CreateNotification` made.
    virtual void ScheduleNotification(INotification& gameNotification) = 0;
    virtual void CancelNotification(int notificationId) = 0;
    virtual void DismissNotification(int notificationId) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void DismissAllDisplayedNotifications() = 0;
    /// The one that opened the application, or none.
    virtual std::shared_ptr<INotification> GetLastNotification() = 0;
    virtual void OnForeground() = 0;
    virtual void OnBackground() = 0;

    Event<const INotification&> NotificationReceived;
};

/// The same contract in terms of the platform's own kind of notification.
template <std::derived_from<INotification> T>
class ITypedNotificationBackend : public INotificationBackend {
public:
    using INotificationBackend::ScheduleNotification;

    virtual std::shared_ptr<T> CreateTypedNotification() = 0;
    virtual void ScheduleNotification(T& notification) = 0;
    virtual std::shared_ptr<T> GetLastTypedNotification() = 0;

    std::shared_ptr<INotification> CreateNotification() final { return CreateTypedNotification(); }
    std::shared_ptr<INotification> GetLastNotification() final { return GetLastTypedNotification(); }
};

}  // namespace YelnGames::Framework
