// Gallery page of the image backgrounds: one of the styles 22 to 26 as the still frame a paused
// container shows, at the editor's size, once its theme-following artwork has landed.
//
//   trueform_gallery imagebackground out.png [--light] [--theme 1..10] 22|23|24|25|26

#include "GalleryPage.h"

#include "support/BareProcessor.h"
#include "ui/theme/BackgroundJobPool.h"
#include "ui/theme/BackgroundStyleFactory.h"
#include "ui/theme/CrossfeedImageBackground.h"
#include "ui/theme/DynamicBackgroundContainer.h"
#include "ui/theme/SondrelHeroBackground.h"

namespace
{
// Shows one image background style inside a paused container and holds the picture back until its
// artwork is ready. The page carries its own small parameter state, whose defaults choose the
// style and the pause before the container is built. The gallery then calls the settle function,
// which pumps messages until the artwork is in and captures the still frame again.
struct ImageBackgroundPage : juce::Component
{
    explicit ImageBackgroundPage (int style)
        : state (processor, nullptr, "Parameters", layout (style))
        , container (state, true)
    {
        addAndMakeVisible (container);
        setSize (1280, 800);
    }

    // Static because it runs in the initialiser list, before the state it describes exists.
    static juce::AudioProcessorValueTreeState::ParameterLayout layout (int style)
    {
        juce::StringArray choices;
        // Choices are added in style order, so the parameter's index is the style number and the
        // default below can be the style itself.
        for (int i = 0; i < BackgroundStyles::count; ++i)
            choices.add (BackgroundStyles::info (i).choiceText);
        juce::AudioProcessorValueTreeState::ParameterLayout l;
        l.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID{ "backgroundStyle", 1 }, "Background Style", choices, style));
        l.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID{ "bgAnimationPaused", 1 }, "Background Animation Paused", true));
        return l;
    }

    void resized() override { container.setBounds (getLocalBounds()); }

    /** Waits (bounded) until the style's themed artwork is in and the still frame shows it. */
    void waitForArtwork()
    {
        const auto end = juce::Time::getMillisecondCounter() + 30000;
        auto ready = [this]
        {
            // The two background types report readiness differently; a background of another type
            // counts as ready at once.
            if (auto* hero = dynamic_cast<SondrelHeroBackground*> (container.getBackground()))
                return hero->getPainter().isLayerReady();
            if (auto* crossfeed = dynamic_cast<CrossfeedImageBackground*> (container.getBackground()))
                return !crossfeed->isRecolourInFlight() && BackgroundJobPool::getInstance()->getNumJobs() == 0;
            return true;
        };
        // Waits in 20 ms slices of the message loop, so that posted results can arrive on this
        // thread. After 30 seconds the frame is captured as it stands.
        while (!ready() && juce::Time::getMillisecondCounter() < end)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        container.captureStillFrame();
        container.repaint();
    }

    // Order matters: the state refers to the processor and the container to the state, so they are
    // destroyed in reverse.
    BareProcessor processor;
    juce::AudioProcessorValueTreeState state;
    DynamicBackgroundContainer container;
};

const GalleryPageRegistration imageBackgroundPage (
    "imagebackground",
    GalleryPage{ [] (const GalleryOptions& options) -> std::unique_ptr<juce::Component>
                 {
                     const auto style = options.extra.isEmpty() ? 23 : options.extra[0].getIntValue();
                     // Other numbers are clamped: 30 gives 26, and text that is no number reads as
                     // 0 and gives 22.
                     return std::make_unique<ImageBackgroundPage> (juce::jlimit (22, 26, style));
                 },
                 [] (juce::Component& page)
                 {
                     if (auto* p = dynamic_cast<ImageBackgroundPage*> (&page))
                         p->waitForArtwork();
                 } });
} // namespace
