/*
 * Translates between the framework's notifications and the records of the platform's notification
 * center. Outgoing ones are turned into a record and sent under the default channel, so a channel
 * should be registered first; incoming deliveries are wrapped in a `DeviceNotification` and passed
 * on through `NotificationReceived`. The backend holds no list of notifications: the center keeps
 * them, and the id ties the two sides together.
 */
#include "framework/core/notifications/device_notification_backend.h"

#include "engine/di/container.h"
#include "engine/scene/runtime.h"

namespace YelnGames::Framework {
namespace {

// The record's number is a plain integer, so this value stands for an absent badge; it is
// translated in both directions.
constexpr int kNoBadge = -1;

}  // namespace

// `scheduled_` stays false here, as it marks objects sent through the backend, not ones that came
// from the center.
DeviceNotification::DeviceNotification(const INotificationCenter::Delivery& delivery)
    : fireTime_(delivery.record.fireTime) {
    Id = delivery.id;
    Group = delivery.channel;
    Title = delivery.record.title;
    Body = delivery.record.body;
    SmallIcon = delivery.record.smallIcon;
    LargeIcon = delivery.record.largeIcon;
    Data = delivery.record.intentData;
    ShouldAutoCancel = delivery.record.shouldAutoCancel;
    // Left empty otherwise, so a delivery without a badge goes back to -1 in `ToRecord`, while a
    // badge of 0 stays 0.
    if (delivery.record.number != kNoBadge) BadgeNumber = delivery.record.number;
}

void DeviceNotification::SetDeliveryTime(std::optional<WallTime> value) {
    if (!value) throw std::invalid_argument("value");
    fireTime_ = *value;
}

INotificationCenter::Record DeviceNotification::ToRecord() const {
    // The values are matched by position, so their order must follow the fields of `Record`.
    return {Title, Body, SmallIcon, LargeIcon, Data, fireTime_, BadgeNumber.value_or(kNoBadge), ShouldAutoCancel};
}

DeviceNotificationBackend::DeviceNotificationBackend(INotificationCenter& center) : center_(center) {
    center_.Received.Subscribe(this, [this](const INotificationCenter::Delivery& delivery) {
        // The wrapper is a temporary that ends with this statement; a listener that needs it later
        // must copy it.
        NotificationReceived.Fire(DeviceNotification(delivery));
    });
}

void DeviceNotificationBackend::RegisterChannel(const NotificationChannel& channel) {
    // Later channels leave the default alone, so the order of registration decides which one it
    // is.
    if (defaultChannelId_.empty()) defaultChannelId_ = channel.Id;
    std::optional<std::vector<std::int64_t>> pattern;
    // Copies element by element because the center takes 64-bit values. Without a pattern the
    // optional stays empty, which differs from an empty pattern.
    if (channel.VibrationPattern) pattern.emplace(channel.VibrationPattern->begin(), channel.VibrationPattern->end());
    center_.RegisterChannel({.id = channel.Id,
                             .name = channel.Name,
                             .description = channel.Description,
                             .importance = static_cast<int>(channel.Style),
                             .canBypassDoNotDisturb = channel.HighPriority,
                             .canShowBadge = channel.ShowsBadge,
                             .enableLights = channel.ShowLights,
                             .enableVibration = channel.Vibrates,
                             .lockScreenVisibility = static_cast<int>(channel.Privacy),
                             .vibrationPattern = pattern});
}

std::shared_ptr<DeviceNotification> DeviceNotificationBackend::CreateTypedNotification() {
    auto notification = std::make_shared<DeviceNotification>();
    // Before a channel has been registered this is an empty string.
    notification->Group = defaultChannelId_;
    return notification;
}

void DeviceNotificationBackend::ScheduleNotification(INotification& gameNotification) {
    // The pointer form of the cast gives null for a foreign type, which allows an error that names
    // the cause. A match goes on to the typed overload, so both share one way of sending.
    auto* notification = dynamic_cast<DeviceNotification*>(&gameNotification);
    if (!notification) {
        throw std::logic_error("Notification provided to ScheduleNotification isn't an DeviceNotification.");
    }
    ScheduleNotification(*notification);
}

void DeviceNotificationBackend::ScheduleNotification(DeviceNotification& notification) {
    // The center's id is written back to the caller's object, which can then be used to cancel or
    // dismiss the notification. The flag is set after `Send`, so it stays unset if that throws.
    notification.Id = center_.Send(notification.ToRecord(), defaultChannelId_, notification.Id);
    notification.scheduled_ = true;
}

std::shared_ptr<DeviceNotification> DeviceNotificationBackend::GetLastTypedNotification() {
    const auto intent = center_.LastIntent();
    // Null when the center has no last intent.
    return intent ? std::make_shared<DeviceNotification>(*intent) : nullptr;
}

bool NotificationPermissionQueries::AreNotificationsEnabled(const std::optional<std::string>& channelId) {
    // Needs a current runtime whose root container can resolve the center.
    return Runtime::Current().RootContainer().Resolve<INotificationCenter>().AreEnabled(channelId);
}

}  // namespace YelnGames::Framework
