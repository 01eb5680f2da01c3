/*
 * Brings an absolute URI into one canonical text, so that equal links compare equal, and decodes
 * percent escapes on request. `Parse` cuts the text from both ends: the scheme at the front, then
 * the fragment and the query at the back, and what is left is the location. A location that starts
 * with "//" is split into authority and path, which are each normalised; another location is only
 * escaped. The pieces are joined again at the end.
 */
#include "framework/core/deep_link/uri.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

#include "engine/base/encoding.h"
#include "engine/base/strings.h"
#include "framework/prelude.h"

namespace YelnGames::Framework {
namespace {

bool IsScheme(std::string_view text) {
    const auto isSchemeCharacter = [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; };
    return !text.empty() && std::isalpha(static_cast<unsigned char>(text.front())) &&
           std::ranges::all_of(text, isSchemeCharacter);
}

std::string EscapeForbidden(std::string_view text) {
    constexpr std::string_view kForbidden = "\"<>\\^`{|}";
    std::string escaped;
    for (const char& c : text) {
        // The percent sign counts as allowed, so escapes already in the text are not escaped
        // twice. Bytes are judged one by one, so a letter of two UTF-8 bytes becomes two escapes.
        const bool allowed = c > ' ' && c <= '~' && kForbidden.find(c) == std::string_view::npos;
        escaped += allowed ? std::string(1, c) : PercentEncode(std::string_view(&c, 1));
    }
    return escaped;
}

/// Removes and returns everything from the first of `marks` on.
std::string_view TakeTail(std::string_view& text, std::string_view marks) {
    // Without a mark the search gives `npos`; the minimum turns that into the size, and the tail
    // is empty.
    const std::string_view tail = text.substr(std::min(text.find_first_of(marks), text.size()));
    text.remove_suffix(tail.size());
    return tail;
}

std::optional<std::string> CanonicalAuthority(std::string_view scheme, std::string_view authority) {
    // Without an "@", `rfind` gives `npos`, and adding 1 wraps it to 0, so the user part is empty.
    // Otherwise it keeps its "@" and its case.
    const std::string_view user = authority.substr(0, authority.rfind('@') + 1);
    std::string_view host = authority.substr(user.size());
    std::string port;
    // An IPv6 host such as "[::1]" has colons of its own; when it ends with the bracket, no port
    // follows.
    if (const auto colon = host.rfind(':'); colon != std::string_view::npos && !host.ends_with(']')) {
        const auto number = ParseNumber<std::uint16_t>(host.substr(colon + 1));
        if (!number) return std::nullopt;
        // For https, "Shop:443" becomes "shop" and "Shop:8080" becomes "shop:8080". A port above
        // 65535 does not fit the type and rejects the URI.
        const bool isDefault = (scheme == "http" && *number == 80) || (scheme == "https" && *number == 443);
        if (!isDefault) port = fmt::format(":{}", *number);
        host = host.substr(0, colon);
    }
    const bool needsHost = scheme == "http" || scheme == "https";
    if ((needsHost && host.empty()) || host.find_first_of(kWhiteSpace) != std::string_view::npos) return std::nullopt;
    return EscapeForbidden(fmt::format("{}{}{}", user, ToLower(host), port));
}

std::string RemoveDotSegments(std::string_view path) {
    std::vector<std::string_view> kept;
    const std::vector<std::string_view> segments = Split(path.empty() ? path : path.substr(1), '/');
    // "/a/b/../c" keeps a and b, drops b at "..", and ends as "/a/c". A ".." with nothing left to
    // drop is ignored.
    for (const std::string_view& segment : segments) {
        if (segment == ".." && !kept.empty()) kept.pop_back();
        if (segment != "." && segment != "..") {
            // Compares addresses to find the last segment, which is why the loop takes references.
            // A dot segment at the end leaves an empty one, so "/a/b/.." becomes "/a/" with its
            // closing slash.
            kept.push_back(segment);
        } else if (&segment == &segments.back()) {
            kept.emplace_back();
        }
    }
    return fmt::format("/{}", fmt::join(kept, "/"));
}

}  // namespace

std::optional<Uri> Uri::Parse(std::string_view text) {
    text = Trim(text);
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || !IsScheme(text.substr(0, colon))) return std::nullopt;
    const std::string scheme = ToLower(text.substr(0, colon));
    text.remove_prefix(colon + 1);
    // The fragment must go before the query, since a "?" after the "#" belongs to the fragment.
    const std::string_view fragment = TakeTail(text, "#");

    Uri uri;
    uri.query_ = EscapeForbidden(TakeTail(text, "?"));
    std::string location = EscapeForbidden(text);
    if (text.starts_with("//")) {
        text.remove_prefix(2);
        // An empty path comes out of `RemoveDotSegments` as "/", so a link with and without that
        // slash gets the same form.
        const std::string_view path = TakeTail(text, "/");
        const auto authority = CanonicalAuthority(scheme, text);
        if (!authority) return std::nullopt;
        location = "//" + *authority + EscapeForbidden(RemoveDotSegments(path));
    }
    uri.absoluteUri_ = fmt::format("{}:{}{}{}", scheme, location, uri.query_, EscapeForbidden(fragment));
    return uri;
}

std::optional<std::string> Uri::Unescape(std::string_view text) {
    std::string plain;
    // Decoded text leaves `text` at once and is not scanned again: "%2541" gives "%41", not "A". A
    // "%" at the very end has no digits and returns none.
    for (auto at = text.find('%'); at != std::string_view::npos; at = text.find('%')) {
        const auto byte = FromHex(ToLower(text.substr(at + 1, 2)));
        if (!byte || byte->empty()) return std::nullopt;
        plain.append(text.substr(0, at)).append(*byte);
        text.remove_prefix(at + 3);
    }
    return plain.append(text);
}

}  // namespace YelnGames::Framework
