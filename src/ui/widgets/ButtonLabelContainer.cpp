/*
 * Lays out a pill button above its caption and keeps the two in step. The constructor and
 * refreshTheme both colour them through applyThemeColours, and resized places them and picks the
 * caption font. A parameter binding is optional and lives in buttonAttachment, which refers to the
 * button and must go before it.
 */
#include "ButtonLabelContainer.h"
#include "KitColours.h"

#include "PillPainting.h"
#include "ui/theme/PaletteColours.h"

namespace
{
constexpr int minimumWidth = 80;
constexpr int minimumHeight = 40;
constexpr int pairHeight = 46; // a 30 px button, a 6 px gap and a 10 px caption
constexpr int buttonHeight = 30;
constexpr int captionTop = 36;
constexpr int captionHeight = 10;
constexpr float startHeight = 14.0f;
constexpr float floorHeight = 8.0f;
constexpr float widthShare = 0.95f;
} // namespace

ButtonLabelContainer::ButtonLabelContainer (const juce::String& buttonText, const juce::String& captionText)
    : caption ("ButtonCaption", captionText)
    , button (buttonText)
{
    caption.setJustificationType (juce::Justification::centred);
    button.addListener (this);
    applyThemeColours();
    addAndMakeVisible (button);
    addAndMakeVisible (caption);
}

ButtonLabelContainer::~ButtonLabelContainer()
{
    buttonAttachment.reset();
    button.setLookAndFeel (nullptr);
    button.removeListener (this);
}

void ButtonLabelContainer::attachToParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId)
{
    // The old binding ends before the new one begins, so the button never follows two parameters;
    // an unknown id leaves it unbound.
    buttonAttachment.reset();
    if (state.getParameter (parameterId) != nullptr)
        buttonAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, parameterId, button);
}

void ButtonLabelContainer::applyThemeColours()
{
    button.refreshTheme();
    caption.setColour (juce::Label::textColourId, KitColours::text (Palette::baseLightGrey, KitColours::surface()));
}

void ButtonLabelContainer::refreshTheme()
{
    applyThemeColours();
    caption.repaint();
    repaint();
}

void ButtonLabelContainer::setTooltip (const juce::String& text)
{
    // The children cover the area the mouse hovers over, so they need the text as well as the
    // container.
    SettableTooltipClient::setTooltip (text);
    button.setTooltip (text);
    caption.setTooltip (text);
}

float ButtonLabelContainer::fitCaptionHeight (const juce::String& text, int width)
{
    const auto limit = widthShare * (float) width;
    auto height = startHeight;
    const auto measure = [&text] (float h)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (boldFont (h), text, 0.0f, 0.0f);
        return glyphs.getBoundingBox (0, -1, true).getWidth();
    };

    // The test looks one step ahead: at 9 the next size 8.5 is still above the floor and is taken,
    // at 8.5 the next would be 8 and the loop ends. A very long caption can therefore stay wider
    // than the limit.
    while (measure (height) > limit && height - 0.5f > floorHeight)
        height -= 0.5f;
    return height;
}

void ButtonLabelContainer::resized()
{
    const auto w = juce::jmax (getWidth(), minimumWidth);
    // A height of 66 gives top 10, with the button at 10 to 40 and the caption at 46 to 56. A
    // height of 20 counts as 40, and the negative result is raised to 0.
    const auto top = juce::jmax (0, (juce::jmax (getHeight(), minimumHeight) - pairHeight) / 2);
    button.setBounds (0, top, w, buttonHeight);
    caption.setBounds (0, top + captionTop, w, captionHeight);

    const auto font = boldFont (fitCaptionHeight (caption.getText(), w));
    // Most small resizes fit the same font size, and then the label is left alone.
    if (font != caption.getFont())
    {
        caption.setFont (font);
        caption.repaint();
    }
}
