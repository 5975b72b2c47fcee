/*
 * Shows a painted title beside a read-only text view that holds either a control's description or
 * a hint in the current language. showHelpText() and showDefaultHelpText() swap that text, and
 * currentDescription records which of the two is showing. The title is looked up at each paint,
 * while the text view stores its text, font and colours, so language and theme changes must be
 * pushed into it through localeChanged() and refreshTheme(). Geometry comes from two static
 * functions that work from the panel's size alone.
 */
#include "ui/drawers/HelpPanel.h"

#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/FittedText.h"
#include "ui/widgets/InterfaceFonts.h"

namespace
{
// The position in the table is the language index, so this table and the hints below must keep the
// same language order.
LanguageTextTable helpStripTitles = { "HELP", "ПОМОЩЬ", "ヘルプ", "AJUDA", "HILFE", "AYUDA", "AIDE" };

LanguageTextTable helpStripHints = {
    "Hover over any parameter to see detailed information.",
    "Наведите курсор на любой параметр, чтобы увидеть подробную информацию.",
    "パラメータにマウスを重ねると詳細情報が表示されます。",
    "Passe o mouse sobre qualquer parâmetro para ver informações detalhadas.",
    "Bewegen Sie die Maus über einen Parameter, um detaillierte Informationen zu sehen.",
    "Pase el ratón sobre cualquier parámetro para ver información detallada.",
    "Survolez n'importe quel paramètre pour voir des informations détaillées.",
};

constexpr int helpTitleWidth = 80;
constexpr int helpTitleGap = 15;
constexpr int helpTopMargin = 3;
constexpr int helpRightMargin = 10;
constexpr int helpBottomMargin = 3;
constexpr juce::uint8 helpStripTranslucentAlpha = 0x4C;
constexpr juce::uint8 helpStripTooltipAlpha = 0xCF;
constexpr juce::uint8 helpStripHighlightAlpha = 0x2E;

juce::Colour helpStripColour (Palette::Id id) { return Palette::get (id); }
} // namespace

//==============================================================================
juce::String HelpPanel::titleFor (int index) { return pickLocalisedText (helpStripTitles, index); }
juce::String HelpPanel::hintFor (int index) { return pickLocalisedText (helpStripHints, index); }

juce::Rectangle<int> HelpPanel::titleArea (int width, int height) noexcept
{
    // Negative sizes count as 0, and a panel narrower than the title column gives it all its
    // width: at width 50 the title area is 50 wide.
    return { 0, 0, juce::jmin (juce::jmax (0, width), helpTitleWidth), juce::jmax (0, height) };
}

juce::Rectangle<int> HelpPanel::textViewArea (int width, int height) noexcept
{
    const auto w = juce::jmax (0, width);
    const auto h = juce::jmax (0, height);
    const auto title = juce::jmin (w, helpTitleWidth);
    // Title, gap and right margin each take only what is left, in that order, so no size turns
    // negative. A 300 by 40 panel gives the view x 95, y 3, width 195 and height 34. At width 90
    // the title takes 80 and the gap 10, leaving the view 0 wide.
    const auto gap = juce::jmin (w - title, helpTitleGap);
    const auto top = juce::jmin (h, helpTopMargin);
    const auto room = w - title - gap;
    return { title + gap, top, room - juce::jmin (room, helpRightMargin), (h - top) - juce::jmin (h - top, helpBottomMargin) };
}

//==============================================================================
HelpPanel::HelpPanel (juce::AudioProcessorValueTreeState& parametersToUse, OVELLimiterAudioProcessor&)
    : RoundedPanelBase (cornerRadius)
    , parameters (parametersToUse)
{
    setBorderThickness (outlineWidth);
    LocaleManager::getInstance().addListener (this);

    // The look-and-feel is filled before it is attached, so the panel does not pick it up with its
    // stock colours.
    applyLookAndFeelColours();
    setLookAndFeel (&panelLookAndFeel);

    addAndMakeVisible (textView);
    textView.setFont (InterfaceFonts::font (textFontHeight));
    applyHelpColours();
    textView.setJustification (juce::Justification::topLeft);
    textView.setMultiLine (true, true);
    textView.setReadOnly (true);
    textView.setCaretVisible (false);
    textView.setScrollbarsShown (false);

    // The false suppresses the change notification. currentDescription stays empty, which marks
    // the text as the hint.
    textView.setText (hintFor (languageIndex()), false);
    applyTextColourToAll();
}

HelpPanel::~HelpPanel()
{
    LocaleManager::getInstance().removeListener (this);
    // panelLookAndFeel is a member and is destroyed before the Component base, so the panel has to
    // let go of it here.
    setLookAndFeel (nullptr);
}

int HelpPanel::languageIndex() const { return getCurrentLanguageIndex (parameters); }

void HelpPanel::showHelpText (const juce::String& text)
{
    currentDescription = text;
    // Setting the text replaces what was there, so the colour is applied afterwards to the text
    // now in the view.
    textView.setText (text, false);
    applyTextColourToAll();
    textView.setColour (juce::TextEditor::textColourId, helpStripColour (Palette::textPrimary));
    repaint();
}

void HelpPanel::showDefaultHelpText()
{
    // Clearing this is what tells a reader of currentDescription that no control is being
    // described.
    currentDescription.clear();
    textView.setText (hintFor (languageIndex()), false);
    applyTextColourToAll();
    repaint();
}

void HelpPanel::applyTextColourToAll()
{
    // A text editor stores a colour with each stretch of its text, so changing textColourId alone
    // would leave the text already shown in the old colour. The true makes the colour current for
    // later text as well.
    textView.applyColourToAllText (helpStripColour (Palette::textPrimary), true);
}

//==============================================================================
void HelpPanel::resized()
{
    textView.setBounds (textViewArea (getWidth(), getHeight()));
}

void HelpPanel::paintOverlay (juce::Graphics& g)
{
    // Picked at every paint, so the title follows the language parameter however it changed.
    g.setColour (helpStripColour (Palette::textPrimary));
    g.setFont (InterfaceFonts::font (titleFontHeight, juce::Font::bold));
    // Drawn rather than held in a child component, so a repaint is enough to renew it.
    drawFittedLine (g, titleFor (languageIndex()), titleArea (getWidth(), getHeight()).toFloat(), juce::Justification::centred);
}

void HelpPanel::applyHelpColours()
{
    applyLookAndFeelColours();

    const auto text = helpStripColour (Palette::textPrimary);
    const auto clear = juce::Colours::transparentBlack;
    textView.setColour (juce::TextEditor::textColourId, text);
    // With background and outlines transparent, focused or not, the rounded panel shows through
    // and the view has no frame of its own.
    textView.setColour (juce::TextEditor::backgroundColourId, clear);
    textView.setColour (juce::TextEditor::outlineColourId, clear);
    textView.setColour (juce::TextEditor::focusedOutlineColourId, clear);
    textView.setColour (juce::TextEditor::highlightColourId, text.withAlpha (helpStripHighlightAlpha));
    textView.setColour (juce::TextEditor::highlightedTextColourId, text);
    textView.setColour (juce::CaretComponent::caretColourId, text);

    applyTextColourToAll();
    textView.setColour (juce::TextEditor::textColourId, text);
}

void HelpPanel::applyLookAndFeelColours()
{
    auto& lf = panelLookAndFeel;
    const auto text = helpStripColour (Palette::textPrimary);
    const auto accent = helpStripColour (Palette::accentColour);
    const auto black = helpStripColour (Palette::baseBlack);

    // These are copies of palette colours, not links to it, so a theme change reaches them only
    // when this function runs again.
    lf.setColour (juce::PopupMenu::backgroundColourId, black.withAlpha (helpStripTranslucentAlpha));
    lf.setColour (juce::PopupMenu::textColourId, text);
    // Taken from a constant of the look-and-feel, so unlike its neighbours it does not follow the
    // palette.
    lf.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (DozEzoLookAndFeel::menuHighlight));
    lf.setColour (juce::PopupMenu::highlightedTextColourId, text);
    lf.setColour (juce::PopupMenu::headerTextColourId, accent);
    lf.setColour (juce::ComboBox::backgroundColourId, black.withAlpha (helpStripTranslucentAlpha));
    lf.setColour (juce::ComboBox::textColourId, text);
    lf.setColour (juce::ComboBox::outlineColourId, helpStripColour (Palette::midGrey));
    lf.setColour (juce::ComboBox::buttonColourId, accent);
    lf.setColour (juce::ComboBox::arrowColourId, text);
    lf.setColour (juce::ComboBox::focusedOutlineColourId, accent);
    lf.setColour (juce::ScrollBar::thumbColourId, text.withAlpha (helpStripTranslucentAlpha));
    lf.setColour (juce::ScrollBar::trackColourId, juce::Colours::transparentBlack);
    lf.setColour (juce::TooltipWindow::textColourId, text);
    lf.setColour (juce::TooltipWindow::backgroundColourId, black.withAlpha (helpStripTooltipAlpha));
    lf.setColour (juce::TooltipWindow::outlineColourId, accent);
}

void HelpPanel::refreshTheme()
{
    // Recolours the text already in the view too; the title needs only the repaint, as it reads
    // the palette when drawn.
    applyHelpColours();
    textView.repaint();
    repaint();
}

void HelpPanel::localeChanged()
{
    // A language that needs another face (Japanese) draws with it from now on.
    textView.setFont (InterfaceFonts::font (textFontHeight));
    // setFont() affects text entered later, so text already present needs this second call.
    textView.applyFontToAllText (InterfaceFonts::font (textFontHeight), true);
    // A description still showing is in the previous language and only its finished text is kept,
    // so it is dropped for the hint instead of being translated.
    showDefaultHelpText();
    repaint();
}
