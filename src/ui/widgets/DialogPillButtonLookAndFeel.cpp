#include "DialogPillButtonLookAndFeel.h"

#include "ui/theme/ColourRemap.h"
#include "ui/theme/PaletteConstants.h"

namespace
{
    constexpr float readableOnDarkBelow = 0.55f;
    constexpr float rimThickness = 1.5f;
    constexpr int minimumTextWidth = 40;
    constexpr int textSideInset = 20;
} // namespace

juce::Colour contrastingTextColour (juce::Colour background, float alpha)
{
    const auto text = perceivedBrightness (background) < readableOnDarkBelow ? Palette::Fixed::autoTextLight : Palette::Fixed::autoTextDark;
    return juce::Colour (text).withAlpha (alpha);
}

void applyDialogPillButtonColours (juce::LookAndFeel& lookAndFeel)
{
    const auto text = contrastingTextColour (Palette::get (Palette::dialogPillFill), 1.0f);
    lookAndFeel.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    lookAndFeel.setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
    lookAndFeel.setColour (juce::TextButton::textColourOffId, text);
    lookAndFeel.setColour (juce::TextButton::textColourOnId, text);
}

DialogPillButtonLookAndFeel::DialogPillButtonLookAndFeel()
{
    applyDialogPillButtonColours (*this);
}

void DialogPillButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    const juce::Rectangle<float> pill (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f));
    const auto radius = h / 2.0f;

    g.setColour (Palette::get (Palette::dialogPillFill));
    g.fillRoundedRectangle (pill, radius);

    juce::Path outline;
    outline.addRoundedRectangle (pill, radius);
    g.setGradientFill (juce::ColourGradient (Palette::get (Palette::dialogPillEdgeStart), 0.5f, 0.5f, Palette::get (Palette::dialogPillEdgeEnd), w - 0.5f, h - 0.5f, false));
    g.strokePath (outline, juce::PathStrokeType (rimThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void DialogPillButtonLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    if (button.getWidth() <= minimumTextWidth)
        return;

    g.setFont (getTextButtonFont (button, button.getHeight()));
    auto colour = button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
    if (! button.isEnabled())
        colour = colour.withMultipliedAlpha (0.5f);
    g.setColour (colour);

    const auto y = juce::jmin (4, juce::roundToInt (0.3 * button.getHeight()));
    g.drawFittedText (button.getButtonText(), textSideInset, y, button.getWidth() - 2 * textSideInset, button.getHeight() - 2 * y, juce::Justification::centred, 2);
}
