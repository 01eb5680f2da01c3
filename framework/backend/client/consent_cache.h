#pragma once

#include <string>
#include <vector>

#include "framework/backend/client/consents.h"

namespace Harbex {

/// Reads a consent list in its wire form. Throws `std::runtime_error` when it is malformed.
std::vector<Consents::Consent> ParseConsents(const Json& payload);

/// The last consent list that the server sent, in memory and in the device registry.
class ConsentCache {
public:
    Consents::LocalCacheState State() const { return state_; }
    /// Loads the device's copy at first use. None when there is no cache.
    const std::vector<Consents::Consent>* Load();
    /// None when there is no cache, or no such record in it.
    const Consents::Consent* Find(std::string_view id);

    /// `payload` is the wire form of `consents`.
    void Replace(std::vector<Consents::Consent> consents, const Json& payload, const std::string& playerId);
    /// Called at each login, so that the cache is always that of the player who logged in last.
    void DropUnlessOf(const std::string& playerId);

private:
    Consents::LocalCacheState state_ = Consents::LocalCacheState::NotChecked;
    std::vector<Consents::Consent> consents_;
};

}  // namespace Harbex
