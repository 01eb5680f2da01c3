/*
 * Turns two dotted versions into lists of integers and compares them from the left until a piece
 * differs. Bad input never raises an error here: it becomes 0, so a damaged piece sorts low.
 */
#include "framework/core/common/yeln_version_utils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/strings.h"
#include "framework/prelude.h"

namespace YelnGames::Framework::YelnVersionUtils {
namespace {

/// Accepts a sign at either end, parentheses for a negative number, group separators, the currency sign and an
/// exponent, as long as the result is a 32-bit integer.
int ParsePiece(std::string_view piece) {
    const std::string plain = ReplaceAll(ReplaceAll(piece, "¤", ""), ",", "");
    std::string_view digits = Trim(plain);
    bool negative = false;
    // "(5)" is read as -5, and "5-" as well.
    if (digits.starts_with('(') && digits.ends_with(')')) {
        negative = true;
        digits = digits.substr(1, digits.size() - 2);
    } else if (digits.ends_with('-') || digits.ends_with('+')) {
        negative = digits.back() == '-';
        digits.remove_suffix(1);
    }
    const double number = ParseNumber<double>(digits).value_or(0) * (negative ? -1 : 1);
    // The range is checked while the value is still a double, since casting one that does not fit
    // an int is undefined. "3000000000" and "5e-1", which is 0.5, both give 0.
    const bool fits = number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    return fits && number == std::trunc(number) ? static_cast<int>(number) : 0;
}

std::vector<int> VersionStringToInts(std::string_view version) {
    // "1.4_internal" gives {1, 4}, so an internal build equals its release.
    const std::string released = ReplaceAll(version, "_internal", "");
    std::vector<int> pieces;
    for (const std::string_view piece : Split(released, '.')) pieces.push_back(ParsePiece(piece));
    return pieces;
}

int VersionPiece(const std::vector<int>& pieces, std::size_t pieceIndex) {
    return pieceIndex < pieces.size() ? pieces[pieceIndex] : 0;
}

}  // namespace

int CompareVersions(std::string_view a, std::string_view b) {
    if (a.empty() || b.empty()) return 0;
    const std::vector<int> left = VersionStringToInts(a);
    const std::vector<int> right = VersionStringToInts(b);
    // Runs to the longer list, so "1.2" equals "1.2.0" and is older than "1.2.1". Pieces compare
    // as numbers: "1.10" is newer than "1.9".
    for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
        if (VersionPiece(left, i) < VersionPiece(right, i)) return -1;
        if (VersionPiece(left, i) > VersionPiece(right, i)) return 1;
    }
    return 0;
}

}  // namespace YelnGames::Framework::YelnVersionUtils
