/*
 * Draws one SVG arrow, recoloured and rotated, as the whole face of a toggle button that fills the
 * component. The toggle paints through the nested look-and-feel, which asks its owner for a forced
 * direction and otherwise follows the toggle state. The SVG is parsed at the first paint and kept;
 * each paint alters a copy.
 */
#include "ArrowButtonComponent.h"
#include "KitColours.h"

#include "WidgetIcons.h"
#include "ui/theme/PaletteColours.h"

namespace
{
constexpr juce::uint8 hoverAlpha = 0xE6;
constexpr juce::uint8 idleAlpha = 0x80;
constexpr float margin = 0.05f; // of the area's width, on every side
} // namespace

ArrowButtonComponent::ArrowButtonLookAndFeel::ArrowButtonLookAndFeel (ArrowButtonComponent& ownerIn)
    : owner (ownerIn)
{
}

void ArrowButtonComponent::ArrowButtonLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    const auto s = juce::jmin (w, h);
    const auto up = owner.directionForced ? !owner.pointsDown : button.getToggleState();
    // The arrow gets the largest centred square: a 30 by 20 button gives a 20 px square starting
    // at x = 5, y = 0.
    paintArrow (g, { 0.5f * w - 0.5f * s, 0.5f * h - 0.5f * s, s, s }, up, highlighted);
}

juce::Colour ArrowButtonComponent::ArrowButtonLookAndFeel::arrowColour (bool highlighted)
{
    return Readable::graphicColour (Palette::get (Palette::textPrimary).withAlpha (highlighted ? hoverAlpha : idleAlpha), KitColours::surface());
}

void ArrowButtonComponent::ArrowButtonLookAndFeel::paintArrow (juce::Graphics& g, juce::Rectangle<float> area, bool up, bool highlighted)
{
    // If parsing fails the pointer stays null, nothing is drawn and the next paint tries again.
    if (cachedArrow == nullptr)
        if (auto xml = juce::XmlDocument::parse (WidgetIcons::arrow()))
            cachedArrow = juce::Drawable::createFromSVG (*xml);
    if (cachedArrow == nullptr)
        return;

    // Recolouring and transforming change the drawable itself, so they must act on a copy;
    // otherwise the black that replaceColour looks for would be gone at the next paint.
    auto copy = cachedArrow->createCopy();
    // A 20 px area has a 1 px inset, leaving 18 px for the arrow.
    const auto inset = margin * area.getWidth();
    const juce::Rectangle<float> inner (area.getX() + inset, area.getY() + inset, juce::jmax (0.0f, area.getWidth() - 2.0f * inset), juce::jmax (0.0f, area.getHeight() - 2.0f * inset));
    const auto centre = inner.getCentre();

    copy->replaceColour (juce::Colour (0xFF000000), arrowColour (highlighted));

    // The drawing points right: turned a quarter back it points up, a quarter on it points down.
    const auto angle = up ? juce::MathConstants<float>::pi * 1.5f : juce::MathConstants<float>::halfPi;

    if (inner.getWidth() > 0.0f && inner.getHeight() > 0.0f)
        copy->setTransformToFit (inner, juce::RectanglePlacement::xMid | juce::RectanglePlacement::yMid | juce::RectanglePlacement::fillDestination);

    // Applied after the rotation, so these are screen directions: up moves 1 px left and 1 px
    // down, down moves 3 px left and 2 px down.
    const auto nudge = up ? juce::Point<float> (-1.0f, 1.0f) : juce::Point<float> (-3.0f, 2.0f);
    // The fit must come first, since the rotation turns the already placed arrow about the centre
    // of its area.
    copy->setTransform (copy->getTransform().followedBy (juce::AffineTransform::rotation (angle, centre.x, centre.y)).translated (nudge));
    copy->draw (g, 1.0f);
}

ArrowButtonComponent::ArrowButtonComponent()
    : arrowLookAndFeel (std::make_unique<ArrowButtonLookAndFeel> (*this))
{
    arrowToggle.setClickingTogglesState (true);
    arrowToggle.setLookAndFeel (arrowLookAndFeel.get());
    arrowToggle.setBufferedToImage (true);
    arrowToggle.setToggleState (false, juce::dontSendNotification);
    arrowToggle.addListener (this);
    addAndMakeVisible (arrowToggle);
}

ArrowButtonComponent::~ArrowButtonComponent()
{
    arrowToggle.removeListener (this);
    // The look-and-feel is declared after the toggle and so destroyed before it; the toggle must
    // let go of it first.
    arrowToggle.setLookAndFeel (nullptr);
}

void ArrowButtonComponent::setArrowPointsDown (bool down)
{
    directionForced = true;
    pointsDown = down;
    // The toggle is buffered to an image, so it needs its own repaint; repainting only the parent
    // would show the old arrow.
    arrowToggle.repaint();
    repaint();
}

bool ArrowButtonComponent::pointsUp() const noexcept
{
    return directionForced ? !pointsDown : arrowToggle.getToggleState();
}

void ArrowButtonComponent::resized()
{
    arrowToggle.setBounds (getLocalBounds());
}

void ArrowButtonComponent::buttonClicked (juce::Button* button)
{
    if (button == &arrowToggle)
        repaint();
}
