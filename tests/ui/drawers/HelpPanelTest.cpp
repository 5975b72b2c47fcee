// The help strip: its seven-language texts, the description and hint states, its layout and the
// text view's set-up, in the editor's help row.

#include "ui/drawers/HelpPanel.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "support/ScopedDataRoot.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/theme/PaletteColours.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/FittedText.h"
#include "ui/widgets/InterfaceFonts.h"

#include <gtest/gtest.h>

namespace
{
// Expected texts of one language as UTF-8 bytes. An entry's place in the array is its language
// index, so a reordered table would compare the wrong languages.
struct HelpStripLanguage
{
    const char* title;
    const char* hint;
};

// Entry 0, English, also serves as the expected fallback for indices outside 0 to 6.
const HelpStripLanguage helpStripLanguages[] = {
    { "HELP", "Hover over any parameter to see detailed information." },
    { "ПОМОЩЬ", "Наведите курсор на любой параметр, чтобы увидеть подробную информацию." },
    { "ヘルプ", "パラメータにマウスを重ねると詳細情報が表示されます。" },
    { "AJUDA", "Passe o mouse sobre qualquer parâmetro para ver informações detalhadas." },
    { "HILFE", "Bewegen Sie die Maus über einen Parameter, um detaillierte Informationen zu sehen." },
    { "AYUDA", "Pase el ratón sobre cualquier parámetro para ver información detallada." },
    { "AIDE", "Survolez n'importe quel paramètre pour voir des informations détaillées." },
};

// The bytes must be marked as UTF-8: the plain const char* constructor of juce::String expects
// ASCII and would garble the Cyrillic, Japanese and accented texts.
juce::String helpUtf8 (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); }

} // namespace

class HelpPanelTest : public ::testing::Test
{
protected:
    // Runs while the members are still alive, so the processor's parameter state can still be
    // written. It undoes the index a test left behind, such as 4 or 6.
    void TearDown() override { setCurrentLanguageIndex (processor->apvts, 0); }

    // The order of these members matters. The data root exists before the processor is built, and
    // the panel, which is given references to the processor and its state, is destroyed before
    // both.
    ScopedDataRoot dataRoot;
    std::unique_ptr<OVELLimiterAudioProcessor> processor = std::make_unique<OVELLimiterAudioProcessor>();
    HelpPanel panel{ processor->apvts, *processor };
};

TEST (HelpPanelTexts, EveryLanguageHasItsTitleAndHintAndOthersGetEnglish)
{
    for (int index = 0; index < 7; ++index)
    {
        SCOPED_TRACE (index);
        EXPECT_EQ (HelpPanel::titleFor (index), helpUtf8 (helpStripLanguages[index].title));
        EXPECT_EQ (HelpPanel::hintFor (index), helpUtf8 (helpStripLanguages[index].hint));
    }
    // One past the last index, one below the first and one far outside: each has to fall back to
    // English.
    for (const auto index : { 7, -1, 100 })
    {
        EXPECT_EQ (HelpPanel::titleFor (index), "HELP");
        EXPECT_EQ (HelpPanel::hintFor (index), helpUtf8 (helpStripLanguages[0].hint));
    }
}

TEST (HelpPanelTexts, LayoutKeepsTheMarginsAndShrinksThemInATinyPanel)
{
    using HelpRect = juce::Rectangle<int>;
    struct Case
    {
        int width, height;
        HelpRect text;
    };
    // The text starts 95 px in, after 80 px of title and a 15 px gap, and keeps 10 px free on the
    // right and 3 px above and below: 766 - 95 - 10 = 661 and 60 - 6 = 54. In small panels x and y
    // are capped at the panel's own size and negative sizes become 0, so 100 px gives 100 - 105,
    // hence width 0, and a height of 2 gives y = 2.
    const Case cases[] = {
        { 766, 60, { 95, 3, 661, 54 } }, // the editor's help row
        { 100, 60, { 95, 3, 0, 54 } },   // gap and margin eat the room
        { 90, 60, { 90, 3, 0, 54 } },
        { 79, 60, { 79, 3, 0, 54 } }, // narrower than the title: no width
        { 200, 5, { 95, 3, 95, 0 } },
        { 200, 2, { 95, 2, 95, 0 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        EXPECT_EQ (HelpPanel::textViewArea (c.width, c.height), c.text);
        EXPECT_EQ (HelpPanel::titleArea (c.width, c.height), HelpRect (0, 0, juce::jmin (c.width, 80), c.height));
    }
}

TEST_F (HelpPanelTest, TextViewIsAQuietReadOnlyPane)
{
    auto& view = panel.getTextView();
    EXPECT_EQ (panel.getCornerRadius(), 15.0f);
    EXPECT_EQ (panel.getBorderThickness(), 1.4f);
    // Compares addresses: the panel has to use its own look-and-feel object, not one inherited
    // from a parent.
    EXPECT_EQ (&panel.getLookAndFeel(), &panel.getPanelLookAndFeel());
    EXPECT_TRUE (view.isReadOnly());
    EXPECT_TRUE (view.isMultiLine());
    EXPECT_FALSE (view.isCaretVisible());
    EXPECT_FALSE (view.areScrollbarsShown());
    EXPECT_EQ (view.getFont().getHeight(), 16.0f);
    EXPECT_EQ (view.getJustificationType(), juce::Justification (juce::Justification::topLeft));
    for (const auto id : { juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId, juce::TextEditor::focusedOutlineColourId })
        EXPECT_TRUE (view.findColour (id).isTransparent());
    EXPECT_EQ (view.findColour (juce::TextEditor::textColourId), Palette::get (Palette::textPrimary));
    EXPECT_EQ (panel.getPanelLookAndFeel().findColour (juce::TooltipWindow::outlineColourId), Palette::get (Palette::accentColour));
    EXPECT_EQ (panel.getPanelLookAndFeel().findColour (juce::PopupMenu::highlightedBackgroundColourId), juce::Colour (0xFFA6DBFF));
}

TEST_F (HelpPanelTest, DescriptionGivesWayToTheNewLanguagesHint)
{
    // An empty currentDescription marks the hint state, and a new panel starts in it.
    EXPECT_EQ (panel.getTextView().getText(), HelpPanel::hintFor (0));
    EXPECT_TRUE (panel.currentDescription.isEmpty());

    panel.showHelpText ("Output gain after the EQ.");
    EXPECT_EQ (panel.currentDescription, "Output gain after the EQ.");
    EXPECT_EQ (panel.getTextView().getText(), "Output gain after the EQ.");

    // The index is stored before localeChanged is called, so that the call finds language 4 and
    // picks its hint.
    setCurrentLanguageIndex (processor->apvts, 4);
    panel.localeChanged();
    EXPECT_TRUE (panel.currentDescription.isEmpty()) << "a language change returns to the hint";
    EXPECT_EQ (panel.getTextView().getText(), HelpPanel::hintFor (4));

    // Going back to the hint by hand keeps language 4 and does not fall back to English.
    panel.showHelpText ("x");
    panel.showDefaultHelpText();
    EXPECT_TRUE (panel.currentDescription.isEmpty());
    EXPECT_EQ (panel.getTextView().getText(), HelpPanel::hintFor (4));
}

TEST_F (HelpPanelTest, NarrowPanelLeavesTheTextViewNoWidth)
{
    panel.setSize (70, 60);
    EXPECT_EQ (panel.getTextView().getWidth(), 0);
    // Growing again after the zero width shows that the layout is worked out afresh from the
    // current size.
    panel.setSize (766, 60);
    EXPECT_EQ (panel.getTextView().getBounds(), juce::Rectangle<int> (95, 3, 661, 54));
}

TEST_F (HelpPanelTest, TitleAndHintFitTheHelpRowInEveryLanguage)
{
    panel.setSize (766, 60);
    for (int index = 0; index < 7; ++index)
    {
        SCOPED_TRACE (index);
        setCurrentLanguageIndex (processor->apvts, index);
        panel.localeChanged();
        const auto title = fitOneLine (InterfaceFonts::font (HelpPanel::titleFontHeight, juce::Font::bold), HelpPanel::titleFor (index), 80.0f);
        EXPECT_FALSE (title.truncated);
        // The text height is that of the wrapped hint, which has to fit the 54 px that a 60 px row
        // leaves.
        EXPECT_LE (panel.getTextView().getTextHeight(), panel.getTextView().getHeight()) << "the hint needs no scrolling";
    }
}

TEST_F (HelpPanelTest, ThemeChangeRecoloursTheText)
{
    panel.showHelpText ("Gain");
    ThemeSeeds light;
    light.backgroundBase = juce::Colour (0xFFF2F0F5);
    auto& themes = Theme::ThemeManager::getInstance();
    // The theme manager is shared by the whole process, so the seeds are saved here and put back
    // at the end. The checks in between are EXPECTs, which do not return early and so cannot skip
    // that.
    const auto previous = themes.getSeeds();
    themes.setSeeds (light);
    // Delivers the pending change at once instead of leaving it to the message loop.
    themes.dispatchPendingMessages();

    panel.refreshTheme();
    const auto ink = Palette::get (Palette::textPrimary);
    EXPECT_LT (ink.getBrightness(), 0.5f) << "dark text on the light theme";
    EXPECT_EQ (panel.getTextView().findColour (juce::TextEditor::textColourId), ink);
    // 0x2E is 46 of 255, about 18 percent of the text colour. The cast selects the 8-bit overload
    // of withAlpha rather than the one taking a float.
    EXPECT_EQ (panel.getTextView().findColour (juce::TextEditor::highlightColourId), ink.withAlpha ((juce::uint8) 0x2E));

    themes.setSeeds (previous);
    themes.dispatchPendingMessages();
}
