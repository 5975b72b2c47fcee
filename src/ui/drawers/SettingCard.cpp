/*
 * Makes the whole card a fold switch except where its control lies. A click flips the expanded
 * flag, lays out the children and then calls onExpandedChanged, since the card never sets its own
 * height and relies on its owner for the room. Text colours depend on what lies behind the card,
 * so they are worked out again when the parent changes as well as when the owner reports a new
 * theme.
 */
#include "ui/drawers/SettingCard.h"

#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"
#include "ui/widgets/RightSlidePanelHost.h"

SettingCard::SettingCard()
{
    titleLabel.setFont (InterfaceFonts::font (titleFontHeight, juce::Font::bold));
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    titleLabel.setMinimumHorizontalScale (0.7f);
    titleLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (titleLabel);

    // Added hidden: the description appears when the card is unfolded and has a text.
    addChildComponent (descriptionLabel);

    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setOpaque (false);
    applyColours();
}

SettingCard::~SettingCard()
{
    onExpandedChanged = nullptr;
}

void SettingCard::setControl (juce::Component* newControl)
{
    if (newControl == control)
        return;

    // The old control is used here, so it must still exist when it is replaced. If it has moved to
    // another parent meanwhile, it is left there.
    if (control != nullptr && control->getParentComponent() == this)
        removeChildComponent (control);

    control = newControl;
    if (control != nullptr)
        addAndMakeVisible (control);

    // The title's room depends on whether there is a control beside it.
    resized();
}

void SettingCard::setControlWidth (int width)
{
    controlWidth = width;
    resized();
}

void SettingCard::setControlOnLeft (bool onLeft)
{
    controlOnLeft = onLeft;
    resized();
}

juce::Colour SettingCard::inkColour (float alpha) const
{
    // The card's own shade lies over the drawer; the ink must read on both of its shades. Its
    // dimmed text stays dimmed, only as much darker or lighter as reading on the glass takes.
    const auto ground = RightSlidePanelHost::groundOf (*this);
    const auto ink = Palette::get (Palette::textPrimary);
    const auto fill = Readable::Fill::over (ground, ink.withAlpha (restingFillAlpha)) + Readable::Fill::over (ground, ink.withAlpha (hoverFillAlpha));
    return Readable::nearestReadableShade (ink.withAlpha (alpha), fill, KitColours::glassTextRatio);
}

void SettingCard::applyColours()
{
    titleLabel.setColour (juce::Label::textColourId, inkColour (titleAlpha));
    descriptionLabel.setColour (juce::Label::textColourId, inkColour (descriptionAlpha));
    repaint();
}

void SettingCard::parentHierarchyChanged()
{
    // The ground is the drawer's once the card is in one.
    applyColours();
}

float SettingCard::currentFillAlpha() const
{
    // isMouseOver (true) counts children too, so a pointer over the control is also over the card;
    // the second test tells the two apart.
    const auto overCard = isMouseOver (true);
    const auto overControl = control != nullptr && control->isMouseOver (true);
    return overCard && !overControl ? hoverFillAlpha : restingFillAlpha;
}

void SettingCard::mouseDown (const juce::MouseEvent& event)
{
    // The press is converted to the card's coordinates, which are those of the control's bounds.
    const auto position = event.getEventRelativeTo (this).getPosition();
    if (control != nullptr && control->getBounds().contains (position))
        return;

    expanded = !expanded;
    descriptionLabel.setVisible (expanded && descriptionLabel.getText().isNotEmpty());
    // The height has not changed yet, so the layout is run by hand. The callback comes last, when
    // the owner can already read the new state.
    resized();
    repaint();

    if (onExpandedChanged)
        onExpandedChanged();
}

void SettingCard::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();

    // Each cut is limited to the width left, so no part gets a negative size. At width 300 with a
    // 150 px control on the right, the strip runs from 30 to 290, the control from 140 to 290 and
    // the title from 30 to 132.
    auto strip = juce::Rectangle<int> (0, 0, width, headerHeight).withTrimmedLeft (juce::jmin (width, sideMargin));
    strip = strip.withTrimmedRight (juce::jmin (strip.getWidth(), sideMargin));
    strip.removeFromLeft (juce::jmin (strip.getWidth(), chevronWidth));

    if (control != nullptr)
    {
        const auto wanted = juce::jlimit (0, strip.getWidth(), controlWidth);
        auto column = controlOnLeft ? strip.removeFromLeft (wanted) : strip.removeFromRight (wanted);
        control->setBounds (column.getX(), (headerHeight - controlHeight) / 2, column.getWidth(), controlHeight);

        const auto gap = juce::jmin (strip.getWidth(), controlTitleGap);
        if (controlOnLeft)
            strip.removeFromLeft (gap);
        else
            strip.removeFromRight (gap);
    }

    titleLabel.setBounds (strip);

    if (expanded)
    {
        const auto descriptionWidth = juce::jmax (0, width - 2 * sideMargin);
        // Just after a click the card is still 40 high, which gives 0 here until the owner makes
        // it taller.
        const auto descriptionHeight = juce::jmax (0, height - headerHeight - bottomMargin);
        descriptionLabel.setBounds (sideMargin, headerHeight, descriptionWidth, descriptionHeight);
    }
    else
    {
        descriptionLabel.setBounds ({});
    }
}

void SettingCard::paint (juce::Graphics& g)
{
    // The half-pixel inset keeps the 1 px outline on whole pixels inside the bounds.
    const auto w = juce::jmax (0.0f, (float) getWidth() - 1.0f);
    const auto h = juce::jmax (0.0f, (float) getHeight() - 1.0f);
    const juce::Rectangle<float> shape (0.5f, 0.5f, w, h);
    const auto ink = Palette::get (Palette::textPrimary);

    g.setColour (ink.withAlpha (currentFillAlpha()));
    g.fillRoundedRectangle (shape, 10.0f);

    g.setColour (ink.withAlpha (expanded ? expandedOutlineAlpha : collapsedOutlineAlpha));
    g.drawRoundedRectangle (shape, 10.0f, 1.0f);

    juce::Path chevron;
    if (expanded)
    {
        // Both chevrons are centred on (16, 20), the middle of the 40 px header: this one points
        // down, the other to the right.
        chevron.startNewSubPath (12.5f, 18.25f);
        chevron.lineTo (16.0f, 21.75f);
        chevron.lineTo (19.5f, 18.25f);
    }
    else
    {
        chevron.startNewSubPath (14.25f, 16.5f);
        chevron.lineTo (17.75f, 20.0f);
        chevron.lineTo (14.25f, 23.5f);
    }

    g.setColour (inkColour (178.0f / 255.0f));
    g.strokePath (chevron, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
