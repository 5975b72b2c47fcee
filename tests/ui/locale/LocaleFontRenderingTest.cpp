// Japanese and Russian interface texts drawn with the installed fonts come out as real glyphs:
// every character leaves ink and no two characters share the same picture (an empty box would).

#include "ui/locale/LocaleManager.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <set>

namespace
{
constexpr int cellSize = 40;
constexpr float fontHeight = 28.0f;

juce::Image renderCharacter (juce::juce_wchar character, const juce::Font& font)
{
    juce::Image image (juce::Image::SingleChannel, cellSize, cellSize, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);
    g.setFont (font);
    g.drawText (juce::String::charToString (character), image.getBounds(), juce::Justification::centred, false);
    return image;
}

juce::String pixelsOf (const juce::Image& image, int& ink)
{
    juce::MemoryOutputStream pixels;
    ink = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto alpha = image.getPixelAt (x, y).getAlpha();
            ink += alpha > 64 ? 1 : 0;
            pixels.writeByte ((char) alpha);
        }
    return pixels.getMemoryBlock().toBase64Encoding();
}

void expectDistinctGlyphs (const juce::String& text, const juce::Font& font)
{
    std::set<juce::juce_wchar> characters;
    for (auto p = text.getCharPointer(); !p.isEmpty(); ++p)
        if (*p > 0x7f && !juce::CharacterFunctions::isWhitespace (*p))
            characters.insert (*p);

    ASSERT_GE (characters.size(), 3u) << text;

    std::set<juce::String> pictures;
    for (auto character : characters)
    {
        int ink = 0;
        pictures.insert (pixelsOf (renderCharacter (character, font), ink));
        EXPECT_GT (ink, 0) << "U+" << juce::String::toHexString ((int) character);
    }
    EXPECT_EQ (pictures.size(), characters.size()) << "characters drawn as the same box in " << text;
}
} // namespace

TEST (LocaleFontRendering, JapaneseAndRussianTextsDrawAsGlyphs)
{
    LocaleManager manager{ juce::File() };

    const struct
    {
        const char* code;
        const char* key;
        const char* family;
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
        SCOPED_TRACE (std::string (c.code) + " " + (c.family != nullptr ? c.family : "default sans-serif"));

        // With no family named, the default typeface must fall back to a font that has the glyphs.
        const auto options = c.family != nullptr ? juce::FontOptions (c.family, fontHeight, juce::Font::plain)
                                                 : juce::FontOptions (fontHeight);
        expectDistinctGlyphs (text, juce::Font (options));
    }
}
