#include "DrawnTextCheck.h"

#include "support/TextInkRecorder.h"
#include "ui/editor/NavigationCardButton.h"
#include "ui/widgets/FittedText.h"
#include "ui/widgets/ReadableColours.h"
#include "ui/widgets/ScrollingNameLabel.h"

#include <limits>
#include <typeinfo>

namespace
{
// Antialiasing lets a letter's outline reach half a pixel beyond the box it was fitted to.
constexpr float inkTolerance = 1.0f;

// The least air a letter keeps from the inner edge of its pill's outline: with less, the
// antialiased edges of the two run together.
constexpr float outlineAir = 0.5f;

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

/** A pill: an outline whose ends are half circles. */
bool isPill (const DrawnOutline& outline)
{
    const auto shorter = juce::jmin (outline.bounds.getWidth(), outline.bounds.getHeight());
    return shorter > 0.0f && outline.cornerSize >= 0.5f * shorter - 0.05f;
}

/** The pill a run was drawn on: the smallest pill outlined before the run that holds the middle
    of its ink. */
const DrawnOutline* pillUnder (const DrawnTextRun& run, const std::vector<DrawnOutline>& outlines)
{
    const DrawnOutline* best = nullptr;
    for (const auto& outline : outlines)
    {
        if (outline.runsBefore > run.order || !isPill (outline) || !outline.bounds.contains (run.ink.getCentre()))
            continue;
        const auto area = outline.bounds.getWidth() * outline.bounds.getHeight();
        if (best == nullptr || area < best->bounds.getWidth() * best->bounds.getHeight())
            best = &outline;
    }
    return best;
}

/** How far a point lies inside the inner edge of an outline's stroke: a rounded rectangle half a
    stroke inside the outline's rectangle, its corners half a stroke tighter. Negative beyond it. */
float depthInside (const DrawnOutline& outline, juce::Point<float> p)
{
    const auto inner = outline.bounds.reduced (outline.thickness / 2.0f);
    const auto radius = juce::jmax (0.0f, outline.cornerSize - outline.thickness / 2.0f);
    const auto centres = inner.reduced (juce::jmin (radius, inner.getWidth() / 2.0f), juce::jmin (radius, inner.getHeight() / 2.0f));
    const auto nearest = centres.getConstrainedPoint (p);
    if (nearest == p)
        return juce::jmin (p.x - inner.getX(), inner.getRight() - p.x, p.y - inner.getY(), inner.getBottom() - p.y);
    return radius - p.getDistanceFrom (nearest);
}

/** How close a run's letters come to the inner edge of its pill's outline: the least depth of a
    corner of any letter's ink, so a round end is met at the height each letter reaches. */
float depthOfInk (const DrawnTextRun& run, const DrawnOutline& pill)
{
    auto depth = std::numeric_limits<float>::max();
    for (const auto& glyph : run.glyphInk)
        for (const auto corner : { glyph.getTopLeft(), glyph.getTopRight(), glyph.getBottomLeft(), glyph.getBottomRight() })
            depth = juce::jmin (depth, depthInside (pill, corner));
    return depth;
}

juce::String ratioText (float ratio) { return juce::String (ratio, 2) + ":1"; }

/** Whether a letter of one run lies on a letter of the other: their inks meet by more than the
    antialiased edge either letter may spill. */
bool lettersMeet (const DrawnTextRun& a, const DrawnTextRun& b)
{
    if (!a.ink.intersects (b.ink))
        return false;
    for (const auto& glyph : a.glyphInk)
        for (const auto& other : b.glyphInk)
            if (glyph.reduced (inkTolerance / 2.0f).intersects (other.reduced (inkTolerance / 2.0f)))
                return true;
    return false;
}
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

std::vector<Finding> paintAndCheck (juce::Component& root, juce::Component& subject, juce::Image& canvas, bool textsKeepApart)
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

        if (const auto* pill = pillUnder (run, recorder.outlines()))
        {
            const auto depth = depthOfInk (run, *pill);
            if (depth < outlineAir)
                add ("runs onto the outline of its pill (" + juce::String (depth, 1) + " px inside its inner edge)");
        }

        if (run.coveredPixels > 0 && owner.isEnabled() && run.contrast < Readable::textRatio)
            add ("contrast " + ratioText (run.contrast) + " with what it covers (ink " + run.inkColour.toDisplayString (true) + ")");
    }

    if (textsKeepApart)
    {
        const auto& runs = recorder.runs();
        const auto seen = [] (const DrawnTextRun& run)
        { return !run.ink.isEmpty() && run.ink.intersects (run.clip.toFloat()); };
        for (size_t i = 0; i < runs.size(); ++i)
            for (size_t j = i + 1; j < runs.size(); ++j)
                if (seen (runs[i]) && seen (runs[j]) && lettersMeet (runs[i], runs[j]))
                    findings.push_back ({ describe (*ownerOf (runs[i], placed, subject)),
                                          "runs into a text of " + describe (*ownerOf (runs[j], placed, subject)) + " at " + runs[j].ink.getIntersection (runs[i].ink).toString() });
    }
    return findings;
}
} // namespace DrawnTextCheck
