// A theme edit reaches every colour on screen. After a round trip made as the colour panel makes
// it (a dark theme, a light one, the dark one again), the editor must look exactly like an editor
// opened in that dark theme: on the EQ route, on the graphs route and with the library drawer
// open; after a switch from a dark theme to a light one, exactly like an editor opened in the
// light one. Both editors are rendered into images with the background paused (the default) and
// compared pixel by pixel.

#include "EditorTestSupport.h"

#include "support/MessagePump.h"
#include "ui/drawers/LibraryPanel.h"
#include "ui/editor/MainRoute.h"
#include "ui/graphs/GraphLayoutPersistence.h"
#include "ui/theme/BackgroundJobPool.h"
#include "ui/theme/FactoryThemePresets.h"
#include "ui/theme/ThemeChange.h"
#include "ui/theme/ThemeManager.h"

using namespace EditorTest;

namespace
{
/** Factory theme buttons as the colour panel numbers them. */
ThemeSeeds factoryTheme (int button) { return factoryThemePreset (button - 1); }

constexpr int lightThemeButton = 8;

/** Pixels whose channels differ by more than this count as different (antialiasing noise). */
constexpr int roundTripChannelTolerance = 6;

struct RoundTripView
{
    const char* name;
    MainRoute route;
    bool libraryOpen;
    /** The drawer is already open while the theme changes (as when the theme follows the time
        of day), not opened afterwards. */
    bool libraryOpenThroughChange = false;
};

/** Tiles on the graphs route, so their titles and bodies are compared too. */
constexpr const char* roundTripGraphLayout = "<GraphLayout mode=\"full\"><Graph kind=\"spectrum\"/><Graph kind=\"loudness\"/><Graph kind=\"vectorscope\"/></GraphLayout>";

struct ImageDifference
{
    int pixels = 0;
    juce::Rectangle<int> bounds;
};

ImageDifference compareImages (const juce::Image& a, const juce::Image& b)
{
    ImageDifference d;
    if (a.getBounds() != b.getBounds())
    {
        d.pixels = -1;
        return d;
    }
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto ca = da.getPixelColour (x, y);
            const auto cb = db.getPixelColour (x, y);
            const auto channel = [] (juce::uint8 p, juce::uint8 q)
            { return std::abs ((int) p - (int) q); };
            if (channel (ca.getRed(), cb.getRed()) > roundTripChannelTolerance
                || channel (ca.getGreen(), cb.getGreen()) > roundTripChannelTolerance
                || channel (ca.getBlue(), cb.getBlue()) > roundTripChannelTolerance)
            {
                ++d.pixels;
                d.bounds = d.bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : d.bounds.getUnion ({ x, y, 1, 1 });
            }
        }
    return d;
}
} // namespace

class EditorThemeRoundTripTest : public EditorFixture
{
protected:
    void TearDown() override
    {
        Theme::ThemeManager::getInstance().setSeeds (ThemeSeeds{});
        Theme::ThemeManager::getInstance().dispatchPendingMessages();
        EditorFixture::TearDown();
    }

    std::unique_ptr<MasterEditor> openOn (const RoundTripView& view)
    {
        store (EditorStateKeys::lastMainRoute, routeToName (view.route));
        storeLastGraphLayout (processor->apvts, GraphLayoutMode::full, roundTripGraphLayout);
        auto editor = openEditor();
        auto* main = editor->getMainEditor();
        main->setDrawerClock ([this]
                              { return now; });
        settle();
        if (view.libraryOpenThroughChange)
            openLibrary (*editor);
        return editor;
    }

    void openLibrary (MasterEditor& editor)
    {
        editor.getMainEditor()->showPresetsPage();
        finishLibrarySlide (*editor.getMainEditor());
        settle();
    }

    /** Renders the editor as the view shows it: with the library drawer opened now, when the
        view has it open (the colour panel and the drawer are never open together). */
    juce::Image show (MasterEditor& editor, const RoundTripView& view)
    {
        if (view.libraryOpen && ! editor.getMainEditor()->getLibraryPanel()->isOpen())
            openLibrary (editor);
        return render (editor);
    }

    void finishLibrarySlide (OVELLimiterAudioProcessorEditorV2& main)
    {
        auto* library = main.getLibraryPanel();
        ASSERT_NE (library, nullptr);
        // The slide-in measures from its first frame.
        for (int step = 0; step < 3 && library->isAnimating(); ++step)
        {
            library->advanceAnimation();
            now += LibraryPanel::slideMs;
        }
        ASSERT_TRUE (library->isOpen());
    }

    /** Lets posted work land: layout syncs, the theme's change message, and the background
        jobs that build themed artwork, whose results arrive in posted messages that may start
        further jobs. Settled means no job left over several passes of the message loop. */
    static void settle()
    {
        Theme::ThemeManager::getInstance().dispatchPendingMessages();
        int idlePasses = 0;
        ASSERT_TRUE (pumpMessagesUntil ([&idlePasses]
                                        {
                                            idlePasses = BackgroundJobPool::getInstance()->getNumJobs() == 0 ? idlePasses + 1 : 0;
                                            return idlePasses >= settledPasses; }));
    }

    static constexpr int settledPasses = 5;

    /** The editor as it is painted, as an opaque image. */
    static juce::Image render (MasterEditor& editor)
    {
        return editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    }

    void applyAsTheColourPanel (MasterEditor& editor, const ThemeSeeds& seeds)
    {
        applyThemeChange (state(), seeds, &editor);
        settle();
    }

    juce::int64 now = 1000;
};

TEST_F (EditorThemeRoundTripTest, DarkLightDarkLooksLikeAFreshDarkEditor)
{
    const RoundTripView views[] = {
        { "EQ route", MainRoute::trueformEq, false },
        { "graphs route", MainRoute::graphs, false },
        { "library drawer", MainRoute::trueformEq, true },
        { "library drawer open through the change", MainRoute::graphs, true, true },
    };
    for (const auto darkButton : { 1, 3 })
        for (const auto& view : views)
        {
            SCOPED_TRACE (juce::String (view.name) + ", dark theme " + juce::String (darkButton));
            const auto dark = factoryTheme (darkButton);
            Theme::ThemeManager::getInstance().setSeeds (dark);
            settle();

            juce::Image roundTrip;
            {
                const auto editor = openOn (view);
                applyAsTheColourPanel (*editor, factoryTheme (lightThemeButton));
                applyAsTheColourPanel (*editor, dark);
                roundTrip = show (*editor, view);
            }

            const auto fresh = openOn (view);
            const auto expected = show (*fresh, view);

            const auto difference = compareImages (roundTrip, expected);
            EXPECT_EQ (difference.pixels, 0) << "differing pixels within " << difference.bounds.toString();
        }
}

TEST_F (EditorThemeRoundTripTest, DarkToLightLooksLikeAFreshLightEditor)
{
    // The light theme and factory theme 10 (a pale background with dark text), reached from the
    // default dark theme: no text, body or cached image may keep a colour worked out for the dark.
    const RoundTripView views[] = {
        { "EQ route", MainRoute::trueformEq, false },
        { "graphs route", MainRoute::graphs, false },
    };
    for (const auto lightButton : { lightThemeButton, 10 })
        for (const auto& view : views)
        {
            SCOPED_TRACE (juce::String (view.name) + ", light theme " + juce::String (lightButton));
            Theme::ThemeManager::getInstance().setSeeds (factoryTheme (1));
            settle();

            juce::Image switched;
            {
                const auto editor = openOn (view);
                applyAsTheColourPanel (*editor, factoryTheme (lightButton));
                switched = show (*editor, view);
            }

            const auto fresh = openOn (view);
            const auto expected = show (*fresh, view);

            const auto difference = compareImages (switched, expected);
            EXPECT_EQ (difference.pixels, 0) << "differing pixels within " << difference.bounds.toString();
        }
}
