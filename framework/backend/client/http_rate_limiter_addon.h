#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "framework/backend/client/wire.h"

namespace Harbex {

/// Keeps requests away from an address that answers with server errors: for 1 s, then twice as long each time, up to
/// 64 s. Times are whole seconds of real time.
class HttpRateLimiterAddon {
public:
    bool Allows(const std::string& address, std::int64_t now) const {
        const auto found = records_.find(address);
        return found == records_.end() || found->second.nextAllowed <= now;
    }

    void Record(const std::string& address, int status, std::int64_t now) {
        if (!Wire::IsServerError(status)) {
            records_.erase(address);
            return;
        }
        const auto [entry, isNew] = records_.try_emplace(address);
        BackOff& record = entry->second;
        if (!isNew) record.count = std::min(record.count + 1, kMaxCount);
        record.nextAllowed = now + (1 << record.count);
    }

private:
    static constexpr int kMaxCount = 6;

    struct BackOff {
        int count = 0;
        std::int64_t nextAllowed = 0;
    };

    std::map<std::string, BackOff> records_;
};

}  // namespace Harbex
