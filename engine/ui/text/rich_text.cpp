/*
 * Turns UTF-8 text into characters that each carry their colour, link and underline. The reader
 * walks the markup once: a known tag changes the current style, anything else is appended with the
 * style in force at that point. Colours nest on a stack, while link and underline are single
 * values that the next tag replaces.
 */
#include "engine/ui/text/rich_text.h"

#include <utility>

#include "engine/ui/text/utf8.h"

namespace Engine {
namespace {

std::optional<Color> ParseColor(std::string_view text) {
    static constexpr std::pair<std::string_view, Color> kNamed[] = {
        {"white", {1, 1, 1}}, {"black", {0, 0, 0}},      {"red", {1, 0, 0}},      {"green", {0, 1, 0}},
        {"blue", {0, 0, 1}},  {"yellow", {1, 0.92f, 0}}, {"orange", {1, 0.5f, 0}}};
    for (const auto& [name, color] : kNamed) {
        if (name == text) return color;
    }
    // Names match exactly, in lower case; other text goes to the general colour parser.
    return Color::Parse(text);
}

std::string_view Unquoted(std::string_view text) {
    const bool isQuoted = text.size() >= 2 && text.front() == '"' && text.back() == '"';
    return isQuoted ? text.substr(1, text.size() - 2) : text;
}

class MarkupReader {
public:
    // Good for one call, as the result is moved out and the style is not reset.
    RichText Read(std::string_view markup) {
        while (!markup.empty()) {
            const size_t close = markup.front() == '<' ? markup.find('>') : std::string_view::npos;
            if (close != std::string_view::npos && ApplyTag(markup.substr(1, close - 1))) {
                markup.remove_prefix(close + 1);
            } else {
                // After a tag that is not understood, only its "<" becomes text and reading goes
                // on right behind it. In "<<u>b" the first "<" is thus drawn and "<u>" still
                // underlines the b.
                Append(Utf8::TakeFirst(markup));
            }
        }
        return std::move(text_);
    }

private:
    void Append(char32_t code) {
        // No colour means that the label's own applies.
        const auto color = colors_.empty() ? std::nullopt : std::optional(colors_.back());
        text_.characters.push_back({code, color, link_, underlined_});
    }

    /// False for a tag that means nothing here.
    bool ApplyTag(std::string_view tag) {
        // Without a "=" find gives npos, and npos + 1 wraps to 0, so the value is the whole tag.
        // The branches for such tags do not use it.
        const std::string_view value = Unquoted(tag.substr(tag.find('=') + 1));
        if (tag.starts_with("color=")) {
            const auto color = ParseColor(value);
            if (!color) return false;
            colors_.push_back(*color);
        } else if (tag == "/color") {
            // A closing tag with nothing open is swallowed rather than drawn.
            if (!colors_.empty()) colors_.pop_back();
        } else if (tag.starts_with("link=")) {
            // Taken before the id is added, so it is the index that the id is about to get: 0 for
            // the first link.
            link_ = static_cast<int>(text_.links.size());
            text_.links.emplace_back(value);
        } else if (tag == "/link") {
            link_ = StyledCharacter::kNoLink;
        } else if (tag == "u" || tag == "/u") {
            underlined_ = tag == "u";
        } else if (tag == "br") {
            Append(U'\n');
        } else {
            return tag == "b" || tag == "/b";  // The typeface is bold already.
        }
        return true;
    }

    RichText text_;
    std::vector<Color> colors_;
    int link_ = StyledCharacter::kNoLink;
    bool underlined_ = false;
};

}  // namespace

RichText RichText::Plain(std::string_view text) {
    RichText plain;
    while (!text.empty()) plain.characters.emplace_back().code = Utf8::TakeFirst(text);
    return plain;
}

RichText RichText::Parse(std::string_view markup) {
    return MarkupReader().Read(markup);
}

}  // namespace Engine
