#include "DialogPillButtonLookAndFeel.h"

#include "InterfaceFonts.h"
#include "KitColours.h"

#include "ui/theme/ColourRemap.h"
#include "ui/theme/PaletteConstants.h"

namespace
{
constexpr float readableOnDarkBelow = 0.55f;
constexpr int minimumTextWidth = 40;
constexpr int maximumCaptionLines = 2;
} // namespace

juce::Colour contrastingTextColour (juce::Colour background, float alpha)
{
    const auto text = perceivedBrightness (background) < readableOnDarkBelow ? Palette::Fixed::autoTextLight : Palette::Fixed::autoTextDark;
    return juce::Colour (text).withAlpha (alpha);
}

void applyDialogPillButtonColours (juce::LookAndFeel& lookAndFeel)
{
    const auto text = Readable::textColour (contrastingTextColour (Palette::get (Palette::dialogPillFill), 1.0f), KitColours::dialogPill());
    lookAndFeel.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    lookAndFeel.setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
    lookAndFeel.setColour (juce::TextButton::textColourOffId, text);
    lookAndFeel.setColour (juce::TextButton::textColourOnId, text);
}

namespace
{
/** Holds the shared look so it goes when the framework shuts down, before the framework's own
    objects it uses, and not at the end of the process (a plug-in's library may outlive that). */
struct SharedDialogPillLook final : public juce::DeletedAtShutdown
{
    ~SharedDialogPillLook() override { clearSingletonInstance(); }

    DialogPillButtonLookAndFeel look;

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL_INLINE (SharedDialogPillLook)
};
} // namespace

DialogPillButtonLookAndFeel& getDialogPillButtonLookAndFeel()
{
    return SharedDialogPillLook::getInstance()->look;
}

DialogPillButtonLookAndFeel::DialogPillButtonLookAndFeel()
{
    applyDialogPillButtonColours (*this);
}

void DialogPillButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    const juce::Rectangle<float> pill (rimOutline.inset, rimOutline.inset, juce::jmax (w - 2.0f * rimOutline.inset, 0.0f), juce::jmax (h - 2.0f * rimOutline.inset, 0.0f));
    const auto radius = h / 2.0f;

    g.setColour (Palette::get (Palette::dialogPillFill));
    g.fillRoundedRectangle (pill, radius);

    g.setGradientFill (juce::ColourGradient (Palette::get (Palette::dialogPillEdgeStart), 0.5f, 0.5f, Palette::get (Palette::dialogPillEdgeEnd), w - 0.5f, h - 0.5f, false));
    g.drawRoundedRectangle (pill, radius, rimOutline.width);
}

juce::Font DialogPillButtonLookAndFeel::captionFont (juce::TextButton& button)
{
    return InterfaceFonts::withJapaneseFace (getTextButtonFont (button, button.getHeight()));
}

juce::Rectangle<float> DialogPillButtonLookAndFeel::captionArea (juce::TextButton& button)
{
    if (button.getWidth() <= minimumTextWidth)
        return {};

    // Only the round ends, at the height of the letters, are kept free: a fixed inset of half the
    // height would leave a short translated caption no room at all.
    const auto y = juce::jmin (4, juce::roundToInt (0.3 * button.getHeight()));
    const auto pill = button.getLocalBounds().toFloat();
    return pillTextRoom (pill, captionFont (button).getHeight(), rimOutline).withTrimmedTop ((float) y).withTrimmedBottom ((float) y);
}

FittedLine DialogPillButtonLookAndFeel::fitCaption (juce::TextButton& button)
{
    return fitOneLine (captionFont (button), button.getButtonText(), captionArea (button).getWidth());
}

void DialogPillButtonLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto area = captionArea (button);
    if (area.isEmpty())
        return;

    g.setFont (captionFont (button));
    auto colour = button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
    if (!button.isEnabled())
        colour = colour.withMultipliedAlpha (0.5f);
    g.setColour (colour);

    // One line, narrowed if need be; a caption of several words that does not fit that way wraps
    // onto a second line instead of being cut, within what the rim leaves at the height of both.
    const auto text = button.getButtonText();
    if (fitCaption (button).truncated && text.trim().containsChar (' '))
    {
        const auto twoLines = pillTextRoom (button.getLocalBounds().toFloat(), captionFont (button).getHeight(), rimOutline, maximumCaptionLines);
        g.drawFittedText (text, twoLines.getIntersection (area).toNearestInt(), juce::Justification::centred, maximumCaptionLines, minimumCaptionScale);
    }
    else
        drawFittedLine (g, text, area, juce::Justification::centred);
}
