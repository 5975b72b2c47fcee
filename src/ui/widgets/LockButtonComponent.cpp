/*
 * Draws the toggle's padlock through its own look-and-feel and ties the toggle to a parameter. A
 * click flips the toggle, and the attachment, when there is one, carries the new state to the
 * parameter and parameter changes back. Painting then picks the colour from the toggle state and
 * the hover flag.
 */
#include "LockButtonComponent.h"
#include "KitColours.h"

#include "WidgetIcons.h"
#include "ui/theme/PaletteColours.h"

namespace
{
// About 70% opacity when on and 40% when off, raised to 95% and 80% under the mouse.
constexpr juce::uint8 onAlpha = 0xB2;
constexpr juce::uint8 onHoverAlpha = 0xF2;
constexpr juce::uint8 offAlpha = 0x66;
constexpr juce::uint8 offHoverAlpha = 0xCC;
constexpr float iconMargin = 0.05f; // of the square's width, on every side
} // namespace

LockButtonComponent::LockButtonLookAndFeel::LockButtonLookAndFeel (LockButtonComponent& ownerIn)
    : owner (ownerIn)
{
}

juce::Colour LockButtonComponent::LockButtonLookAndFeel::padlockColour (bool on, bool highlighted)
{
    // Kept where it stands out from the surface, else a readable colour at the same alpha.
    const auto preferred = on ? Palette::get (Palette::lockIconActive).withAlpha (highlighted ? onHoverAlpha : onAlpha)
                              : Palette::get (Palette::textPrimary).withAlpha (highlighted ? offHoverAlpha : offAlpha);
    return Readable::graphicColour (preferred, KitColours::surface());
}

void LockButtonComponent::LockButtonLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    // The icon's square is centred: a 30 by 20 button gives a side of 20 at x 5, y 0.
    const auto s = juce::jmin (w, h);
    drawPadlock (g, { w / 2.0f - s / 2.0f, h / 2.0f - s / 2.0f, s, s }, button.getToggleState(), highlighted);
}

void LockButtonComponent::LockButtonLookAndFeel::drawPadlock (juce::Graphics& g, juce::Rectangle<float> area, bool on, bool highlighted)
{
    // Parsed at the first paint and kept; if parsing fails, nothing is drawn and the next paint
    // tries again.
    if (lockIcon == nullptr)
        if (auto xml = juce::XmlDocument::parse (WidgetIcons::lock()))
            lockIcon = juce::Drawable::createFromSVG (*xml);

    if (lockIcon == nullptr)
        return;

    // The recolouring looks for black, so it works on a copy; recolouring the kept icon would
    // leave no black to replace at the next paint.
    auto copy = lockIcon->createCopy();
    copy->replaceColour (juce::Colours::black, padlockColour (on, highlighted));

    const auto margin = iconMargin * area.getWidth();
    const juce::Rectangle<float> target (area.getX() + margin, area.getY() + margin, juce::jmax (area.getWidth() - 2.0f * margin, 0.0f), juce::jmax (area.getHeight() - 2.0f * margin, 0.0f));
    copy->drawWithin (g, target, juce::RectanglePlacement::xMid | juce::RectanglePlacement::yMid | juce::RectanglePlacement::fillDestination, 1.0f);
}

LockButtonComponent::LockButtonComponent()
    : lookAndFeel (std::make_unique<LockButtonLookAndFeel> (*this))
{
    lockToggle.setClickingTogglesState (true);
    lockToggle.setBufferedToImage (true);
    lockToggle.setLookAndFeel (lookAndFeel.get());
    lockToggle.setToggleState (false, juce::dontSendNotification);
    lockToggle.addListener (this);
    setTooltip ("Lock parameter during preset loading");
    addAndMakeVisible (lockToggle);
}

LockButtonComponent::~LockButtonComponent()
{
    // The order matters: the attachment refers to the toggle, and the toggle must let go of the
    // look-and-feel before that is destroyed.
    attachment.reset();
    lockToggle.removeListener (this);
    lockToggle.setLookAndFeel (nullptr);
    lookAndFeel.reset();
}

void LockButtonComponent::attachMeterLockToggle (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId)
{
    // The old binding goes even when the new id is unknown; the toggle is then unbound but can
    // still be clicked.
    attachment.reset();
    if (state.getParameter (parameterId) != nullptr)
        attachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, parameterId, lockToggle);
}

void LockButtonComponent::resized()
{
    lockToggle.setBounds (getLocalBounds());
}

void LockButtonComponent::buttonClicked (juce::Button* button)
{
    if (button == &lockToggle)
        repaint();
}
