#include "framework/core/notifications/notification_service.h"

#include <fmt/chrono.h>

#include <algorithm>
#include <ranges>

#include "engine/base/hash.h"
#include "framework/core/common/yeln_framework_data.h"
#include "framework/core/notifications/device_notification_backend.h"
#include "framework/core/settings/yeln_framework_settings.h"

namespace YelnGames::Framework {
namespace {

constexpr std::uint32_t kIdMask = 0x7FFFFFFF;

int IdAt(WallTime time) {
    const auto second = std::chrono::floor<std::chrono::seconds>(time);
    const std::string text =
        fmt::format("{:%y%m%d%H%M%S}{:06}", fmt::localtime(WallTime::clock::to_time_t(second)), (time - second) / 1us);
    return static_cast<int>(Fnv1a(text) & kIdMask);
}

/// From the present time, moved on where the clock has not since the last id: the platform keeps one per id.
int NewId(const std::vector<PendingNotification>& pending) {
    for (WallTime time = Time::UtcNow();; time += 1us) {
        const int id = IdAt(time);
        if (std::ranges::none_of(pending, [id](const auto& entry) { return entry.Notification->Id == id; })) return id;
    }
}

bool IsDueBefore(const INotification& notification, WallTime time) {
    return notification.DeliveryTime() && *notification.DeliveryTime() < time;
}

}  // namespace

NotificationService::NotificationService(YelnFrameworkSettings& settings, INotificationCenter& center)
    : settings_(settings), center_(center) {}

Task<> NotificationService::Initialize() {
    auto device = std::make_unique<DeviceNotificationBackend>(center_);
    const NotificationChannel channel{kDefaultChannelId, "Default Game Channel", "Generic notifications"};
    device->RegisterChannel(channel);
    platform_ = std::move(device);
    pendingNotifications_.clear();
    queueNotifications_.clear();
    platform_->NotificationReceived.Subscribe(this, &NotificationService::OnNotificationReceived);
    OnForegrounding();

    if (settings_.AuthorizationType() == AuthorizationTypeEnum::AutoWithSession &&
        YelnFrameworkData::SessionCount() >= settings_.SessionCountToAuthorize()) {
        co_await RequestAuthorization();
    }
    isInitialized_ = true;
}

void NotificationService::Tick() {
    if (!isInitialized_ || pendingNotifications_.empty() || !Has(OperatingMode::Queue)) return;
    const auto expired = TakeAll([now = Time::UtcNow()](const INotification& each) { return IsDueBefore(each, now); });
    for (const PendingNotification& entry : expired | std::views::reverse) LocalNotificationExpired.Fire(entry);
}

void NotificationService::OnApplicationFocus(bool hasFocus) {
    if (!isInitialized_) return;
    inForeground_ = hasFocus;
    if (hasFocus) {
        OnForegrounding();
    } else {
        OnBackgrounding();
    }
}

void NotificationService::OnForegrounding() {
    const auto cleared = TakeAll([](const INotification& each) { return each.AutoClear; });
    platform_->OnForeground();
    if (!Has(OperatingMode::ClearOnForegrounding)) return;
    for (const PendingNotification& entry : cleared) {
        if (entry.Notification->Id) platform_->CancelNotification(*entry.Notification->Id);
    }
}

void NotificationService::OnBackgrounding() {
    platform_->OnBackground();
    const WallTime now = Time::UtcNow();
    for (const PendingNotification& entry : std::exchange(queueNotifications_, {})) {
        entry.Notification->SetDeliveryTime(now + entry.Notification->AfterTime.value_or(0ms));
        ScheduleNotification(entry.Notification);
    }
    if (!Has(OperatingMode::Queue)) return;

    TakeAll([&](const INotification& each) {
        return !each.Scheduled() && IsDueBefore(each, now + MinimumNotificationTime);
    });
    const bool numbered = NumberBadges();
    for (const PendingNotification& entry : pendingNotifications_ | std::views::reverse) {
        if (!entry.Notification->Scheduled()) platform_->ScheduleNotification(*entry.Notification);
        if (numbered && entry.Notification->DeliveryTime()) entry.Notification->BadgeNumber.reset();
    }
}

/// Counts the badges up in the order of delivery, unless the game has set one itself.
bool NotificationService::NumberBadges() {
    const auto hasBadge = [](const PendingNotification& entry) { return entry.Notification->BadgeNumber.has_value(); };
    if (std::ranges::any_of(pendingNotifications_, hasBadge)) return false;

    std::ranges::stable_sort(pendingNotifications_, {}, [](const PendingNotification& entry) {
        return entry.Notification->DeliveryTime().value_or(WallTime::max());
    });
    int badge = 0;
    for (const PendingNotification& entry : pendingNotifications_) {
        INotification& notification = *entry.Notification;
        if (notification.DeliveryTime() && !notification.Scheduled()) notification.BadgeNumber = ++badge;
    }
    return true;
}

std::shared_ptr<INotification> NotificationService::CreateNotification() {
    return platform_ ? platform_->CreateNotification() : nullptr;
}

std::optional<PendingNotification> NotificationService::ScheduleNotification(
    const std::shared_ptr<INotification>& notification) {
    if (!notification || !platform_) return std::nullopt;
    if (!notification->Tag.empty()) {
        const auto replaced = TakeFirst([&](const INotification& each) { return each.Tag == notification->Tag; });
        if (replaced && replaced->Notification->Id) platform_->CancelNotification(*replaced->Notification->Id);
    }
    if (!Has(OperatingMode::Queue) || !notification->DeliveryTime()) {
        platform_->ScheduleNotification(*notification);
    } else if (!notification->Id) {
        notification->Id = NewId(pendingNotifications_);
    }
    return pendingNotifications_.emplace_back(notification);
}

PendingNotification NotificationService::RegisterQueueNotification(std::shared_ptr<INotification> notification) {
    PendingNotification entry(std::move(notification));
    if (!entry.Notification->AfterTime) throw std::invalid_argument("A queued notification needs an AfterTime.");
    return queueNotifications_.emplace_back(std::move(entry));
}

void NotificationService::CancelNotification(int notificationId) {
    if (!platform_) return;
    platform_->CancelNotification(notificationId);
    TakeFirst([&](const INotification& each) { return each.Id == notificationId; });
}

void NotificationService::CancelAllNotifications() {
    if (!platform_) return;
    platform_->CancelAllScheduledNotifications();
    pendingNotifications_.clear();
}

void NotificationService::DismissNotification(int notificationId) {
    if (platform_) platform_->DismissNotification(notificationId);
}

void NotificationService::DismissAllNotifications() {
    if (platform_) platform_->DismissAllDisplayedNotifications();
}

std::shared_ptr<INotification> NotificationService::GetLastNotification() {
    return platform_ ? platform_->GetLastNotification() : nullptr;
}

void NotificationService::OnNotificationReceived(const INotification& deliveredNotification) {
    if (!inForeground_) return;
    const auto entry = TakeFirst([&](const INotification& each) { return each.Id == deliveredNotification.Id; });
    if (entry) LocalNotificationDelivered.Fire(*entry);
}

std::optional<PendingNotification> NotificationService::TakeFirst(const Filter& matches) {
    const auto found =
        std::ranges::find_if(pendingNotifications_, [&](const auto& entry) { return matches(*entry.Notification); });
    if (found == pendingNotifications_.end()) return std::nullopt;
    PendingNotification entry = *found;
    pendingNotifications_.erase(found);
    return entry;
}

std::vector<PendingNotification> NotificationService::TakeAll(const Filter& matches) {
    std::vector<PendingNotification> taken;
    while (const auto entry = TakeFirst(matches)) taken.push_back(*entry);
    return taken;
}

void NotificationInstaller::Install(Container& container) {
    container.Bind<NotificationService>();
}

}  // namespace YelnGames::Framework
