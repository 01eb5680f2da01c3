/*
 * Checks how markup becomes styled characters and how a layout fits them into a box. Text passes
 * through `RichText::Parse` or `RichText::Plain`, then a `TextLayout` places it with the default
 * font. The tests read back line count, size, glyphs and links and never compare pixels.
 */
#include <gmock/gmock.h>

#include "engine/ui/text/font.h"
#include "engine/ui/text/text_layout.h"

namespace Engine {
namespace {

std::u32string Codes(const RichText& text) {
    std::u32string codes;
    for (const StyledCharacter& character : text.characters) codes += character.code;
    return codes;
}

TextLayout Wrapped(std::string_view markup, Vec2 size, float minFontSize = 40) {
    return {Font::Default(), RichText::Parse(markup), {{{0, 0}, size}, {0, 1}, 40, minFontSize, 1, true}};
}

TEST(RichText, KeepsWhatIsNoMarkupAndSurvivesDamagedBytes) {
    // Unknown or unclosed tags stay as text, while closing tags without an opening one vanish. A
    // cut-off sequence such as E2 82 gives one U+FFFD, and the byte after a broken lead, here z,
    // is kept.
    const std::pair<std::string_view, std::u32string_view> cases[] = {
        {"<color=#FF0000>a</color><br><u>é</u>", U"a\né"},
        {"1 < 2 <nope> <color=x>", U"1 < 2 <nope> <color=x>"},
        {"</color></link>a<", U"a<"},
        {"a\xE2\x82", U"a\uFFFD"},
        {"\xC3z", U"\uFFFDz"},
    };
    for (const auto& [markup, shown] : cases) EXPECT_EQ(Codes(RichText::Parse(markup)), shown) << markup;
    EXPECT_EQ(Codes(RichText::Plain("<u>a")), U"<u>a");
}

TEST(TextLayout, StaysInsideItsBoxByWrappingAndThenShrinking) {
    // The second text has no blanks, so it can only fit by breaking inside the word.
    for (const std::string_view text : {"several short words in a row", "Unbreakableandverylongword"}) {
        // The smallest size defaults to the full size of 40, so this layout cannot shrink and has
        // to overflow the height of 70.
        const TextLayout wrapped = Wrapped(text, {200, 70});
        EXPECT_GT(wrapped.LineCount(), 1);
        EXPECT_LE(wrapped.Size().x, 200);
        EXPECT_GT(wrapped.Size().y, 70);

        const TextLayout shrunk = Wrapped(text, {200, 70}, 10);
        EXPECT_LE(shrunk.Size().y, 70);
        // The lower bound catches a layout that drops straight to the smallest size of 10 instead
        // of stopping near the largest that fits.
        EXPECT_GT(shrunk.FontSize(), 20);
    }
    // Even without any width a line takes one character, so two characters make two lines.
    EXPECT_EQ(Wrapped("ab", {0, 0}).LineCount(), 2);
}

TEST(TextLayout, EndsALineThatIsTooWideAtItsSmallestSizeWithAnEllipsis) {
    const auto drawn = [](std::string_view text, float width) {
        const TextLayout layout(Font::Default(), RichText::Plain(text),
                                {{{0, 0}, {width, 60}}, {0.5f, 0.5f}, 40, 30, 1, false, true});
        std::u32string codes;
        for (const auto& glyph : layout.Glyphs()) codes += glyph.character.code;
        // The width may be exceeded only when nothing but the dots is left.
        EXPECT_TRUE(codes == U"..." || layout.Size().x <= width) << text;
        return codes;
    };
    EXPECT_EQ(drawn("Dr. Bo", 300), U"Dr. Bo");
    const std::u32string cut = drawn("Dr. Maximiliana Quartermaine", 300);
    EXPECT_TRUE(cut.starts_with(U"Dr. Max") && cut.ends_with(U"...")) << cut.size();
    EXPECT_EQ(drawn("Dr. Maximiliana", 120).find(U" ..."), std::u32string::npos) << "no blank before the dots";
    EXPECT_EQ(drawn("Dr. Maximiliana", 1), U"...");
}

TEST(TextLayout, FindsALinkOnEachLineThatItSpans) {
    const TextLayout layout = Wrapped(R"(Read <link="terms">our long terms</link> now)", {190, 400});
    ASSERT_GT(layout.LineCount(), 2);
    std::u32string linked;
    for (const auto& glyph : layout.Glyphs()) {
        // The probe lies half an advance to the right of the pen, inside the glyph, so neighbours
        // are not hit by rounding.
        const bool isLink = layout.LinkAt(glyph.pen + Vec2(glyph.advance / 2, 10)) == "terms";
        if (isLink && glyph.character.code != U' ') linked += glyph.character.code;
    }
    EXPECT_EQ(linked, U"ourlongterms");
}

}  // namespace
}  // namespace Engine
