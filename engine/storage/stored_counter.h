#pragma once

#include <limits>

#include "engine/storage/preferences.h"

namespace Engine {

/// Adds one to an integer of the preference store and answers the sum. It stops at the largest integer, which a
/// damaged store may hold.
inline int IncrementStoredCounter(std::string_view key) {
    const int count = Preferences::GetInt(key);
    if (count == std::numeric_limits<int>::max()) return count;
    Preferences::SetInt(key, count + 1);
    return count + 1;
}

}  // namespace Engine
