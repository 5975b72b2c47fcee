#include "DrawnTextCheck.h"

#include "support/TextInkRecorder.h"
#include "ui/editor/NavigationCardButton.h"
#include "ui/widgets/FittedText.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/ReadableColours.h"
#include "ui/widgets/ScrollingNameLabel.h"

#include <typeinfo>

namespace
{
// Antialiasing lets a letter's outline reach half a pixel beyond the box it was fitted to.
constexpr float inkTolerance = 1.0f;

// The navigation cards draw their description in this size and their title larger.
constexpr float cardDescriptionHeight = 12.5f;

// A navigation card laid out as a small tile narrows its title down to this scale.
constexpr float cardTileTitleScale = 0.6f;

struct Placed
{
    juce::Component* component;
    juce::Rectangle<int> bounds; // in the root's coordinates
    int depth;
};

void collectVisible (juce::Component& root, juce::Component& c, int depth, std::vector<Placed>& out)
{
    if (!c.isVisible() || c.getAlpha() <= 0.0f)
        return;
    out.push_back ({ &c, root.getLocalArea (&c, c.getLocalBounds()), depth });
    for (auto* child : c.getChildren())
        collectVisible (root, *child, depth + 1, out);
}

void stopImageCaches (juce::Component& c)
{
    c.setBufferedToImage (false);
    for (auto* child : c.getChildren())
        stopImageCaches (*child);
}

/** The component that drew a run: while a component paints, the clip is its own bounds (within
    its parents'), so it is the smallest visible component that holds the clip, the shallowest one
    when several have the same size (a transparent layer laid over its owner). */
juce::Component* ownerOf (const DrawnTextRun& run, const std::vector<Placed>& placed, juce::Component& subject)
{
    const auto clip = run.clip.reduced (1);
    const Placed* best = nullptr;
    for (const auto& p : placed)
    {
        if (!p.bounds.contains (clip))
            continue;
        const auto area = (juce::int64) p.bounds.getWidth() * p.bounds.getHeight();
        if (best == nullptr)
        {
            best = &p;
            continue;
        }
        const auto bestArea = (juce::int64) best->bounds.getWidth() * best->bounds.getHeight();
        if (area < bestArea || (area == bestArea && p.depth < best->depth))
            best = &p;
    }
    return best != nullptr ? best->component : &subject;
}

juce::String describe (juce::Component& c)
{
    juce::String name (typeid (c).name());
    if (auto* label = dynamic_cast<juce::Label*> (&c))
        return name + " \"" + label->getText() + "\"";
    if (auto* button = dynamic_cast<juce::Button*> (&c))
        return name + " \"" + button->getButtonText() + "\"";
    if (auto* parent = c.getParentComponent())
        return name + " in " + juce::String (typeid (*parent).name()) + (c.getName().isNotEmpty() ? " \"" + c.getName() + "\"" : juce::String());
    return name;
}

/** Texts the interface cuts on purpose: cells of the preset tables, and the one-line description
    of a navigation card, which unfolds when the pointer rests on the card. */
bool mayEndInEllipsis (juce::Component& owner, const DrawnTextRun& run)
{
    if (dynamic_cast<juce::TableListBox*> (&owner) != nullptr || owner.findParentComponentOfClass<juce::TableListBox>() != nullptr)
        return true;
    const auto inCard = dynamic_cast<NavigationCardButton*> (&owner) != nullptr || owner.findParentComponentOfClass<NavigationCardButton>() != nullptr;
    return inCard && run.fontHeight < cardDescriptionHeight;
}

/** The narrowest a text may be drawn: the kit's floor, or the small tile title's own. */
float narrowestScale (juce::Component& owner)
{
    auto* card = dynamic_cast<NavigationCardButton*> (&owner);
    if (card == nullptr)
        card = owner.findParentComponentOfClass<NavigationCardButton>();
    return card != nullptr && card->getMode() == NavigationCardButton::Mode::Tile ? cardTileTitleScale : minimumCaptionScale;
}

/** A text that lies partly outside a scrolling view is scrolled away, not cut; a name that scrolls
    as a marquee runs through its box on purpose. */
bool isScrolledAway (juce::Component& owner, juce::Component& root, const DrawnTextRun& run)
{
    if (auto* name = dynamic_cast<ScrollingNameLabel*> (&owner); name != nullptr && name->getMarquee().active)
        return true;

    for (auto* viewport = owner.findParentComponentOfClass<juce::Viewport>(); viewport != nullptr;
         viewport = viewport->findParentComponentOfClass<juce::Viewport>())
    {
        const auto shown = root.getLocalArea (viewport, viewport->getLocalBounds()).toFloat();
        if (!shown.expanded (inkTolerance).contains (run.ink))
            return true;
    }
    return false;
}

juce::String ratioText (float ratio) { return juce::String (ratio, 2) + ":1"; }
} // namespace

namespace DrawnTextCheck
{
juce::Image paintGround (juce::Component& root, juce::Component* skipped)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, root.getWidth()), juce::jmax (1, root.getHeight()), true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::black);
    const auto alpha = skipped != nullptr ? skipped->getAlpha() : 1.0f;
    if (skipped != nullptr)
        skipped->setAlpha (0.0f);
    root.paintEntireComponent (g, true);
    if (skipped != nullptr)
        skipped->setAlpha (alpha);
    return image;
}

std::vector<Finding> paintAndCheck (juce::Component& root, juce::Component& subject, juce::Image& canvas)
{
    stopImageCaches (subject);

    TextInkRecorder recorder (canvas);
    {
        juce::Graphics g (recorder);
        if (&subject == &root)
            g.fillAll (juce::Colours::black);
        g.setOrigin (root.getLocalPoint (&subject, juce::Point<int>()));
        subject.paintEntireComponent (g, true);
    }

    std::vector<Placed> placed;
    collectVisible (root, subject, 0, placed);

    std::vector<Finding> findings;
    for (const auto& run : recorder.runs())
    {
        // Letters wholly outside the clip were never seen.
        if (run.ink.isEmpty() || !run.ink.intersects (run.clip.toFloat()))
            continue;

        auto& owner = *ownerOf (run, placed, subject);
        const auto add = [&] (const juce::String& problem)
        { findings.push_back ({ describe (owner), problem }); };

        if (run.endsWithEllipsis && !mayEndInEllipsis (owner, run))
            add ("cut with an ellipsis");
        if (run.overhang() > inkTolerance && !isScrolledAway (owner, root, run))
            add ("letters cut by its box (" + juce::String (run.overhang(), 1) + " px outside)");
        if (run.horizontalScale < narrowestScale (owner) - 0.01f)
            add ("narrowed to " + juce::String (run.horizontalScale, 2) + " of its width");

        if (auto* pill = dynamic_cast<HorizontalButton*> (&owner))
        {
            const auto room = pillTextRoom (root.getLocalArea (pill, pill->getLocalBounds()).toFloat(), pill->getFontHeight());
            if (run.ink.getX() < room.getX() - inkTolerance || run.ink.getRight() > room.getRight() + inkTolerance)
                add ("runs into the ends of its pill");
        }

        if (run.coveredPixels > 0 && owner.isEnabled() && run.contrast < Readable::textRatio)
            add ("contrast " + ratioText (run.contrast) + " with what it covers (ink " + run.inkColour.toDisplayString (true) + ")");
    }
    return findings;
}
} // namespace DrawnTextCheck
