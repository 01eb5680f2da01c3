#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace Engine {

struct StyledCharacter {
    static constexpr int kNoLink = -1;

    char32_t code = 0;
    std::optional<Color> color;
    int link = kNoLink;  ///< Index into `RichText::links`.
    bool underlined = false;
};

/// A text taken apart into characters with their style.
struct RichText {
    std::vector<StyledCharacter> characters;
    std::vector<std::string> links;

    /// Every character as it stands: for texts that come from a player or a server.
    static RichText Plain(std::string_view text);
    /// Reads `<color=#RRGGBB>`, `<link="id">`, `<u>`, `<b>` and `<br>`. Anything else in angle brackets stays text.
    static RichText Parse(std::string_view markup);
};

}  // namespace Engine
