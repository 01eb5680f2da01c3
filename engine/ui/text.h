#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/text/text_layout.h"

namespace Engine {

/// A label. One that is too big for its rectangle shrinks to fit, by default down to half its size.
class Text : public Graphic, public ILayoutController {
public:
    static void Describe(Fields<Text>& f);

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    /// Whether markup is read (see `RichText`). Off unless authored, so a name from outside is drawn as it stands.
    bool IsRichText() const { return isRich_; }
    void SetRichText(bool isRich);
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    void SetStrokeColor(Color color) { strokeColor_ = color; }
    /// Where a text field's blinking bar is drawn: after the last character, or before the first of a placeholder.
    enum class Caret { Hidden, AtEnd, AtStart };
    Caret GetCaret() const { return caret_; }
    void SetCaret(Caret caret) { caret_ = caret; }
    /// Whether the whole text is drawn as a text field's selection, over a tint of its colour.
    bool IsSelected() const { return isSelected_; }
    void SetSelected(bool selected) { isSelected_ = selected; }

    /// What the text needs at its full size: with wrapping, within its present width.
    Vec2 PreferredSize() const;
    /// The id of the link under a screen position; empty when there is none.
    std::string LinkAt(Vec2 screenPosition) const;
    const TextLayout& Layout() const;

    void Paint(Painter& painter) override;
    void Arrange() override;

private:
    TextLayout::Options Options() const;
    RichText Parse() const { return isRich_ ? RichText::Parse(text_) : RichText::Plain(text_); }

    std::string text_;
    float fontSize_ = 36;
    std::optional<float> minFontSize_;
    Alignment alignment_;
    float lineSpacing_ = 1;
    float stroke_ = 0;
    float drop_ = 0;  ///< How far the stroke is repeated downward.
    Color strokeColor_{0.2f, 0.204f, 0.478f};
    bool wraps_ = false;
    bool isRich_ = false;
    bool sizesRect_ = false;  ///< The rectangle follows the text: with wrapping its height, else both sides.
    bool ellipsis_ = false;   ///< See `TextLayout::Options::ellipsis`.
    Caret caret_ = Caret::Hidden;
    bool isSelected_ = false;

    mutable TextLayout layout_;
    mutable std::optional<TextLayout::Options> laidOutFor_;
};

}  // namespace Engine
