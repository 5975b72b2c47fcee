#include "OpaqueBackdrop.h"

#include "ui/theme/DynamicBackgroundContainer.h"
#include "ui/theme/ThemeManager.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
/** The backdrops alive, so a change behind all of them reaches each (message thread). */
std::vector<OpaqueBackdrop*>& liveBackdrops()
{
    static std::vector<OpaqueBackdrop*> backdrops;
    return backdrops;
}

/** Counts the changes behind views that no size, position or theme reveals. */
std::uint64_t backdropRevision = 1;

/** Set while an image is drawn: the components painted into it must not leave the view's own
    area out of what they draw, as they would for the screen. */
bool drawingBackdrop = false;

struct KeyHash
{
    std::uint64_t value = 1469598103934665603ull; // FNV-1a

    template <typename T>
    void add (const T& item) noexcept
    {
        unsigned char bytes[sizeof (T)];
        std::memcpy (bytes, &item, sizeof (T));
        for (const auto b : bytes)
            value = (value ^ b) * 1099511628211ull;
    }
};

/** Whether the component shows something that moves by itself: a background style running live. */
bool movesByItself (const juce::Component& c)
{
    if (!c.isVisible())
        return false;
    if (auto* background = dynamic_cast<const DynamicBackgroundContainer*> (&c))
        if (!background->isShowingStillFrame())
            return true;
    for (auto* child : c.getChildren())
        if (movesByItself (*child))
            return true;
    return false;
}

void excludeOpaqueWithin (juce::Graphics& g, const juce::Component& c, juce::Point<int> origin, juce::Rectangle<int> clip)
{
    // A translucent component lets what is under its opaque children show through them.
    if (!c.isVisible() || c.isTransformed() || c.getAlpha() < 1.0f)
        return;

    const auto bounds = juce::Rectangle<int> (origin.x, origin.y, c.getWidth(), c.getHeight()).getIntersection (clip);
    if (bounds.isEmpty())
        return;

    if (c.isOpaque())
    {
        g.excludeClipRegion (bounds);
        return;
    }
    for (auto* child : c.getChildren())
        excludeOpaqueWithin (g, *child, origin + child->getPosition(), bounds);
}
} // namespace

OpaqueBackdrop::OpaqueBackdrop (juce::Component& viewToBack)
    : juce::ComponentMovementWatcher (&viewToBack)
    , view (viewToBack)
{
    liveBackdrops().push_back (this);
}

OpaqueBackdrop::~OpaqueBackdrop()
{
    auto& all = liveBackdrops();
    all.erase (std::remove (all.begin(), all.end(), this), all.end());
}

void OpaqueBackdrop::invalidateAll()
{
    ++backdropRevision;
    for (auto* backdrop : liveBackdrops())
        backdrop->refresh();
}

void OpaqueBackdrop::refreshWithin (juce::Component& root)
{
    for (auto* backdrop : liveBackdrops())
        if (&backdrop->view == &root || root.isParentOf (&backdrop->view))
            backdrop->refresh();
}

void OpaqueBackdrop::componentMovedOrResized (bool, bool)
{
    // A view shown before its layout sized it, or moved off something that moves by itself,
    // can be opaque now (and a view shrunk to nothing no longer can).
    refresh();
}

void OpaqueBackdrop::componentPeerChanged()
{
    refresh();
}

void OpaqueBackdrop::componentVisibilityChanged()
{
    refresh();
}

bool OpaqueBackdrop::canBeOpaque() const
{
    if (!view.isShowing() || view.getWidth() < 1 || view.getHeight() < 1)
        return false;

    // Parents drawn into the image at full strength must be drawn so on screen too.
    for (auto* c = &view; c != nullptr; c = c->getParentComponent())
        if (c->isTransformed() || c->getAlpha() < 1.0f)
            return false;

    // Nothing under the view may move by itself: the image would hold it still.
    auto* top = view.getTopLevelComponent();
    const auto area = top->getLocalArea (&view, view.getLocalBounds());
    for (auto* child = &view; child != top; child = child->getParentComponent())
    {
        auto* parent = child->getParentComponent();
        const auto index = parent->getIndexOfChildComponent (child);
        for (int i = 0; i < index; ++i)
        {
            auto* sibling = parent->getChildComponent (i);
            if (top->getLocalArea (parent, sibling->getBounds()).intersects (area) && movesByItself (*sibling))
                return false;
        }
    }
    return true;
}

void OpaqueBackdrop::refresh()
{
    shown = canBeOpaque();
    if (view.isOpaque() != shown)
        view.setOpaque (shown);
}

std::uint64_t OpaqueBackdrop::lookKey (std::uint64_t stillKey, float scale) const
{
    KeyHash hash;
    hash.add (backdropRevision);
    hash.add (stillKey);
    hash.add (scale);

    const auto& seeds = Theme::ThemeManager::getInstance().getSeeds();
    for (const auto colour : { seeds.backgroundBase, seeds.panelTint, seeds.accentPrimary, seeds.accentSecondary })
        hash.add (colour.getARGB());
    for (const auto amount : { seeds.pastelAmount, seeds.sunlightBasePastel, seeds.sunlightStackedPastel })
        hash.add (amount);
    hash.add (seeds.sunlightPanelBacking);

    // Where the view and each parent lie: a parent's gradients span the parent.
    for (auto* c = &view; c != nullptr; c = c->getParentComponent())
    {
        hash.add (c->getX());
        hash.add (c->getY());
        hash.add (c->getWidth());
        hash.add (c->getHeight());
    }
    return hash.value;
}

void OpaqueBackdrop::render (float scale, const std::function<void (juce::Graphics&)>& drawStill)
{
    ++renders;
    const auto w = juce::jmax (1, juce::roundToInt ((float) view.getWidth() * scale));
    const auto h = juce::jmax (1, juce::roundToInt ((float) view.getHeight() * scale));
    if (!image.isValid() || image.getWidth() != w || image.getHeight() != h)
        image = juce::Image (juce::Image::RGB, w, h, true);
    else
        image.clear (image.getBounds());

    std::vector<juce::Component*> chain; // the view's parents, outermost first
    for (auto* c = view.getParentComponent(); c != nullptr; c = c->getParentComponent())
        chain.insert (chain.begin(), c);

    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    const juce::ScopedValueSetter<bool> drawing (drawingBackdrop, true);
    {
        const juce::Graphics::ScopedSaveState outer (g);
        // The view's place in the outermost parent, summed along the chain: converting through
        // the screen would take in where the window's peer lies, which need not agree with it.
        if (!chain.empty())
        {
            juce::Point<int> offset;
            for (auto* c = &view; c != chain.front(); c = c->getParentComponent())
                offset += c->getPosition();
            g.setOrigin (-offset);
        }

        // Each parent's own paint, then its children that lie under the next one on the way to
        // the view, within the parent as the screen clips it; one saved state per level.
        std::vector<std::unique_ptr<juce::Graphics::ScopedSaveState>> levels;
        for (size_t level = 0; level < chain.size(); ++level)
        {
            auto& parent = *chain[level];
            auto* next = level + 1 < chain.size() ? chain[level + 1] : &view;
            levels.push_back (std::make_unique<juce::Graphics::ScopedSaveState> (g));
            if (level > 0)
                g.setOrigin (parent.getPosition());
            if (!g.reduceClipRegion (parent.getLocalBounds()))
                break;

            {
                // A paint may leave the context clipped (a window's frame does): the screen gives
                // every paint a state of its own, and so does this.
                const juce::Graphics::ScopedSaveState paintState (g);
                parent.paint (g);
            }
            const auto index = parent.getIndexOfChildComponent (next);
            for (int i = 0; i < index; ++i)
            {
                auto* child = parent.getChildComponent (i);
                if (!child->isVisible())
                    continue;
                const juce::Graphics::ScopedSaveState childState (g);
                if (g.reduceClipRegion (child->getBounds()))
                {
                    g.setOrigin (child->getPosition());
                    child->paintEntireComponent (g, false);
                }
            }
        }
        while (!levels.empty())
            levels.pop_back(); // innermost state first
    }
    drawStill (g);
}

void OpaqueBackdrop::paint (juce::Graphics& g, std::uint64_t stillKey, const std::function<void (juce::Graphics&)>& drawStill)
{
    if (!view.isOpaque())
    {
        drawStill (g);
        return;
    }

    // A parent made translucent since the last decision: the parents' paint was left out under
    // the view this time, so the image is still drawn, and the view goes see-through from the
    // next paint.
    for (auto* c = view.getParentComponent(); c != nullptr; c = c->getParentComponent())
    {
        if (c->isTransformed() || c->getAlpha() < 1.0f)
        {
            juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<juce::Component> (&view)]
                                             {
                                                 if (safe != nullptr)
                                                     OpaqueBackdrop::refreshWithin (*safe); });
            break;
        }
    }

    const auto physical = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto scale = physical > 0.0f ? physical : 1.0f;
    const auto key = lookKey (stillKey, scale);
    if (!image.isValid() || key != imageKey)
    {
        render (scale, drawStill);
        imageKey = key;
    }
    g.drawImage (image, view.getLocalBounds().toFloat());
}

void OpaqueBackdrop::excludeOpaqueInFront (juce::Graphics& g, const juce::Component& behind)
{
    if (drawingBackdrop)
        return;

    auto* parent = behind.getParentComponent();
    if (parent == nullptr)
        return;

    const auto parentArea = parent->getLocalBounds() - behind.getPosition();
    for (int i = parent->getIndexOfChildComponent (&behind) + 1; i < parent->getNumChildComponents(); ++i)
    {
        auto* c = parent->getChildComponent (i);
        excludeOpaqueWithin (g, *c, c->getPosition() - behind.getPosition(), parentArea);
    }
}
