#pragma once

#include <string>
#include <vector>

#include "engine/base/time.h"

namespace StandIns {

/// What an IAB TCF version 2 core string says. Each list has one flag per id, counted from 1.
struct TcModel {
    static constexpr int kCmpId = 4095;
    static constexpr int kCmpVersion = 1;
    static constexpr int kVendorListVersion = 1;
    static constexpr int kPolicyVersion = 4;
    static constexpr std::string_view kLanguage = "EN";
    /// The customary code for an unknown country.
    static constexpr std::string_view kPublisherCountry = "AA";

    Engine::WallTime created;
    std::vector<bool> purposeConsents;
    std::vector<bool> vendorConsents;

    /// The core segment in base64url, without legitimate interests, special features or publisher restrictions.
    std::string Encode() const;
};

}  // namespace StandIns
