#pragma once

#include <string_view>

namespace YelnGames::Framework::YelnVersionUtils {

/// Compares dotted versions piece by piece as numbers: -1 when `a` is older, 1 when it is newer, and 0 when they are
/// equal or either is empty. A piece that is missing or no number counts as 0.
int CompareVersions(std::string_view a, std::string_view b);

inline bool IsEqualVersion(std::string_view a, std::string_view b) {
    return a == b;
}

}  // namespace YelnGames::Framework::YelnVersionUtils
