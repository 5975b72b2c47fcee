// Gallery page of the backgrounds: the orbs style and its grey twin running live (one with the
// rounded clip hosts ask for), and containers created paused, which show still frames.
//
//   trueform_gallery backgrounds out.png [--light]

#include "GalleryPage.h"

#include "support/BareProcessor.h"
#include "ui/theme/BackgroundStyleFactory.h"
#include "ui/theme/DynamicBackgroundContainer.h"
#include "ui/theme/PaletteColours.h"

namespace
{
// Margins and gap leave each cell (1240 - 40 - 20) / 2 = 590 by (820 - 40 - 20) / 2 = 380 pixels;
// the caption takes 24 of the height, so a container gets 590 x 356.
constexpr int backgroundsPageWidth = 1240;
constexpr int backgroundsPageHeight = 820;
constexpr int backgroundsCaptionHeight = 24;
constexpr int backgroundsGap = 20;

/** One container with a parameter tree of its own, so each exhibit picks its style. */
struct BackgroundExhibit : juce::Component
{
    // The two pauses reach the container by separate routes: animationPaused becomes the default
    // of a parameter in the tree, while createdPaused goes straight to the container's
    // constructor.
    BackgroundExhibit (juce::String captionIn, int style, bool animationPaused, bool createdPaused, bool rounded)
        : caption (std::move (captionIn))
        , state (processor, nullptr, "Parameters", layout (style, animationPaused))
        , container (state, createdPaused)
    {
        container.roundedClip = rounded;
        container.applyCornerClip();
        addAndMakeVisible (container);
    }

    // Static because it runs in the initialiser list, before state exists. The choice list gets
    // one entry per style in index order, so a style number such as 11 selects the entry with that
    // index.
    static juce::AudioProcessorValueTreeState::ParameterLayout layout (int style, bool paused)
    {
        juce::StringArray choices;
        for (int i = 0; i < BackgroundStyles::count; ++i)
            choices.add (BackgroundStyles::info (i).choiceText);
        juce::AudioProcessorValueTreeState::ParameterLayout l;
        l.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID{ "backgroundStyle", 1 }, "Background Style", choices, style));
        l.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID{ "bgAnimationPaused", 1 }, "Background Animation Paused", paused));
        return l;
    }

    void paint (juce::Graphics& g) override
    {
        g.setColour (Palette::get (Palette::textPrimary).withAlpha (0.75f));
        g.setFont (juce::FontOptions (14.0f));
        g.drawText (caption, getLocalBounds().removeFromTop (backgroundsCaptionHeight), juce::Justification::centredLeft);
    }

    void resized() override
    {
        // The bounds come first, so that the still frame is captured at the container's new size;
        // a later resize captures it again.
        container.setBounds (getLocalBounds().withTrimmedTop (backgroundsCaptionHeight));
        container.captureStillFrame();
    }

    juce::String caption;
    // Declaration order matters here: state is built on processor and container on state, and
    // destruction runs in reverse, so the container goes before the tree it was given.
    BareProcessor processor;
    juce::AudioProcessorValueTreeState state;
    DynamicBackgroundContainer container;
};

struct BackgroundsPage : juce::Component
{
    BackgroundsPage()
    {
        backgroundExhibits.push_back (std::make_unique<BackgroundExhibit> ("Orbs, live, rounded corners", 0, false, false, true));
        backgroundExhibits.push_back (std::make_unique<BackgroundExhibit> ("Orbs B, live", 11, false, false, false));
        // Tests createdPaused with the pause parameter off; the next exhibit has the opposite
        // pair.
        backgroundExhibits.push_back (std::make_unique<BackgroundExhibit> ("Orbs, created paused: still frame, rounded corners", 0, false, true, true));
        backgroundExhibits.push_back (std::make_unique<BackgroundExhibit> ("Orbs B, animation paused: still frame", 11, true, false, false));
        for (auto& exhibit : backgroundExhibits)
            addAndMakeVisible (*exhibit);
    }

    void paint (juce::Graphics& g) override { g.fillAll (Palette::get (Palette::graphDeepBackground)); }

    void resized() override
    {
        auto area = getLocalBounds().reduced (backgroundsGap);
        const auto cellWidth = (area.getWidth() - backgroundsGap) / 2;
        const auto cellHeight = (area.getHeight() - backgroundsGap) / 2;
        for (size_t i = 0; i < backgroundExhibits.size(); ++i)
        {
            // Fills row by row: exhibit 3 lands in column 1, row 1, at x = 20 + 610 = 630 and y =
            // 20 + 400 = 420.
            const auto column = (int) (i % 2), row = (int) (i / 2);
            backgroundExhibits[i]->setBounds (area.getX() + column * (cellWidth + backgroundsGap), area.getY() + row * (cellHeight + backgroundsGap), cellWidth, cellHeight);
        }
    }

    std::vector<std::unique_ptr<BackgroundExhibit>> backgroundExhibits;
};

const GalleryPageRegistration backgroundsPage ("backgrounds", [] (const GalleryOptions&) -> std::unique_ptr<juce::Component>
                                               {
                                                       auto page = std::make_unique<BackgroundsPage>();
                                                       // Setting the size triggers the first layout, which
                                                       // captures the frames, so the exhibits must exist by
                                                       // now.
                                                       page->setSize (backgroundsPageWidth, backgroundsPageHeight);
                                                       return page; });
} // namespace
