/*
 * Stacks three embedded images into one cached picture and redraws that until the size or the
 * artwork changes. A recolour goes round in a loop: a theme change sets remapPending, paint starts
 * a job, the job works on its own copies of the inputs, and installRemappedImages either takes the
 * result and marks the composite dirty or starts again. remapInFlight keeps the jobs to one at a
 * time, and jobGeneration tells a running one to stop. Until a result is installed, the brightened
 * artwork is shown.
 */
#include "CrossfeedImageBackground.h"

#include "BackgroundJobPool.h"
#include "BinaryData.h"
#include "DominantColours.h"
#include "PaletteColours.h"
#include "ThemeManager.h"

namespace
{
juce::Image crossfeedLayer (const char* data, int size)
{
    // Absent data becomes an invalid image, which later code tests with isValid() and leaves out.
    return data != nullptr && size > 0 ? juce::ImageCache::getFromMemory (data, size) : juce::Image();
}

/** The glow keeps its soft edge visible over the backdrop: a little more alpha after the recolour. */
juce::Image crossfeedGlowAlpha (const juce::Image& glow, const ImageJobStop& shouldStop)
{
    // An RGB image has no alpha channel to raise.
    if (!glow.isValid() || glow.getFormat() == juce::Image::RGB)
        return glow;
    return adjustImageBrightnessAlpha (glow, 1.0f, 1.2f, shouldStop);
}
} // namespace

// Travels to the worker and back: going out it holds the source images, coming back the recoloured
// ones. The worker only copies the background pointer; it is looked at in installRemappedImages,
// on the message thread.
struct CrossfeedImageBackground::Recolour
{
    juce::Component::SafePointer<CrossfeedImageBackground> background;
    juce::Image backdrop, glow;
    // Tells a glow that was missing from the start, which may be installed, from one whose
    // recolour was given up, which may not.
    bool hadGlowSource = false;
    juce::Colour secondaryTarget, primaryTarget;
};

CrossfeedImageBackground::CrossfeedImageBackground()
    : BackgroundStyleBase (true)
{
    baseBackdrop = crossfeedLayer (BinaryData::crossfeed_background_isolated_png, BinaryData::crossfeed_background_isolated_pngSize);
    baseGlow = crossfeedLayer (BinaryData::crossfeed_radial_gradient_blur_1_png, BinaryData::crossfeed_radial_gradient_blur_1_pngSize);
    speakers = crossfeedLayer (BinaryData::crossfeed_speakers_png, BinaryData::crossfeed_speakers_pngSize);

    // Made here in full, with no stop check, so the first paint has something to show. The job
    // uses the same gains, so brightness stays alike when its images replace these.
    brightBackdrop = adjustImageBrightnessAlpha (baseBackdrop, 1.28f, 1.0f);
    brightGlow = adjustImageBrightnessAlpha (baseGlow, 1.35f, 1.2f);
    boostedSpeakers = adjustImageBrightnessAlpha (speakers, 1.0f, 1.62f);

    Theme::ThemeManager::getInstance().addChangeListener (this);

    // Opened under a theme of the user's: its accents are already in force and no change message
    // will come for them, so the first paint recolours. The default theme keeps the artwork's own
    // colours, brightened.
    if (currentSecondaryAccent() != juce::Colour (ThemeSeeds::defaultAccentSecondary) || currentPrimaryAccent() != juce::Colour (ThemeSeeds::defaultAccentPrimary))
        remapEnabled = remapPending = true;
}

CrossfeedImageBackground::~CrossfeedImageBackground()
{
    // A running job gives up at its next row; its completion then finds no background.
    jobGeneration->fetch_add (1);
    // The manager keeps a plain pointer to its listeners, so this must happen before the object is
    // gone.
    Theme::ThemeManager::getInstance().removeChangeListener (this);
    baseBackdrop = baseGlow = speakers = {};
    brightBackdrop = brightGlow = boostedSpeakers = {};
    remappedBackdrop = remappedGlow = composite = {};
}

juce::Colour CrossfeedImageBackground::currentSecondaryAccent()
{
    return Theme::ThemeManager::getInstance().getDerivedPalette()[DerivedEntry::accentSecondary];
}

juce::Colour CrossfeedImageBackground::currentPrimaryAccent()
{
    return Theme::ThemeManager::getInstance().getDerivedPalette()[DerivedEntry::accentPrimary];
}

void CrossfeedImageBackground::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != &Theme::ThemeManager::getInstance())
        return;

    // Nothing sets this back to false: after the first theme change even a return to the default
    // accents goes through a recolour. Several changes before a paint still leave just one pending
    // request.
    remapEnabled = true;
    remapPending = true;

    // The latest theme wins: a job recolouring towards accents that are now out of date stops
    // early, and its completion starts the job for these.
    if (remapInFlight && (inFlightSecondary != currentSecondaryAccent() || inFlightPrimary != currentPrimaryAccent()))
        jobGeneration->fetch_add (1);

    if (isShowing())
        repaint();
    else if (onContentChanged)
        onContentChanged(); // a host showing a still frame paints this hidden style to take a new one
}

void CrossfeedImageBackground::resized()
{
    // Only marks the picture; the rebuild waits for paint, so several resizes between two paints
    // cost one build.
    compositeDirty = true;
    repaint();
}

void CrossfeedImageBackground::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds();
    applyRoundedClip (g);

    // The job finishes after this paint, which therefore still shows the previous images. Without
    // a valid backdrop no job starts and the request stays pending.
    if (remapEnabled && remapPending && !remapInFlight && baseBackdrop.isValid())
        refreshRemappedBackground();

    if (compositeDirty || !composite.isValid() || bounds != compositeBounds)
        rebuildComposite (bounds);

    // Drawn without scaling, since the composite is built at the component's own size.
    if (composite.isValid())
        g.drawImageAt (composite, 0, 0);
    else
        g.fillAll (Palette::get (Palette::background));
}

void CrossfeedImageBackground::rebuildComposite (juce::Rectangle<int> bounds)
{
    compositeBounds = bounds;
    // Counts calls, including those that end early on an empty size.
    ++compositeBuilds;
    if (bounds.getWidth() <= 0 || bounds.getHeight() <= 0)
    {
        composite = {};
        compositeDirty = false;
        return;
    }

    juce::Image image (juce::Image::RGB, bounds.getWidth(), bounds.getHeight(), true);
    {
        juce::Graphics g (image);
        g.fillAll (Palette::get (Palette::background));
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

        // Each layer falls back by itself from recoloured to brightened to original, so a missing
        // version of one does not hold back the others. The speakers have no recoloured version.
        const auto& backdrop = remappedBackdrop.isValid() ? remappedBackdrop : (brightBackdrop.isValid() ? brightBackdrop : baseBackdrop);
        const auto& glow = remappedGlow.isValid() ? remappedGlow : (brightGlow.isValid() ? brightGlow : baseGlow);
        const auto& front = boostedSpeakers.isValid() ? boostedSpeakers : speakers;
        const auto area = image.getBounds().toFloat();
        // The order is back to front, and stretchToFit fills the whole area whatever the
        // proportions of the artwork.
        for (const auto* layer : { &backdrop, &glow, &front })
            if (layer->isValid())
                g.drawImage (*layer, area, juce::RectanglePlacement::stretchToFit);
    }

    composite = image;
    compositeDirty = false;
}

// Call only while no job is in flight: paint tests the flag, and installRemappedImages clears it
// first.
void CrossfeedImageBackground::refreshRemappedBackground()
{
    const auto secondary = currentSecondaryAccent();
    const auto primary = currentPrimaryAccent();

    // Cleared before the job is queued, so a theme change that arrives while it runs can set it
    // again and is not lost.
    remapPending = false;
    remapInFlight = true;
    inFlightSecondary = secondary;
    inFlightPrimary = primary;
    ++jobsStarted;

    // A snapshot to compare against: any later increment of the counter makes this job out of
    // date.
    const auto generation = jobGeneration->load();
    Recolour job{ juce::Component::SafePointer<CrossfeedImageBackground> (this), baseBackdrop, baseGlow, baseGlow.isValid(), secondary, primary };

    // The lambda owns copies of all it needs and shares the counter through its shared_ptr, so it
    // can outlive the background. The worker touches no member of the object.
    const auto queued = BackgroundJobPool::run ([job = std::move (job), counter = jobGeneration, generation]() mutable
                                                {
                                                    const ImageJobStop shouldStop = [&counter, generation]
                                                    { return counter->load() != generation || BackgroundJobPool::shouldCurrentJobStop(); };

                                                    Recolour result{ job.background, {}, {}, job.hadGlowSource, job.secondaryTarget, job.primaryTarget };
                                                    result.backdrop = remapImageToAccents (job.backdrop, analyseDominantColours (job.backdrop), job.secondaryTarget, job.primaryTarget, 1.28f, 1.0f, shouldStop);
                                                    if (job.glow.isValid() && ! shouldStop())
                                                    {
                                                        // The alpha gain stays at 1.0 because
                                                        // crossfeedGlowAlpha applies the 1.2 afterwards;
                                                        // setting it in both places would give 1.44.
                                                        auto glow = remapImageToAccents (job.glow, analyseDominantColours (job.glow), job.secondaryTarget, job.primaryTarget, 1.35f, 1.0f, shouldStop);
                                                        if (glow.isValid())
                                                            result.glow = crossfeedGlowAlpha (glow, shouldStop);
                                                    }

                                                    // A job that gave up hands back nothing: its accents are out of date.
                                                    if (shouldStop())
                                                        result.backdrop = result.glow = {};

                                                    // Drops the source images and the pointer on the
                                                    // worker before the result is posted.
                                                    job = {};
                                                    juce::MessageManager::callAsync ([result = std::move (result)]
                                                                                     { installRemappedImages (result); }); });

    // With no job there is no completion to clear the flag. remapPending is already false here, so
    // the next attempt comes with the next theme change.
    if (!queued)
        remapInFlight = false; // the pool is going away with the process
}

void CrossfeedImageBackground::installRemappedImages (const Recolour& result)
{
    auto* self = result.background.getComponent();
    if (self == nullptr)
        return;

    // Must come before the refresh at the end, which sets the flag again for the new job.
    self->remapInFlight = false;

    // Matching accents are not enough by themselves. If the theme goes from A to B and back to A
    // during a job for A, the job was told to stop at B and returns empty images although its
    // accents match; the validity test then sends it on to a restart.
    const auto current = result.secondaryTarget == currentSecondaryAccent() && result.primaryTarget == currentPrimaryAccent();
    if (current && result.backdrop.isValid() && (!result.hadGlowSource || result.glow.isValid()))
    {
        // Both images are replaced together, so a composite never mixes the accents of two themes.
        self->remappedBackdrop = result.backdrop;
        self->remappedGlow = result.glow;
        self->installedSecondary = result.secondaryTarget;
        self->installedPrimary = result.primaryTarget;
        self->compositeDirty = true;
        self->repaint();
        if (self->onContentChanged)
            self->onContentChanged();
        return;
    }

    // Made for an older theme (or given up): dropped, and the current theme's job starts now.
    self->remapPending = true;
    if (self->remapEnabled && self->baseBackdrop.isValid())
        self->refreshRemappedBackground();
}
