// One-line captions fit their boxes: narrowed first, cut only after that, measured with the
// installed fonts, in all seven languages.

#include "WidgetTestSupport.h"

#include "ui/analysers/AnalyserChannelCaptions.h"
#include "ui/analysers/FFTComponent.h"
#include "ui/editor/DrawnTextCheck.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/DialogPillButtonLookAndFeel.h"
#include "ui/widgets/FittedText.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/HorizontalButtonWToggle.h"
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

TEST (FittedText, PillRoomEndsInsideTheOutline)
{
    // The room is centred; a finer outline leaves more of it, a taller font (letters reaching
    // further up the round ends) less; a pill too small for any text leaves none.
    const juce::Rectangle<float> pill (0.0f, 0.0f, 80.0f, 24.0f);
    const auto room = pillTextRoom (pill, 12.0f);
    EXPECT_FLOAT_EQ (room.getCentreX(), pill.getCentreX());
    EXPECT_EQ (room.getHeight(), pill.getHeight());
    EXPECT_GT (pillTextRoom (pill, 12.0f, { 0.5f, 1.0f }).getWidth(), room.getWidth());
    EXPECT_LT (pillTextRoom (pill, 16.0f).getWidth(), room.getWidth());
    EXPECT_GE (pillTextRoom ({ 0.0f, 0.0f, 10.0f, 40.0f }, 16.0f).getWidth(), 0.0f);

    // A pill as wide as pillWidthFor asks shows the text whole at that scale, and a pill two
    // pixels narrower does not.
    const auto font = InterfaceFonts::font (14.0f, juce::Font::bold);
    for (const auto outline : { kitPillOutline, PillOutline{ 0.5f, 1.0f } })
        for (const auto scale : { 1.0f, minimumCaptionScale })
        {
            const auto w = (float) pillWidthFor (font, "CORRECTION", 30.0f, scale, outline);
            const auto line = fitOneLine (font, "CORRECTION", pillTextRoom ({ 0.0f, 0.0f, w, 30.0f }, 14.0f, outline).getWidth());
            EXPECT_FALSE (line.truncated);
            EXPECT_GE (line.horizontalScale, scale - 0.01f);
            EXPECT_TRUE (fitOneLine (font, "CORRECTION", pillTextRoom ({ 0.0f, 0.0f, w - 2.0f, 30.0f }, 14.0f, outline).getWidth(), scale).truncated) << "and no wider than needed";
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

    // The spectrum analyser's channel pills at its smallest, its base and a large size.
    HorizontalButton channel ("STEREO");
    const FftLayoutMetrics channelSizes[] = { FFTComponent::computeLayoutMetrics (200, 150), FFTComponent::computeLayoutMetrics (340, 250), FFTComponent::computeLayoutMetrics (680, 500) };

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
        for (const auto& size : channelSizes)
            for (int c = 0; c < AnalyserChannelCaptions::channelCount; ++c)
            {
                const auto caption = juce::String::fromUTF8 (AnalyserChannelCaptions::table (c)[language]);
                channel.setStateTexts (caption, caption);
                channel.setFontHeight (size.buttonFontHeight);
                channel.setSize (c == FFTComponent::left || c == FFTComponent::right ? size.narrowButtonWidth : size.wideButtonWidth, size.rowHeight);
                const auto line = channel.fitText();
                EXPECT_FALSE (line.truncated) << code << " " << channel.getButtonText() << " in " << channel.getWidth() << " x " << channel.getHeight();
                EXPECT_GE (line.horizontalScale, minimumCaptionScale) << code << " " << channel.getButtonText();
            }
    }

    dialogButton.setLookAndFeel (nullptr);
}

TEST (FittedText, TheSpanishChannelCaptionIsNarrowedNotCut)
{
    // "ESTÉREO" is wider than the spectrum analyser's 44-px pill at 11 px: it is drawn whole,
    // narrowed.
    const juce::String spanish (juce::CharPointer_UTF8 ("EST\xc3\x89REO"));
    HorizontalButton channel (spanish);
    channel.setFontHeight (11.0f);
    channel.setSize (44, 22);
    const auto line = channel.fitText();
    EXPECT_LT (line.horizontalScale, 1.0f);
    EXPECT_EQ (line.text, spanish);
}

TEST (FittedText, EveryPillOfTheKitKeepsItsCaptionOffItsOutline)
{
    // Long captions squeezed into pills of the heights and fonts the panels use, in each of the
    // kit's pill looks: wherever the fit puts the letters, none reaches the outline as drawn.
    DialogPillButtonLookAndFeel dialogLook;
    const juce::String captions[] = { juce::String::fromUTF8 ("ИМПОРТ ФАЙЛА"), juce::String::fromUTF8 ("СПЕКТРОГРАММА"), "WAVEFORM", juce::String::fromUTF8 ("ÉÅÇ WMW") };

    struct Size
    {
        int height;
        float fontHeight;
    };
    const Size sizes[] = { { 18, 10.0f }, { 20, 12.0f }, { 22, 12.0f }, { 26, 12.0f }, { 30, 14.0f }, { 40, 16.0f } };

    const auto check = [] (juce::Component& pill, const juce::String& look)
    {
        juce::Image canvas (juce::Image::ARGB, pill.getWidth(), pill.getHeight(), true);
        for (const auto& finding : DrawnTextCheck::paintAndCheck (pill, pill, canvas))
            EXPECT_FALSE (finding.problem.contains ("outline") || finding.problem.contains ("cut by its box"))
                << look << " " << pill.getWidth() << " x " << pill.getHeight() << ": " << finding.owner << ": " << finding.problem;
    };

    for (const auto& caption : captions)
        for (const auto& size : sizes)
            for (int width = 40; width <= 140; width += 9)
            {
                HorizontalButton body (caption), tab (caption), pill (caption);
                tab.showTabIndicator();
                pill.setPillStyle (true);
                for (auto* button : { &body, &tab, &pill })
                {
                    button->setFontHeight (size.fontHeight);
                    button->setSize (width, size.height + (button == &tab ? 6 : 0));
                }
                check (body, "body");
                check (tab, "tab");
                check (pill, "pill style");

                HorizontalButtonWToggle plain (caption), toggled (caption), glass (caption);
                toggled.setToggleVisible (true);
                glass.setGlassStyle (true);
                for (auto* button : { &plain, &toggled, &glass })
                {
                    button->setFontHeight (size.fontHeight);
                    button->setSize (width + (button == &toggled ? 32 : 0), size.height);
                }
                check (plain, "with toggle, hidden");
                check (toggled, "with toggle");
                check (glass, "glass");

                juce::TextButton dialog (caption);
                dialog.setLookAndFeel (&dialogLook);
                dialog.setSize (width, size.height);
                check (dialog, "dialog");
                dialog.setLookAndFeel (nullptr);
            }
}
