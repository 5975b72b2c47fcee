// The navigation rail and the dialogs, on their own:
//
//   trueform_gallery navigation   rails at full, short and very short heights; the graphs card of
//                                 the second rail is hovered until it expands
//   trueform_gallery dialogs      error and notification dialogs over wide and small parents
//
// Set TRUEFORM_EQ_DATA_ROOT to a temporary folder (the processor reads its data folders).

#include "GalleryPage.h"

#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/editor/CustomErrorDialog.h"
#include "ui/editor/CustomNotificationDialog.h"
#include "ui/editor/NavigationMasterPanel.h"
#include "ui/editor/NavigationPanel.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/PaletteColours.h"

namespace
{
// Builds two independent pages: navigation rails at several heights, and message dialogs over
// parents of different sizes. Each page keeps its parts in vectors and takes them down in an
// explicit order, since some parts hold plain pointers to others. The rail page also needs a step
// after it is on screen, which imitates a pointer resting on a card; the dialog page is complete
// once constructed.
struct NavigationGalleryPage : juce::Component
{
    NavigationGalleryPage()
    {
        const int heights[] = { 500, 500, 200, 150 };
        for (const auto h : heights)
        {
            auto master = std::make_unique<NavigationMasterPanel>();
            auto rail = std::make_unique<NavigationPanel> (processor->apvts, *processor, nullptr);
            // The master gets a plain pointer; the rail stays owned by the page's rails vector.
            master->setPanels (rail.get(), nullptr);
            master->setSize (180, h);
            addAndMakeVisible (*master);
            masters.push_back (std::move (master));
            rails.push_back (std::move (rail));
        }
        // The second rail: graphs selected instead of the trueform EQ, help and split on.
        rails[1]->graphsCard->setToggleState (true, juce::dontSendNotification);
        rails[1]->trueformEqCard->setToggleState (false, juce::dontSendNotification);
        rails[1]->helpCard->setToggleState (true, juce::dontSendNotification);
        rails[1]->splitCard->setToggleState (true, juce::dontSendNotification);
        // Four columns of 200 px, each a 180 px rail and a 20 px gap, plus the left margin make
        // 820. The tallest rail, 500, with 20 above and below makes 540.
        setSize (4 * 200 + 20, 540);
    }

    ~NavigationGalleryPage() override
    {
        // Members are destroyed in reverse order, which would delete the rails while the masters
        // still pointed at them. So the links are cut first, then the masters go, then the rails.
        for (auto& master : masters)
            master->setPanels (nullptr, nullptr);
        masters.clear();
        rails.clear();
    }

    void resized() override
    {
        for (size_t i = 0; i < masters.size(); ++i)
            masters[i]->setTopLeftPosition (20 + (int) i * 200, 20);
    }

    void paint (juce::Graphics& g) override { g.fillAll (Palette::get (Palette::background)); }

    /** Rests the pointer on the second rail's graphs card; the page's settle time expands it. */
    void hoverGraphsCard()
    {
        auto& card = *rails[1]->graphsCard;
        // Replaces the card's pointer query with one that reports the card's own centre, so the
        // real mouse position does not matter. The safe pointer covers a call made after the card
        // is gone.
        card.pointerPosition = [safe = juce::Component::SafePointer<juce::Component> (&card)]
        { return safe != nullptr ? safe->getScreenBounds().getCentre().toFloat() : juce::Point<float>(); };
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const auto t = juce::Time::getCurrentTime();
        // A hand-made enter event starts the hover, as no real mouse movement takes place. The
        // card is passed as both the event's component and its originator.
        card.mouseEnter (juce::MouseEvent (source, {}, {}, 0, 0, 0, 0, 0, &card, &card, t, {}, t, 1, false));
    }

    // Declared before the rails, which hold a reference to it, so it outlives them.
    std::unique_ptr<OVELLimiterAudioProcessor> processor = std::make_unique<OVELLimiterAudioProcessor>();
    std::vector<std::unique_ptr<NavigationMasterPanel>> masters;
    std::vector<std::unique_ptr<NavigationPanel>> rails;
};

// Places four plain components as parents and opens one dialog over each: errors over the upper
// two, notifications over the lower two. In each pair the first parent is wide and the second
// small.
struct DialogGalleryPage : juce::Component
{
    DialogGalleryPage()
    {
        const juce::Rectangle<int> areas[] = { { 20, 20, 460, 300 }, { 500, 20, 300, 210 }, { 20, 340, 460, 260 }, { 500, 340, 300, 200 } };
        for (const auto& area : areas)
        {
            auto parent = std::make_unique<juce::Component>();
            parent->setBounds (area);
            addAndMakeVisible (*parent);
            parents.push_back (std::move (parent));
        }
        const auto title = juce::String ("Curve import failed");
        const auto message = juce::String ("The file has no frequency and gain columns. Choose a CSV, parametric or graphic-EQ text file.");
        // The returned dialog is owned here; dropping the result would delete it at once. The
        // empty last argument passes no callback.
        errors.push_back (showCustomErrorDialog (parents[0].get(), title, message, {}));
        errors.push_back (showCustomErrorDialog (parents[1].get(), title, message, {}));
        notices.push_back (showCustomNotificationDialog (parents[2].get(), "Curve imported with warnings", "3 points outside 20 Hz to 20 kHz were skipped and the curve was resampled.", {}));
        notices.push_back (showCustomNotificationDialog (parents[3].get(), "Curve imported with warnings", "3 points outside 20 Hz to 20 kHz were skipped.", {}));
        setSize (820, 620);
    }

    ~DialogGalleryPage() override
    {
        // The dialogs were opened over the parents, so they are deleted while the parents still
        // exist.
        errors.clear();
        notices.clear();
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (Palette::get (Palette::background));
        g.setColour (Palette::get (Palette::outlineMuted));
        // The parents are bare components that paint nothing, so the page outlines them to show
        // the area each dialog had.
        for (auto& parent : parents)
            g.drawRect (parent->getBounds());
    }

    std::vector<std::unique_ptr<juce::Component>> parents;
    std::vector<std::unique_ptr<CustomErrorDialog>> errors;
    std::vector<std::unique_ptr<CustomNotificationDialog>> notices;
};

// Uses the GalleryPage form because the hover needs a settle function: the card's screen position
// is only meaningful once the window is visible.
const GalleryPageRegistration navigationPage ("navigation",
                                              GalleryPage{ [] (const GalleryOptions&) -> std::unique_ptr<juce::Component>
                                                           { return std::make_unique<NavigationGalleryPage>(); },
                                                           [] (juce::Component& page)
                                                           {
                                                               if (auto* rails = dynamic_cast<NavigationGalleryPage*> (&page))
                                                                   rails->hoverGraphsCard();
                                                           } });

const GalleryPageRegistration dialogPage ("dialogs", [] (const GalleryOptions&) -> std::unique_ptr<juce::Component>
                                          { return std::make_unique<DialogGalleryPage>(); });
} // namespace
