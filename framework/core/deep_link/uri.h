#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace YelnGames::Framework {

/// An absolute URI in its canonical form: scheme and host in lower case, no default port, no "." or ".." segments,
/// and every character that a URI may not hold escaped.
class Uri {
public:
    /// None when `text` is not an absolute URI.
    static std::optional<Uri> Parse(std::string_view text);
    /// Decodes percent escapes; a plus sign stays. None when an escape is malformed.
    static std::optional<std::string> Unescape(std::string_view text);

    const std::string& AbsoluteUri() const { return absoluteUri_; }
    /// With its leading "?"; empty when there is none.
    const std::string& Query() const { return query_; }

private:
    std::string absoluteUri_;
    std::string query_;
};

}  // namespace YelnGames::Framework
