#pragma once

#include <stdexcept>
#include <vector>

#include "game/core/save/save_records.h"

// For the `from_json` of stored records. A member that is missing or null reads as 0 or as an empty list; anything
// that the game cannot have written throws, which the save store reports as a corrupt value.
namespace Sanavel::RecordFields {

inline int AsCount(const Json& value) {
    if (!SaveDetail::FitsNumber<int>(value) || value < 0) throw std::invalid_argument("not a count");
    return value.get<int>();
}

inline int Count(const Json& record, const char* name) {
    const Json value = record.value(name, Json());
    return value.is_null() ? 0 : AsCount(value);
}

inline std::vector<int> Counts(const Json& record, const char* name) {
    const Json values = record.value(name, Json());
    if (!values.is_null() && !values.is_array()) throw std::invalid_argument("not a list");
    std::vector<int> counts;
    for (const Json& value : values) counts.push_back(AsCount(value));
    return counts;
}

}  // namespace Sanavel::RecordFields
