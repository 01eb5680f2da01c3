#pragma once

#include <string>
#include <vector>

#include "engine/ui/text/rich_text.h"

namespace Engine {

class Font;

/// A text broken into lines and placed in a box. Lengths are in the box's units, with y up.
class TextLayout {
public:
    struct Options {
        Rect box;
        Vec2 alignment{0.5f, 0.5f};  ///< (0, 0) is the bottom left of the box.
        float fontSize = 36;
        float minFontSize = 36;  ///< A text too big for the box shrinks down to this.
        float lineSpacing = 1;
        bool wrap = false;
        /// Unwrapped, a text too wide at the smallest size ends in "..." where it is cut.
        bool ellipsis = false;

        bool operator==(const Options&) const = default;
    };

    struct Glyph {
        StyledCharacter character;
        Vec2 pen;  ///< On the baseline.
        float advance = 0;
    };

    TextLayout() = default;
    TextLayout(const Font& font, const RichText& text, const Options& options);

    const std::vector<Glyph>& Glyphs() const { return glyphs_; }
    /// After shrinking.
    float FontSize() const { return fontSize_; }
    int LineCount() const { return lineCount_; }
    Vec2 Size() const { return size_; }
    /// Where the next character would go.
    Vec2 EndPen() const { return endPen_; }
    /// The id of the link under a point; empty when there is none.
    std::string LinkAt(Vec2 point) const;

private:
    std::vector<Glyph> glyphs_;
    std::vector<std::string> links_;
    float fontSize_ = 0;
    int lineCount_ = 0;
    Vec2 size_{0};
    Vec2 endPen_{0};
};

}  // namespace Engine
