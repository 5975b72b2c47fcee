// Japanese text in the interface fonts is drawn by the Japanese face of Noto Sans CJK in the
// weight of the text around it; Latin text keeps the default typeface.

#include "ui/widgets/InterfaceFonts.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
constexpr float height = 28.0f;

/** The outline of the first glyph of a text in a font, moved to the origin. */
juce::Path firstGlyph (const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    juce::Path path;
    if (glyphs.getNumGlyphs() > 0)
        glyphs.getGlyph (0).createPath (path);
    const auto bounds = path.getBounds();
    path.applyTransform (juce::AffineTransform::translation (-bounds.getX() + 2.0f, -bounds.getY() + 2.0f));
    return path;
}

/** How many pixels two outlines fill differently. */
int pixelsApart (const juce::Path& a, const juce::Path& b)
{
    const auto draw = [] (const juce::Path& p)
    {
        juce::Image image (juce::Image::SingleChannel, 48, 48, true);
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.fillPath (p);
        return image;
    };
    const auto ia = draw (a), ib = draw (b);
    int apart = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            apart += std::abs ((int) ia.getPixelAt (x, y).getAlpha() - (int) ib.getPixelAt (x, y).getAlpha()) > 128 ? 1 : 0;
    return apart;
}

juce::Font namedFace (const char* family, int style) { return juce::Font (juce::FontOptions (family, height, style)); }
} // namespace

TEST (InterfaceFonts, JapaneseTextTakesTheJapaneseFaceInTheSurroundingWeight)
{
    ASSERT_TRUE (InterfaceFonts::japaneseFaceInstalled()) << "scripts/install-deps.sh installs fonts-noto-cjk";
    ASSERT_TRUE (InterfaceFonts::loadJapaneseFace()); // as when Japanese becomes the interface language

    // A kanji whose Japanese form differs from the Chinese one, and a katakana, each beside
    // Latin text as captions have them.
    for (const auto* utf8 : { "\xe7\x9b\xb4 SAVE", "\xe3\x82\xb9 STEREO" })
    {
        const juce::String text (juce::CharPointer_UTF8{ utf8 });
        SCOPED_TRACE (text);
        for (const auto style : { (int) juce::Font::plain, (int) juce::Font::bold })
        {
            const auto drawn = firstGlyph (InterfaceFonts::font (height, style), text);
            const auto japanese = firstGlyph (namedFace (InterfaceFonts::japaneseFamily, style), text);
            const auto otherWeight = firstGlyph (namedFace (InterfaceFonts::japaneseFamily, style == juce::Font::bold ? juce::Font::plain : juce::Font::bold), text);

            EXPECT_LE (pixelsApart (drawn, japanese), 2) << "style " << style;
            EXPECT_GT (pixelsApart (drawn, otherWeight), 20) << "style " << style;
        }
    }
}

TEST (InterfaceFonts, LatinTextKeepsTheDefaultTypeface)
{
    for (const auto style : { (int) juce::Font::plain, (int) juce::Font::bold })
    {
        const auto drawn = firstGlyph (InterfaceFonts::font (height, style), "Save");
        const auto plainDefault = firstGlyph (juce::Font (juce::FontOptions (height, style)), "Save");
        EXPECT_LE (pixelsApart (drawn, plainDefault), 0) << "style " << style;
    }

    // Fonts made elsewhere keep their height, style and other fallbacks.
    auto font = juce::Font (juce::FontOptions (17.0f, juce::Font::italic));
    font.setPreferredFallbackFamilies ({ "DejaVu Sans" });
    const auto withFace = InterfaceFonts::withJapaneseFace (font);
    EXPECT_FLOAT_EQ (withFace.getHeight(), 17.0f);
    EXPECT_TRUE (withFace.isItalic());
    EXPECT_EQ (withFace.getPreferredFallbackFamilies(), juce::StringArray ({ InterfaceFonts::japaneseFamily, "DejaVu Sans" }));
    EXPECT_EQ (InterfaceFonts::withJapaneseFace (withFace).getPreferredFallbackFamilies().size(), 2);
}

TEST (InterfaceFonts, JapaneseCaptionsAreBoldInABoldFont)
{
    // Without the Japanese face, a bold caption's kana came from a one-weight Chinese face and
    // looked exactly like the plain ones.
    ASSERT_TRUE (InterfaceFonts::loadJapaneseFace());
    const juce::String text (juce::CharPointer_UTF8 ("\xe3\x82\xad\xe3\x83\xa3\xe3\x83\xb3\xe3\x82\xbb\xe3\x83\xab"));
    EXPECT_GT (pixelsApart (firstGlyph (InterfaceFonts::font (height, juce::Font::bold), text),
                            firstGlyph (InterfaceFonts::font (height, juce::Font::plain), text)),
               20);
}
