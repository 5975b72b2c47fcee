#pragma once

// A pair of level bars (left, right) with ballistic smoothing, a held value written in each bar and
// an optional numeric readout under each. The owner supplies every number as a value source (dB)
// and lays out the bar and readout rectangles; its timer calls update, which advances the
// followers one step and repaints a bar only when what it draws changed. Message thread only.

#include "ui/widgets/ReadableColours.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <functional>

namespace Gui
{
class CompositeMeter : public juce::Component
{
public:
    using ValueSource = std::function<float()>;

    /** The three numbers of one bar: the peak layer (also the held value), the body layer and
        the readout. An empty source reads as the range minimum (layers) or -100 (readout). */
    struct BarSources
    {
        ValueSource peak;
        ValueSource body;
        ValueSource readout;
    };

    /** Ballistics of one layer: a fast attack, a slow release and a held maximum that decays
        slower still and is sampled for display every fifth step. */
    struct BarFollower
    {
        explicit BarFollower (float rangeMinimum) noexcept;

        /** One step towards v (dB); a non-finite v counts as the range minimum. */
        void advance (float v) noexcept;

        static constexpr int holdSampleInterval = 5;

        float minimum;
        float level;
        float hold;
        float sampledHold;
        std::int32_t count = 0;
        double attack;
        double release;
        double holdRelease;
    };

    enum Layer
    {
        peakLayer = 0,
        bodyLayer,
        holdLayer,
        numLayers
    };

    /** The ranges of level bars and of inverted (gain-reduction) bars. */
    static constexpr float levelMinimumDb = -100.0f;
    static constexpr float levelMaximumDb = 6.0f;
    static constexpr float reductionMinimumDb = 0.0f;
    static constexpr float reductionMaximumDb = 20.0f;

    static constexpr float textFontHeight = 18.0f;
    static constexpr float silentReadout = -100.0f;
    /** At or below this a level or readout counts as silence. */
    static constexpr float silenceThreshold = -99.0f;
    /** Held values above this on a level (not reduction) meter are shown in the alert colour. */
    static constexpr float overZeroThreshold = 0.01f;
    /** The fixed alert colour of held values above 0 dB. */
    static constexpr juce::uint32 overZeroTextColour = 0xE6D9204C;
    static constexpr juce::uint8 textAlpha = 0xE6;

    CompositeMeter (BarSources left,
                    BarSources right,
                    bool showReadouts,
                    bool invertedBars,
                    bool reductionReadouts,
                    float minimumDb,
                    float maximumDb,
                    bool horizontal);

    /** One display step, from the owner's timer: pulls every source (the peak source twice, for
        the peak and the hold layer), advances the followers and the readouts, and repaints a bar
        only where its picture changed: a fill that appears, goes or moves an edge by a pixel or
        more, a held text or a readout that changes. A bar whose area is empty is left alone.
        Returns whether anything was repainted. */
    bool update();

    /** Whether the meter shows what a new one shows (no fill, no held value, no readout on either
        bar) and will go on showing it while its sources read what they read now. An owner whose
        sources stay put may stop updating it then, and not before: a held value still falling
        would stay on screen. */
    bool restsAtStart() const;

    /** Back to what a new meter shows, followers included (for an owner that stopped updating
        it for a while: what it showed then is gone). */
    void restart();

    /** Draws the picture the last update settled on; it reads no source and advances nothing. */
    void paint (juce::Graphics&) override;

    /** How many updates asked for a repaint since construction. */
    int getRepaintRequestCount() const noexcept { return repaintRequests; }

    /** How often the texts of a bar (held value and readout) were laid out since construction. */
    int getTextLayoutCount (int bar) const noexcept
    {
        const auto& b = bars[(size_t) bar];
        return b.holdText.getLayoutCount() + b.readout.getLayoutCount();
    }

    /** Written by the owner's layout: bar 0 is the left channel, bar 1 the right. */
    std::array<juce::Rectangle<int>, 2> barArea;
    std::array<juce::Rectangle<int>, 2> readoutArea;

    const BarFollower& getFollower (int bar, Layer layer) const noexcept { return bars[(size_t) bar].followers[(size_t) layer]; }
    float getReadoutValue (int bar) const noexcept { return bars[(size_t) bar].readoutValue; }
    float getMinimumDb() const noexcept { return minimumDb; }
    float getMaximumDb() const noexcept { return maximumDb; }

    /** "-inf" at or below -99 (and for non-finite values), else the value rounded half away
        from zero, as an integer. */
    static juce::String readoutText (float value);

    /** Whether a readout is drawn at all: not for silence, nor for a reduction of 0 or less. */
    static bool isReadoutVisible (float value, bool reductionReadouts) noexcept;

    /** The rectangle a level fills inside a bar area: the area inset by 2 px (inverted bars also
        lose 4.2 % at their empty end), filled from the empty end in proportion to the area's own
        length. Empty for the range minimum. */
    juce::Rectangle<float> fillRectangle (juce::Rectangle<int> area, float level) const noexcept;

    /** The colour a held value is written in for a hold layer at this level and sampled hold,
        before any contrast correction: transparent when nothing is to be shown. */
    juce::Colour holdTextColour (float level, float sampledHold) const;

    /** The readout colour: the meters' text colour, made readable on the panels under the bars
        (hold texts get the same correction where they lie outside the fills). */
    juce::Colour readoutInk();

private:
    /** A text laid out in its box, with its outline once one was asked for. */
    struct TextLayout
    {
        juce::String text;
        juce::Rectangle<int> area;
        float fontHeight = 0.0f;
        juce::GlyphArrangement glyphs;
        juce::Path outline;
        bool outlineValid = false;
    };

    /** The last few texts a bar wrote, laid out: a level wavering around a value comes back to
        the same few texts, which then need no new layout. */
    struct CachedText
    {
        static constexpr size_t kept = 8;

        /** Makes the layout of this text, box and font height current, laying it out only when
            none of the kept ones is it (it then replaces the one longest unused). */
        void update (const juce::String& newText, const juce::Font& font, juce::Rectangle<int> box, juce::Justification justification);

        TextLayout& current() noexcept { return layouts[currentIndex]; }
        /** Layouts made since construction; for tests. */
        int getLayoutCount() const noexcept { return layoutCount; }

        std::array<TextLayout, kept> layouts;
        std::array<std::uint64_t, kept> lastUse{};
        size_t currentIndex = 0;
        std::uint64_t uses = 0;
        int layoutCount = 0;
    };

    /** What a bar shows: the levels its layers are drawn at and its readout. It changes only
        when an update finds that the drawing would change, so sub-pixel drift never repaints. */
    struct Picture
    {
        explicit Picture (float rangeMinimum) noexcept;

        float peakLevel, bodyLevel, holdLevel, sampledHold;
        float readout = silentReadout;
    };

    struct Bar
    {
        Bar (BarSources sources, float rangeMinimum);

        BarSources sources;
        std::array<BarFollower, numLayers> followers;
        float readoutValue = silentReadout;
        Picture shown;
        float shownHold = 0.0f;
        bool holdTextValid = false;
        juce::String holdString;
        long long shownReadout = 0;
        juce::String readoutString;
        CachedText holdText;
        CachedText readout;
    };

    void paintBar (juce::Graphics&, Bar&, juce::Rectangle<int> area, juce::Rectangle<int> readoutBox);
    juce::Rectangle<float> paintFillLayer (juce::Graphics&, float level, juce::Rectangle<int> area, bool body);
    void paintHoldLayer (juce::Graphics&, Bar&, juce::Rectangle<int> area, juce::Rectangle<float> peakFill, juce::Rectangle<float> bodyFill);
    void paintReadout (juce::Graphics&, Bar&, juce::Rectangle<int> box);
    juce::Rectangle<float> barRectangle (juce::Rectangle<int> area) const noexcept;

    /** Whether a layer at this level draws nothing in any bar area: at silence, or at the bottom
        of the range. A held value is written only inside a fill, so it draws nothing then too. */
    bool levelDrawsNothing (float level) const noexcept;

    /** The fill a layer draws at this level: empty for silence. */
    juce::Rectangle<float> drawnFill (juce::Rectangle<int> area, float level) const noexcept;
    bool barPictureDiffers (juce::Rectangle<int> area, const Picture& a, const Picture& b) const;
    static bool readoutPictureDiffers (float a, float b, bool reductionReadouts) noexcept;
    juce::Rectangle<int> holdTextBox (juce::Rectangle<int> area) const noexcept;

    /** What lies under the bars (the editor background and the panels on it), as a fill the
        texts must read on; rebuilt only when the palette colours it is made of change. */
    const Readable::Fill& surfaceUnderBars();

    std::array<Bar, 2> bars;
    bool showReadouts;
    bool invertedBars;
    bool reductionReadouts;
    bool horizontal;
    float minimumDb;
    float maximumDb;
    juce::Font holdFont;
    juce::Font plainReadoutFont;

    // The palette colours the surface is made of and the backing flag.
    using SurfaceKey = std::array<juce::uint32, 9>;
    Readable::Fill surface;
    SurfaceKey surfaceKey{};
    juce::Colour readoutColour;

    int repaintRequests = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CompositeMeter)
};
} // namespace Gui
