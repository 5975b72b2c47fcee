// Interface texts drawn with the installed fonts come out as real glyphs, never as empty boxes:
// Japanese and Russian through their own families and through the default typeface's fallback,
// and every character of every language beside Latin text, where a mixed run can lose fallback.

#include "ui/locale/LocaleManager.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <set>

namespace
{
constexpr int imageWidth = 80;
constexpr int imageHeight = 40;
constexpr float fontHeight = 28.0f;
// Pixels must be above this alpha to count as ink, so faint antialiased edges are left out.
constexpr juce::uint8 inkAlpha = 64;

// A private-use code point that no installed font carries: what a missing glyph looks like.
constexpr juce::juce_wchar missingGlyph = 0xE000;

// pixels is the whole picture as text, which lets renderings be compared and put in a set; ink is
// the number of clearly covered pixels.
struct Rendering
{
    juce::String pixels;
    int ink = 0;
};

// Draws white text on a cleared alpha-only image, then reads the alpha row by row. The bytes are
// encoded as base64, so two results have equal strings exactly when every pixel matches.
Rendering render (const juce::String& text, const juce::Font& font)
{
    juce::Image image (juce::Image::SingleChannel, imageWidth, imageHeight, true);
    {
        // The Graphics object has its own block so that it is destroyed, and its drawing finished,
        // before the pixels are read.
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.setFont (font);
        // The final false turns off the ellipsis, whose dots would add ink that does not belong to
        // the text.
        g.drawText (text, image.getBounds(), juce::Justification::centredLeft, false);
    }

    Rendering result;
    juce::MemoryOutputStream pixels;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto alpha = image.getPixelAt (x, y).getAlpha();
            result.ink += alpha > inkAlpha ? 1 : 0;
            pixels.writeByte ((char) alpha);
        }
    result.pixels = pixels.getMemoryBlock().toBase64Encoding();
    return result;
}

// Steps through code points, not bytes, and the set drops repeats. Whitespace is skipped because
// it draws no ink and would look like a missing glyph, for example the wide space used in
// Japanese.
std::set<juce::juce_wchar> nonAsciiCharacters (const juce::String& text)
{
    std::set<juce::juce_wchar> characters;
    for (auto p = text.getCharPointer(); !p.isEmpty(); ++p)
        if (*p > 0x7f && !juce::CharacterFunctions::isWhitespace (*p))
            characters.insert (*p);
    return characters;
}

// Label for failure messages, such as "U+4FDD 保", which still helps where the character itself
// cannot be shown.
juce::String codePoint (juce::juce_wchar character)
{
    return "U+" + juce::String::toHexString ((int) character).toUpperCase() + " " + juce::String::charToString (character);
}

// No family is named, so characters that the default typeface lacks depend on fallback.
juce::Font defaultFont()
{
    return juce::Font (juce::FontOptions (fontHeight));
}
} // namespace

TEST (LocaleFontRendering, JapaneseAndRussianTextsDrawAsDistinctGlyphs)
{
    LocaleManager manager{ juce::File() };

    const struct
    {
        const char* code;
        const char* key;
        const char* family; // null: the default typeface with its fallback
    } cases[] = {
        { "jp", "postdspeqpanel_import_file_missing", "WenQuanYi Micro Hei" },
        { "ru", "postdspeqpanel_import_file_missing", "DejaVu Sans" },
        { "jp", "colorpanel_subtitle", nullptr },
        { "ru", "colorpanel_subtitle", nullptr },
    };

    for (const auto& c : cases)
    {
        ASSERT_TRUE (manager.loadEmbeddedLanguage (c.code));
        const auto text = manager.translate (c.key);
        SCOPED_TRACE (text);
        const auto font = c.family != nullptr ? juce::Font (juce::FontOptions (c.family, fontHeight, juce::Font::plain))
                                              : defaultFont();

        const auto characters = nonAsciiCharacters (text);
        // A missing key would come back as its bracketed ASCII name and give an empty set, and the
        // loop below would then pass without drawing anything.
        ASSERT_GE (characters.size(), 5u);

        // Missing glyphs draw as nothing or as one shared box: both show here.
        std::set<juce::String> pictures;
        for (auto character : characters)
        {
            const auto picture = render (juce::String::charToString (character), font);
            EXPECT_GT (picture.ink, 0) << codePoint (character);
            pictures.insert (picture.pixels);
        }
        // Equal sizes mean that no two characters drew the same picture; a single shared box would
        // shrink the set.
        EXPECT_EQ (pictures.size(), characters.size());
    }
}

TEST (LocaleFontRendering, EveryCharacterOfEveryDocumentHasAGlyphBesideLatinText)
{
    const auto font = defaultFont();
    // Baseline: the Latin letter alone, to be compared with the same letter followed by the
    // character under test.
    const auto latinOnly = render ("A", font);
    const auto box = render (juce::String ("A") + juce::String::charToString (missingGlyph), font);
    ASSERT_GT (latinOnly.ink, 0);

    for (const auto& code : LocaleManager::getAvailableLanguages())
    {
        // Reads the locale document from the source tree by a path relative to the fixtures
        // folder, so every member can be walked without going through translate.
        const auto document = juce::JSON::parse (juce::File (TRUEFORM_TEST_FIXTURES).getChildFile ("../../resources/locale/" + code + ".json"));
        ASSERT_NE (document.getDynamicObject(), nullptr) << code;

        // One set per language, merged over all values, so a character used in many texts is drawn
        // once.
        std::set<juce::juce_wchar> characters;
        for (const auto& member : document.getDynamicObject()->getProperties())
            characters.merge (nonAsciiCharacters (member.value.toString()));

        for (auto character : characters)
        {
            const auto picture = render (juce::String ("A") + juce::String::charToString (character), font);
            // Both halves are needed. More ink than "A" alone rules out a character that drew
            // nothing, and a picture unlike the box rules out the missing-glyph shape. If that
            // shape is itself blank, the ink check catches it.
            EXPECT_TRUE (picture.ink > latinOnly.ink && picture.pixels != box.pixels) << code << ": " << codePoint (character);
        }
    }
}
