#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/time.h"

namespace Engine {

/// The mobile system's local notifications. Bound in the root container; main thread only.
class INotificationCenter {
public:
    struct Channel {
        std::string id;
        std::string name;
        std::string description;
        /// From 0 (none) to 4 (high).
        int importance = 0;
        bool canBypassDoNotDisturb = false;
        bool canShowBadge = false;
        bool enableLights = false;
        bool enableVibration = false;
        /// -1 secret, 0 private, 1 public.
        int lockScreenVisibility = 0;
        std::optional<std::vector<std::int64_t>> vibrationPattern;
    };

    struct Record {
        std::string title;
        std::string body;
        std::string smallIcon;
        std::string largeIcon;
        std::string intentData;
        WallTime fireTime;
        /// The badge; -1 for none.
        int number = 0;
        bool shouldAutoCancel = false;
    };

    struct Delivery {
        int id = 0;
        std::string channel;
        Record record;
    };

    virtual ~INotificationCenter() = default;

    virtual void RegisterChannel(const Channel& channel) = 0;
    /// Whether notifications may show at all or, given its id, on one channel.
    virtual bool AreEnabled(const std::optional<std::string>& channelId) const = 0;

    /// Schedules the record for its fire time, in place of any with the same id. Gives its id, which it chooses when
    /// there is none.
    virtual int Send(const Record& record, const std::string& channelId, std::optional<int> id) = 0;
    virtual void CancelScheduled(int id) = 0;
    virtual void CancelAllScheduled() = 0;
    virtual void DismissDisplayed(int id) = 0;
    virtual void DismissAllDisplayed() = 0;
    /// The notification that opened the application.
    virtual std::optional<Delivery> LastIntent() const = 0;

    Event<const Delivery&> Received;
};

}  // namespace Engine
