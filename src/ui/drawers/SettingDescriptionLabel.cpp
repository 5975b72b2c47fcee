/*
 * Sets up a wrapping text label and measures, with a temporary text layout, the height its text
 * needs at a given width.
 */
#include "ui/drawers/SettingDescriptionLabel.h"

#include "ui/widgets/InterfaceFonts.h"

SettingDescriptionLabel::SettingDescriptionLabel()
    : juce::Label ({}, {})
{
    setFont (InterfaceFonts::font (fontHeight));
    setJustificationType (juce::Justification::topLeft);
    setMinimumHorizontalScale (1.0f);
    setInterceptsMouseClicks (false, false);
}

int SettingDescriptionLabel::getPreferredHeight (int width) const
{
    const auto text = getText();
    if (text.isEmpty())
        return 0;

    const auto borders = getBorderSize();
    const auto available = width - borders.getLeftAndRight();
    if (available <= 0)
        return 0;

    juce::AttributedString attributed;
    attributed.append (text, getFont());
    attributed.setWordWrap (juce::AttributedString::byWord);
    attributed.setJustification (juce::Justification::topLeft);

    juce::TextLayout layout;
    // The huge height leaves the line count to depend on the width alone.
    layout.createLayout (attributed, (float) available, 10000000.0f);

    const auto lines = juce::jlimit (1, maximumLines, layout.getNumLines());
    // With 1 px borders above and below and a 12 px font, two lines give 2 + 24 + 1 = 27.
    return borders.getTopAndBottom() + juce::roundToInt ((float) lines * getFont().getHeight()) + 1;
}
