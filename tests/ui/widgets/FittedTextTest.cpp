// One-line captions fit their boxes: narrowed first, cut only after that, measured with the
// installed fonts, in all seven languages.

#include "WidgetTestSupport.h"

#include "ui/analysers/AnalyserChannelCaptions.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/DialogPillButtonLookAndFeel.h"
#include "ui/widgets/FittedText.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/InterfaceFonts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const juce::String ellipsis = juce::String::charToString ((juce::juce_wchar) 0x2026);

float widthOf (const juce::Font& font, const juce::String& text) { return juce::GlyphArrangement::getStringWidth (font, text); }

/** The columns of an image that hold ink. */
juce::Range<int> inkColumns (const juce::Image& image)
{
    int first = image.getWidth(), last = -1;
    for (int x = 0; x < image.getWidth(); ++x)
        for (int y = 0; y < image.getHeight(); ++y)
            if (image.getPixelAt (x, y).getAlpha() > 40)
            {
                first = juce::jmin (first, x);
                last = juce::jmax (last, x);
            }
    return { first, last + 1 };
}
} // namespace

TEST (FittedText, NarrowsBeforeItCuts)
{
    const auto font = InterfaceFonts::font (16.0f, juce::Font::bold);
    const juce::String text ("CORRECTION");
    const auto natural = widthOf (font, text);

    struct Case
    {
        float room;
        bool truncated;
        float scale; // expected horizontal scale, 0 for "the minimum"
    };
    const Case cases[] = {
        { natural + 5.0f, false, 1.0f },
        { natural * 0.9f, false, 0.9f },
        { natural * 0.76f, false, 0.76f },
        { natural * 0.5f, true, 0.0f },
    };

    for (const auto& c : cases)
    {
        const auto line = fitOneLine (font, text, c.room);
        SCOPED_TRACE (c.room);
        EXPECT_EQ (line.truncated, c.truncated);
        EXPECT_NEAR (line.horizontalScale, c.scale > 0.0f ? c.scale : minimumCaptionScale, 0.01f);
        EXPECT_LE (line.width, c.room + 0.5f);
        if (c.truncated)
        {
            EXPECT_TRUE (line.text.endsWith (ellipsis));
            EXPECT_TRUE (text.startsWith (line.text.dropLastCharacters (1).trimEnd()));
            EXPECT_GT (line.text.length(), 1); // as much of the text as fits, not just the ellipsis
        }
        else
        {
            EXPECT_EQ (line.text, text);
        }
    }

    EXPECT_TRUE (fitOneLine (font, {}, 100.0f).text.isEmpty());
    EXPECT_TRUE (fitOneLine (font, text, 0.0f).text.isEmpty());
    EXPECT_TRUE (fitOneLine (font, text, 3.0f).text.isEmpty()); // not even the ellipsis fits
}

TEST (FittedText, DrawsANarrowedTextWithinItsRoom)
{
    const auto font = InterfaceFonts::font (16.0f, juce::Font::bold);
    const juce::String text ("CORRECTION");
    const auto room = std::floor (widthOf (font, text) * 0.8f);

    juce::Image image (juce::Image::ARGB, 200, 30, true);
    {
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.setFont (font);
        drawFittedLine (g, text, { 100.0f - room / 2.0f, 0.0f, room, 30.0f }, juce::Justification::centred);
    }
    const auto ink = inkColumns (image);
    EXPECT_GE (ink.getStart(), (int) (100.0f - room / 2.0f) - 1);
    EXPECT_LE (ink.getEnd(), (int) (100.0f + room / 2.0f) + 2);
    EXPECT_GT (ink.getLength(), (int) (0.9f * room)); // narrowed, not cut short
}

TEST (FittedText, PillRoomLeavesOnlyTheRoundEnds)
{
    // The letters of a caption sit in the middle band of the pill, where its round ends take
    // only a few pixels, and a pixel of air beyond them.
    struct Case
    {
        float width, height, fontHeight;
    };
    for (const auto& c : { Case { 80.0f, 40.0f, 16.0f }, Case { 100.0f, 34.0f, 14.0f }, Case { 44.0f, 22.0f, 12.0f }, Case { 70.0f, 30.0f, 10.5f } })
    {
        SCOPED_TRACE (c.width);
        const auto room = pillTextRoom ({ 0.0f, 0.0f, c.width, c.height }, c.fontHeight);
        const auto radius = c.height / 2.0f, band = 0.4f * c.fontHeight;
        const auto roundEnd = radius - std::sqrt (radius * radius - band * band);
        EXPECT_FLOAT_EQ (room.getCentreX(), c.width / 2.0f);
        EXPECT_GE (room.getX(), roundEnd + 1.0f - 0.001f) << "clear of the round end";
        EXPECT_LT (room.getX(), roundEnd + 1.5f) << "and no more than that";
    }
    EXPECT_GE (pillTextRoom ({ 0.0f, 0.0f, 10.0f, 40.0f }, 16.0f).getWidth(), 0.0f);

    // A pill as wide as pillWidthFor asks shows the text whole at that scale, clear of its
    // outline (1.4 px at each end).
    const auto font = InterfaceFonts::font (14.0f, juce::Font::bold);
    for (const auto scale : { 1.0f, minimumCaptionScale })
    {
        const auto w = (float) pillWidthFor (font, "CORRECTION", 30.0f, scale);
        const auto line = fitOneLine (font, "CORRECTION", pillTextRoom ({ 0.0f, 0.0f, w, 30.0f }, 14.0f).getWidth());
        EXPECT_FALSE (line.truncated);
        EXPECT_GE (line.horizontalScale, scale - 0.01f);
        EXPECT_TRUE (fitOneLine (font, "CORRECTION", pillTextRoom ({ 0.0f, 0.0f, w - 2.0f - 2.8f, 30.0f }, 14.0f).getWidth(), scale).truncated) << "and no wider than needed";
    }
}

TEST (FittedText, DialogAndChannelCaptionsFitWholeInEveryLanguage)
{
    LocaleManager manager{ juce::File() };
    InterfaceFonts::loadJapaneseFace(); // as when Japanese becomes the interface language
    DialogPillButtonLookAndFeel pillLook;
    juce::TextButton dialogButton;
    dialogButton.setLookAndFeel (&pillLook);
    dialogButton.setSize (80, 40);

    HorizontalButton channel ("STEREO");
    channel.setFontHeight (12.0f);
    channel.setSize (44, 22);

    for (const auto& code : LocaleManager::getAvailableLanguages())
    {
        ASSERT_TRUE (manager.loadEmbeddedLanguage (code));

        for (const auto* key : { "presetdialog_cancel_button", "presetdialog_save_button" })
        {
            dialogButton.setButtonText (manager.translate (key));
            const auto line = pillLook.fitCaption (dialogButton);
            EXPECT_FALSE (line.truncated) << code << " " << dialogButton.getButtonText();
            EXPECT_GE (line.horizontalScale, minimumCaptionScale) << code << " " << dialogButton.getButtonText();
            EXPECT_EQ (line.text, dialogButton.getButtonText());
        }

        // Every channel caption of this language, as the analysers' pills show it.
        const auto language = LocaleManager::getAvailableLanguages().indexOf (code);
        for (int c = 0; c < AnalyserChannelCaptions::channelCount; ++c)
        {
            const auto caption = juce::String::fromUTF8 (AnalyserChannelCaptions::table (c)[language]);
            channel.setStateTexts (caption, caption);
            const auto line = channel.fitText();
            EXPECT_FALSE (line.truncated) << code << " " << channel.getButtonText();
            EXPECT_GE (line.horizontalScale, minimumCaptionScale) << code << " " << channel.getButtonText();
        }
    }

    dialogButton.setLookAndFeel (nullptr);
}

TEST (FittedText, TheSpanishChannelCaptionIsNarrowedNotCut)
{
    // "ESTÉREO" is wider than the 44-px pill at 12 px: it is drawn whole, narrowed.
    const juce::String spanish (juce::CharPointer_UTF8 ("EST\xc3\x89REO"));
    HorizontalButton channel (spanish);
    channel.setFontHeight (12.0f);
    channel.setSize (44, 22);
    const auto line = channel.fitText();
    EXPECT_LT (line.horizontalScale, 1.0f);
    EXPECT_EQ (line.text, spanish);
}
