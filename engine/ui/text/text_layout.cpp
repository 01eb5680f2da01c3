/*
 * Breaks a text into lines, finds a font size at which they fit the box, and gives each visible
 * character a pen position. Widths are measured in ems and multiplied by the font size, so a
 * smaller size needs no new measuring of characters, only new breaks. The lines are views into the
 * characters, which must outlive them until the glyphs are placed. Positions use the box's own
 * space, with y pointing up.
 */
#include "engine/ui/text/text_layout.h"

#include <span>

#include "engine/ui/text/font.h"

namespace Engine {
namespace {

constexpr float kLineHeight = 1.22f;  // Ems.
constexpr float kDescent = 0.26f;     // Ems of a line that lie under its baseline.
constexpr float kShrinkStep = 0.96f;
constexpr float kFitTolerance = 0.01f;

using Characters = std::span<const StyledCharacter>;

struct Line {
    Characters characters;
    float width = 0;  ///< Ems.
};

// Control characters take no room, and the constructor makes no glyph for them.
float AdvanceOf(const Font& font, char32_t code) {
    return code < U' ' ? 0 : font.Advance(code);
}

/// Breaks at spaces, and inside a word only when the word alone is wider than `maxWidth` ems.
std::vector<Line> BreakLines(const Font& font, Characters text, float maxWidth) {
    std::vector<Line> lines;
    size_t start = 0;
    size_t lastSpace = 0;
    float width = 0;
    float widthBeforeSpace = 0;
    const auto endLine = [&](size_t end, float lineWidth, size_t nextStart) {
        lines.push_back({text.subspan(start, end - start), lineWidth});
        start = nextStart;
        width = 0;
        return nextStart;
    };
    for (size_t i = 0; i < text.size();) {
        const char32_t code = text[i].code;
        const float advance = AdvanceOf(font, code);
        // The width up to the space is remembered, because a break here drops the space itself.
        if (code == U' ') {
            lastSpace = i;
            widthBeforeSpace = width;
        }
        if (code == U'\n') {
            i = endLine(i, width, i + 1);
        } else if (width + advance > maxWidth && i > start) {
            // Goes back to just after the last space, so the word is read again on the new line.
            // With advances of 1 and a limit of 4, "aa bb" overflows at the second b, ends a line
            // "aa" of width 2 and resumes at the first b. Requiring i > start above gives each
            // line at least one character, without which a narrow box would loop forever.
            i = lastSpace > start ? endLine(lastSpace, widthBeforeSpace, lastSpace + 1) : endLine(i, width, i);
        } else {
            width += advance;
            ++i;
        }
    }
    // Runs for an empty text too, so there is at least one line, which SizeInEms relies on.
    endLine(text.size(), width, text.size());
    return lines;
}

Vec2 SizeInEms(const std::vector<Line>& lines, float lineSpacing) {
    const float width = std::ranges::max(lines, {}, &Line::width).width;
    // Spacing scales the gaps between lines, not the first line: three lines at spacing 1 are 3.66
    // ems high, at spacing 2 they are 6.1.
    return {width, kLineHeight * (1 + static_cast<float>(lines.size() - 1) * lineSpacing)};
}

}  // namespace

TextLayout::TextLayout(const Font& font, const RichText& text, const Options& options)
    : links_(text.links), fontSize_(std::max(options.fontSize, 1.f)) {
    // The tolerance absorbs rounding, so a box that was sized to the text does not make it shrink.
    const Vec2 room = options.box.Size() + kFitTolerance;
    const float smallest = std::max(options.minFontSize, 1.f);
    std::vector<Line> lines;
    bool fits = false;
    while (true) {
        // Broken anew at each size, since a smaller font fits more ems into the same width.
        lines = BreakLines(font, text.characters, options.wrap ? room.x / fontSize_ : kInfinity);
        size_ = SizeInEms(lines, options.lineSpacing) * fontSize_;
        // A single line is judged by its width alone; too low a box does not shrink it.
        fits = size_.x <= room.x && (lines.size() == 1 || size_.y <= room.y);
        if (fits || fontSize_ <= smallest) break;
        fontSize_ = std::max(fontSize_ * kShrinkStep, smallest);
    }
    // Still too wide at the smallest size: the end gives way to an ellipsis.
    std::vector<StyledCharacter> shortened;
    if (!fits && options.ellipsis && !options.wrap && !text.characters.empty()) {
        const auto& all = text.characters;
        const StyledCharacter dot{.code = U'.', .color = all.back().color};
        std::size_t kept = all.size();
        do {
            // Drops a character and then any spaces before the cut: "ab cd" is tried as "ab c..."
            // and then "ab...". At worst the three dots remain alone.
            for (--kept; kept > 0 && all[kept - 1].code == U' ';) --kept;
            shortened.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(kept));
            shortened.insert(shortened.end(), 3, dot);
            lines = BreakLines(font, shortened, kInfinity);
            size_ = SizeInEms(lines, options.lineSpacing) * fontSize_;
        } while (size_.x > room.x && kept > 0);
    }
    lineCount_ = static_cast<int>(lines.size());

    // Capitals sit in the middle of their line, which centres a label on its button.
    const float top = options.box.min.y + (room.y - size_.y) * options.alignment.y + size_.y;
    // With a cap height of 0.7 at size 100 the baseline lies 96 below the top, leaving 26 above
    // and 26 below the capitals in a line of 122.
    float baseline = top - (kLineHeight + font.CapHeight()) / 2 * fontSize_;
    for (const Line& line : lines) {
        // Each line is aligned by its own width. After the loop the pen stands behind the last
        // character, where a text field's caret goes.
        endPen_ = {options.box.min.x + (room.x - line.width * fontSize_) * options.alignment.x, baseline};
        for (const StyledCharacter& character : line.characters) {
            const float advance = AdvanceOf(font, character.code) * fontSize_;
            if (advance > 0) glyphs_.push_back({character, endPen_, advance});
            endPen_.x += advance;
        }
        baseline -= kLineHeight * options.lineSpacing * fontSize_;
    }
}

std::string TextLayout::LinkAt(Vec2 point) const {
    for (const Glyph& glyph : glyphs_) {
        if (glyph.character.link == StyledCharacter::kNoLink) continue;
        // The target is the full height of the line, not the letter's shape. At size 50 it reaches
        // from 13 below the baseline to 48 above, and neighbouring advances leave no gaps between
        // letters.
        const Vec2 corner = glyph.pen - Vec2(0, kDescent * fontSize_);
        if (Rect{corner, corner + Vec2(glyph.advance, kLineHeight * fontSize_)}.Contains(point)) {
            return links_[glyph.character.link];
        }
    }
    return {};
}

}  // namespace Engine
