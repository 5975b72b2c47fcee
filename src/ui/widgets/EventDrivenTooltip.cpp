/*
 * Shows a tooltip after a delay, driven by mouse events from the attached component and its
 * children. Entering or moving over a component looks up its text and starts the timer, whose
 * callback sizes, places and shows the tip; leaving or pressing hides it. The handlers share the
 * text, its target and the last hovered component, and hideTip clears all three.
 */
#include "EventDrivenTooltip.h"
#include "InterfaceFonts.h"
#include "KitColours.h"

#include "ui/theme/PaletteConstants.h"

namespace
{
constexpr float fontHeight = 14.0f;
// This is maxWidth less padding (400 - 24), so text wrapped at the limit still fits the widest
// tip.
constexpr float maxTextWidth = 376.0f;
constexpr int padding = 24;
constexpr int minWidth = 100;
constexpr int maxWidth = 400;
constexpr int minHeight = 30;
constexpr int gapToTarget = 5;
constexpr int edgeMargin = 5;
constexpr float cornerRadius = 6.0f;
constexpr float shadowAlpha = 0.3f;
constexpr int textInset = 8;
} // namespace

EventDrivenTooltip::EventDrivenTooltip()
{
    setInterceptsMouseClicks (false, false);
    setVisible (false);
    setAlwaysOnTop (true);
}

EventDrivenTooltip::~EventDrivenTooltip()
{
    stopTimer();
    // Detaching also hides the tip; with no root left to detach from, it is hidden directly.
    if (auto* root = attachedTo.get())
        detachFromComponent (root);
    else if (showing)
        hideTip();
}

void EventDrivenTooltip::attachToComponent (juce::Component* root)
{
    if (root == nullptr)
        return;
    attachedTo = root;
    // The second argument brings in events from nested children too, so a single listener covers
    // the whole tree.
    root->addMouseListener (&mouseListener, true);
}

void EventDrivenTooltip::detachFromComponent (juce::Component* root)
{
    if (root != nullptr)
        root->removeMouseListener (&mouseListener);
    attachedTo = nullptr;
    hideTip();
}

void EventDrivenTooltip::hideTip()
{
    if (showing)
    {
        setVisible (false);
        if (isOnDesktop())
            removeFromDesktop();
        showing = false;
        stopTimer();
    }
    // This also cancels a delay that is still running before the tip shows: the timer may fire,
    // but timerCallback finds no text and does nothing.
    tipText.clear();
    target = nullptr;
    lastHovered = nullptr;
}

juce::String EventDrivenTooltip::findTooltipText (juce::Component* component)
{
    // The nearest component with a non-empty text wins; one whose text is empty passes the search
    // on to its parent.
    for (auto* c = component; c != nullptr; c = c->getParentComponent())
        if (auto* client = dynamic_cast<juce::TooltipClient*> (c))
            if (auto text = client->getTooltip(); text.isNotEmpty())
                return text;
    return {};
}

void EventDrivenTooltip::handleMouseEnter (const juce::MouseEvent& e)
{
    auto* c = e.eventComponent;
    if (c == nullptr || c == lastHovered.get())
        return;

    lastHovered = c;
    const auto text = findTooltipText (c);
    if (text.isEmpty())
    {
        hideTip();
        return;
    }

    tipText = text;
    target = c;
    startTimer (delayMs);
}

void EventDrivenTooltip::handleMouseMove (const juce::MouseEvent& e)
{
    auto* c = e.eventComponent;
    if (c == nullptr)
        return;

    const auto text = findTooltipText (c);
    if (text.isEmpty())
    {
        hideTip();
        return;
    }

    // Without this check every small movement would restart the delay, and the tip would not
    // appear until the mouse rested.
    if (text == tipText && c == target.get())
        return; // a running delay keeps counting

    tipText = text;
    target = c;
    lastHovered = c;

    // Per-part texts under one component change while the tip shows: show the new one at once.
    if (showing)
        showTip (tipText, c);
    else
        startTimer (delayMs);
}

void EventDrivenTooltip::handleMouseExit (const juce::MouseEvent&) { hideTip(); }
void EventDrivenTooltip::handleMouseDown (const juce::MouseEvent&) { hideTip(); }
void EventDrivenTooltip::mouseDown (const juce::MouseEvent&) { hideTip(); }

void EventDrivenTooltip::timerCallback()
{
    // JUCE timers repeat, so this one is stopped to fire once per hover.
    stopTimer();
    if (tipText.isNotEmpty() && target != nullptr)
        showTip (tipText, target.get());
}

juce::Rectangle<int> EventDrivenTooltip::tipSize (const juce::String& text)
{
    juce::AttributedString attributed;
    attributed.append (text, InterfaceFonts::font (fontHeight));
    attributed.setJustification (juce::Justification::centredLeft);
    attributed.setWordWrap (juce::AttributedString::byWord);

    juce::TextLayout layout;
    // The huge height stands for no limit, so every wrapped line is measured.
    layout.createLayout (attributed, maxTextWidth, 1.0e7f);

    // Text 50 px wide would give 74 and is raised to 100; text 200 px wide gives 224.
    const auto w = juce::jmax (minWidth, juce::jmin ((int) layout.getWidth() + padding, maxWidth));
    const auto h = juce::jmax ((int) layout.getHeight() + padding, minHeight);
    return { w, h };
}

juce::Point<int> EventDrivenTooltip::tipPosition (juce::Rectangle<int> size, juce::Rectangle<int> t, juce::Rectangle<int> root)
{
    const auto w = size.getWidth();
    const auto h = size.getHeight();
    // Centres the tip under the target: a 40 px target at x = 100 with a 100 px tip gives 100 - 30
    // = 70.
    auto x = t.getX() + (t.getWidth() - w) / 2;
    auto y = t.getBottom() + gapToTarget;

    // An empty root rectangle means no window is known, and the position is left unadjusted.
    if (root.getWidth() > 0 && root.getHeight() > 0)
    {
        if (x < root.getX())
            x = root.getX() + edgeMargin;
        else if (x + w > root.getRight())
            x = root.getRight() - w - edgeMargin;

        // Flips the tip above the target. With the root's bottom at 600, a target from 570 to 590
        // and a 40 px tip, y = 595 would end at 635, so it becomes 525. The top check has to
        // follow, as the flip can push the tip past the upper edge.
        if (y + h > root.getBottom())
            y = t.getY() - h - gapToTarget;
        if (y < root.getY())
            y = root.getY() + edgeMargin;
    }

    return { x, y };
}

void EventDrivenTooltip::showTip (const juce::String& text, juce::Component* component)
{
    if (text.isEmpty() || component == nullptr)
        return;

    tipText = text;
    target = component;

    // The size must be set before the position is worked out, because tipPosition takes it from
    // getLocalBounds().
    setSize (tipSize (text).getWidth(), tipSize (text).getHeight());

    juce::Rectangle<int> rootBounds;
    if (auto* root = attachedTo.get())
        rootBounds = root->getTopLevelComponent()->getScreenBounds();

    const auto position = tipPosition (getLocalBounds(), component->getScreenBounds(), rootBounds);

    // The position is in screen coordinates, which the component's own position uses once it is on
    // the desktop, so this comes before the move.
    if (usesDesktopWindow && !isOnDesktop())
        addToDesktop (juce::ComponentPeer::windowIsTemporary | juce::ComponentPeer::windowIgnoresMouseClicks);
    setTopLeftPosition (position);
    setVisible (true);
    showing = true;
    repaint();
}

juce::Colour EventDrivenTooltip::pickTooltipTextColour()
{
    // The theme's text colour when it reads on the dark body over whatever lies beneath the
    // window; otherwise the readable one for that body (white, as the body is dark).
    return KitColours::text (Palette::textPrimary, KitColours::tooltipBody());
}

void EventDrivenTooltip::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.setColour (Palette::get (Palette::baseBlack).withAlpha (shadowAlpha));
    g.fillRoundedRectangle (2.0f, 2.0f, w, h, cornerRadius);
    g.setColour (juce::Colour (Palette::Fixed::tooltipFill));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, cornerRadius);
    g.setColour (Palette::get (Palette::accentColour));
    // The half-pixel inset keeps the 1 px outline wholly inside the component, where it is not
    // clipped.
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), cornerRadius, 1.0f);

    g.setColour (pickTooltipTextColour());
    g.setFont (InterfaceFonts::font (fontHeight));
    // The line limit follows from the height: 75 px leaves 59, and 59 / 14 allows 4 lines. A
    // minimum scale of 1 keeps the text from being squeezed.
    g.drawFittedText (tipText, textInset, textInset, juce::jmax (getWidth() - 2 * textInset, 0), juce::jmax (getHeight() - 2 * textInset, 0), juce::Justification::centredLeft, (getHeight() - 2 * textInset) / (int) fontHeight, 1.0f);
}
