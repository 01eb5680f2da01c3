/*
 * Draws a label from a cached layout and can size its rectangle to the text. Layout() compares the
 * present options with those of the cached result, so a change of size, alignment or rectangle is
 * noticed at the next use. The options leave out the text and the markup flag, so their setters
 * have to drop the cache themselves. Painting, link lookup and measuring all start from Layout().
 */
#include "engine/ui/text.h"

#include "engine/assets/fields.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/painter.h"
#include "engine/ui/text/font.h"

namespace Engine {
namespace {

constexpr float kDefaultShrink = 0.5f;
/// In ems from the pen.
const Rect kUnderline{{0, -0.17f}, {0, -0.09f}};
// The first x, 0.04, leaves a gap between the pen and the bar.
const Rect kCaret{{0.04f, -0.15f}, {0.11f, 0.85f}};

}  // namespace

REGISTER_TYPE(Text);

void Text::Describe(Fields<Text>& f) {
    f.Base<Graphic>();
    f.Optional("text", &Text::text_);
    f.Optional("size", &Text::fontSize_);
    f.Optional("minSize", &Text::minFontSize_);
    f.Optional("align", &Text::alignment_);
    f.Optional("lineSpacing", &Text::lineSpacing_);
    f.Optional("stroke", &Text::stroke_);
    f.Optional("strokeColor", &Text::strokeColor_);
    f.Optional("drop", &Text::drop_);
    f.Optional("wrap", &Text::wraps_);
    f.Optional("rich", &Text::isRich_);
    f.Optional("fit", &Text::sizesRect_);
    f.Optional("ellipsis", &Text::ellipsis_);
}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    laidOutFor_.reset();
}

void Text::SetRichText(bool isRich) {
    isRich_ = isRich;
    laidOutFor_.reset();
}

TextLayout::Options Text::Options() const {
    // When the rectangle follows the text, shrinking is off, as is the ellipsis below. Otherwise
    // the text would adapt to a rectangle that is itself about to adapt to the text.
    const float smallest = sizesRect_ ? fontSize_ : minFontSize_.value_or(fontSize_ * kDefaultShrink);
    return {Area(), alignment_.share, fontSize_, smallest, lineSpacing_, wraps_, ellipsis_ && !sizesRect_};
}

const TextLayout& Text::Layout() const {
    // An empty laidOutFor_ differs from any options, so a reset forces a new layout.
    if (const auto options = Options(); options != laidOutFor_) {
        layout_ = TextLayout(Font::Default(), Parse(), options);
        laidOutFor_ = options;
    }
    return layout_;
}

Vec2 Text::PreferredSize() const {
    // The cached size serves only if nothing was shrunk or could have been cut short. Layout() in
    // the condition has just brought layout_ up to date.
    if (Layout().FontSize() == fontSize_ && !ellipsis_) return layout_.Size();
    auto options = Options();
    // A minimum equal to the full size makes the layout stop after its first pass, unshrunk.
    options.minFontSize = fontSize_;
    options.ellipsis = false;
    return TextLayout(Font::Default(), Parse(), options).Size();
}

std::string Text::LinkAt(Vec2 screenPosition) const {
    const auto point = CanvasSystem::PoseOf(GetNode()).ToLocal(screenPosition);
    return point ? Layout().LinkAt(*point) : std::string();
}

void Text::Arrange() {
    auto* rect = sizesRect_ ? GetNode().GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    const Vec2 size = PreferredSize();
    // With wrapping the width is kept, since the height was measured for it. Running this again
    // therefore gives the same size.
    rect->SetSize({wraps_ ? rect->Size().x : size.x, size.y});
}

void Text::Paint(Painter& painter) {
    const TextLayout& layout = Layout();
    const float size = layout.FontSize();
    // Stroke and drop are authored for the full size and shrink with the letters: 40 laid out at
    // 30 gives 0.75, so a stroke of 4 becomes 3.
    const float shrink = size / std::max(fontSize_, 1.f);
    const auto paintOutline = [&](float below) {
        // The copies overlap, so they fade faster than the face to keep a fading label from going dark.
        const float opacity = Alpha() * painter.Where().tint.a;
        // With Alpha() at 0.5 and a tint alpha of 1, the outline keeps 0.5 x 0.25, an eighth of
        // its own alpha.
        const Color color = strokeColor_.WithAlpha(strokeColor_.a * Alpha() * opacity * opacity);
        for (const auto& glyph : layout.Glyphs()) {
            painter.Character(glyph.character.code, glyph.pen - Vec2(0, below), size, stroke_ * shrink, color);
        }
    };
    if (isSelected_ && !layout.Glyphs().empty()) {
        const Vec2 start = layout.Glyphs().front().pen;
        const Vec2 end = layout.EndPen();
        // The bottom comes from the last line's pen and the top from the first line's, so the box
        // covers the height of all lines.
        painter.Fill({{start.x, end.y + kCaret.min.y * size}, {end.x, start.y + kCaret.max.y * size}},
                     GetColor().WithAlpha(0.25f * Alpha()));
    }
    // The passes go from back to front: selection, dropped outline, outline, faces, underlines,
    // caret. Finishing the outlines for all glyphs first keeps one letter's outline off its
    // neighbour's face.
    if (drop_ > 0) paintOutline(drop_ * shrink);
    if (stroke_ > 0) paintOutline(0);

    const auto colorOf = [this](const StyledCharacter& character) {
        return character.color ? character.color->WithAlpha(character.color->a * Alpha()) : GetColor();
    };
    for (const auto& glyph : layout.Glyphs()) {
        painter.Character(glyph.character.code, glyph.pen, size, 0, colorOf(glyph.character));
    }
    for (const auto& [character, pen, advance] : layout.Glyphs()) {
        if (!character.underlined) continue;
        // kUnderline has no width of its own. Each glyph adds its advance, so the pieces of
        // neighbouring glyphs, spaces included, join into one line.
        painter.Fill({pen + kUnderline.min * size, pen + kUnderline.max * size + Vec2(advance, 0)}, colorOf(character));
    }
    if (caret_ != Caret::Hidden) {
        // Without glyphs there is no first pen, so the caret falls back to the end pen. Otherwise
        // the shift puts its right edge on the first pen: at size 50 it runs from 3.5 units left
        // of it to 0.
        const bool atStart = caret_ == Caret::AtStart && !layout.Glyphs().empty();
        // Just left of the first character, where typing will put it.
        const Vec2 pen = atStart ? layout.Glyphs().front().pen - Vec2(kCaret.max.x * size, 0) : layout.EndPen();
        // Opaque, also before a placeholder's faded letters.
        painter.Fill({pen + kCaret.min * size, pen + kCaret.max * size}, GetColor().WithAlpha(1));
    }
}

}  // namespace Engine
