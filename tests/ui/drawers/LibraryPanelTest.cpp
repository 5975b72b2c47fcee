// The library drawer: its layout as a pure function, the slide driven by an injected clock, the
// page hooks and callbacks, the tab titles in every language and what it paints.

#include "ui/drawers/LibraryPanel.h"
#include "support/MessagePump.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/Easing.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/RoundedPanelBase.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <gtest/gtest.h>

namespace
{
using LibraryRect = juce::Rectangle<int>;

// The curve the slide is expected to follow. Half-way through the time it has already covered
// about 0.7756 of the distance, the number the slide tests compare with.
float librarySlideEase (float t) { return cubicBezierEase (t, 0.4f, 0.0f, 0.2f, 1.0f); }

/** Keeps the interface in English for a test and brings it back afterwards. */
struct LibraryEnglishScope
{
    // English is loaded at both ends of the scope, so a test that returns early from a failed
    // ASSERT still leaves it loaded for the next one.
    LibraryEnglishScope() { reset(); }
    ~LibraryEnglishScope() { reset(); }
    static void reset()
    {
        // Always load: a fresh process reports "en" before any table is loaded.
        LocaleManager::getInstance().loadEmbeddedLanguage ("en");
        // Lets work queued by the load run here instead of in the middle of a test.
        pumpMessagesFor (20);
    }
};

/** A drawer in a 1000 x 700 parent with two pages whose hooks and callbacks write into a log. */
struct LibrarySlideFixture
{
    // Mode 0 is the sliding drawer and mode 1 the embedded panel. The hooks and callbacks capture
    // this, so a fixture has to stay where it was built.
    explicit LibrarySlideFixture (int mode = 0)
        : panel (mode)
    {
        parent.setSize (1000, 700);
        parent.addChildComponent (panel);
        // The clock reads now, which is declared after the panel. It is therefore installed in the
        // constructor body, when now already holds its value, and time moves only when a test
        // moves it.
        panel.setClock ([this]
                        { return now; });
        for (const auto* id : { "a", "b" })
        {
            const juce::String name (id);
            LibraryPanel::PageHooks hooks;
            // The name is captured by value because it is local to the loop, while the hook runs
            // much later.
            hooks.onShow = [this, name]
            { log.add ("show " + name); };
            hooks.onHide = [this, name]
            { log.add ("hide " + name); };
            panel.addPage (name, "presetpanel_title", std::make_unique<juce::Component>(), std::move (hooks));
        }
        panel.onOpened = [this]
        { log.add ("opened"); };
        panel.onClosed = [this]
        { log.add ("closed"); };
        // Frames are counted rather than logged, so that the log holds only the events whose order
        // the tests compare.
        panel.onSlideFrame = [this]
        { ++frames; };
        panel.onPageChanged = [this] (const LibraryPanel::Page& page)
        { log.add ("changed " + page.id); };
        // Puts the sliding drawer at its start position, (0, -620, 1000, 660), above the visible
        // area. An embedded panel keeps the bounds its owner gives it.
        panel.updateLibrarySlideBounds();
    }

    // Moves the clock and then runs one animation frame by hand. A step of 0 is a frame without
    // any time passing, used to mark the start of a slide-in.
    void step (int ms)
    {
        now += ms;
        panel.advanceAnimation();
    }

    /** Opens and lets the slide finish. */
    void openFully()
    {
        panel.openLibraryPanel();
        if (!panel.isAnimating())
            return; // embedded: open at once
        // Two steps are needed because a slide-in is timed from its first frame: the first step
        // fixes the start and the second lands on the end. A single step of slideMs would leave
        // the progress at 0.
        step (0);
        step (LibraryPanel::slideMs);
    }

    // Declared first, so English is loaded before the panel gets its titles and is loaded again
    // only after the panel is gone. The panel also goes before the parent that shows it.
    LibraryEnglishScope english;
    juce::Component parent;
    LibraryPanel panel;
    // Starts well above the length of a slide, so a slide that wrongly counted from time 0 would
    // be over at its first frame.
    juce::int64 now = 5000;
    juce::StringArray log;
    int frames = 0;
};

// Looks at alpha only: opaque black counts as painted, and a single pixel that is not fully
// transparent is enough.
bool libraryPaintsNothing (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return false;
    return true;
}

// Calls paint directly, which leaves out the child components and also works while the panel is
// hidden. The image starts cleared, so untouched pixels keep alpha 0, and its size is at least 1 x
// 1 even for an empty panel.
juce::Image renderLibraryOwnPaint (LibraryPanel& panel)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, panel.getWidth()), juce::jmax (1, panel.getHeight()), true);
    juce::Graphics g (image);
    panel.paint (g);
    return image;
}
} // namespace

//==============================================================================
TEST (LibraryPanelLayout, FollowsTheModeNumbers)
{
    // The texts are title widths in pixels, passed in as plain numbers, so the layout is tested
    // without fonts or components.
    struct Case
    {
        const char* what;
        int mode, width, height;
        std::vector<int> texts;
        LibraryRect close;
        int padding;
        std::vector<LibraryRect> tabs;
        LibraryRect pages;
    };
    // In mode 0 the header is 44 px high and the close button sits at 1000 - 12 - 30 = 958. Tabs
    // run from x = 12 to 12 px before that button, which gives 934 px, with 8 px between them.
    // Widths 50 and 70 become 90, the minimum, and 70 + 28 = 98, so the second tab starts at 12 +
    // 90 + 8 = 110. Mode 1 has a 52 px header, a 34 px button and a padding of 32: 90 + 32 = 122.
    // Tabs are centred in the header, so a 30 px one puts them at (30 - 36) / 2 = -3.
    const Case cases[] = {
        { "no pages: only the close button", 0, 1000, 660, {}, { 958, 7, 30, 30 }, 28, {}, { 0, 44, 1000, 616 } },
        { "short titles: at least 90", 0, 1000, 660, { 50, 70 }, { 958, 7, 30, 30 }, 28, { { 12, 4, 90, 36 }, { 110, 4, 98, 36 } }, { 0, 44, 1000, 616 } },
        { "embedded, short titles: at least 104", 1, 1000, 500, { 50, 90 }, { 954, 9, 34, 34 }, 32, { { 12, 6, 104, 40 }, { 124, 6, 122, 40 } }, { 0, 52, 1000, 448 } },
        // 934 px of row: (934 - 16 - 1200) / 3 < 12, so 12; the third starts at 852 and is cut at
        // 12 + 934, twelve pixels before the close button.
        { "three long titles: padding 12, last one cut", 0, 1000, 660, { 400, 400, 400 }, { 958, 7, 30, 30 }, 12, { { 12, 4, 412, 36 }, { 432, 4, 412, 36 }, { 852, 4, 94, 36 } }, { 0, 44, 1000, 616 } },
        // (934 - 8 - 800) / 2 = 63, clamped to 28: text + 28, above the minimum.
        { "wide titles with room: text + 28", 0, 1000, 660, { 400, 400 }, { 958, 7, 30, 30 }, 28, { { 12, 4, 428, 36 }, { 448, 4, 428, 36 } }, { 0, 44, 1000, 616 } },
        // (934 - 8 - 880) / 2 = 23: the padding between the limits, no minimum width.
        { "padding between the limits", 0, 1000, 660, { 440, 440 }, { 958, 7, 30, 30 }, 23, { { 12, 4, 463, 36 }, { 483, 4, 463, 36 } }, { 0, 44, 1000, 616 } },
        { "short panel: the header shrinks", 0, 300, 30, { 40 }, { 258, 0, 30, 30 }, 28, { { 12, -3, 90, 36 } }, { 0, 30, 300, 0 } },
        { "no room: tabs of no width", 0, 24, 100, { 40 }, { -18, 7, 30, 30 }, 12, { { 12, 4, 0, 36 } }, { 0, 44, 24, 56 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto layout = LibraryPanel::computeLayout (c.mode, c.width, c.height, c.texts);
        EXPECT_EQ (layout.closeButton, c.close);
        EXPECT_EQ (layout.padding, c.padding);
        EXPECT_EQ (layout.tabs, c.tabs);
        EXPECT_EQ (layout.pages, c.pages);
        EXPECT_EQ (layout.background, LibraryRect (0, 0, c.width, c.height));
    }
}

TEST (LibraryPanelLayout, SlideBoundsTruncateTheShownPart)
{
    // The drawer is 700 - 40 = 660 high and its top is the shown part + 40 - 660. At progress 0
    // that is -620, which puts its bottom edge exactly on the inset line at 40.
    EXPECT_EQ (LibraryPanel::slideBounds (1000, 700, 40, 0.0f), LibraryRect (0, -620, 1000, 660)) << "wholly above the inset line";
    EXPECT_EQ (LibraryPanel::slideBounds (1000, 700, 40, 1.0f), LibraryRect (0, 40, 1000, 660));
    EXPECT_EQ (LibraryPanel::slideBounds (1000, 700, 40, 0.5f).getY(), 330 + 40 - 660);
    // 660 x 0.9999 is 659.93 and is cut to 659, so the drawer sits one pixel above its resting
    // place until the progress is exactly 1.
    EXPECT_EQ (LibraryPanel::slideBounds (1000, 700, 40, 0.9999f).getY(), 659 + 40 - 660) << "toward zero, not rounded";
    // 30 - 40 would be negative, so the height stops at 0.
    EXPECT_EQ (LibraryPanel::slideBounds (500, 30, 40, 1.0f), LibraryRect (0, 40, 500, 0)) << "no room below the inset";
}

//==============================================================================
TEST (LibraryPanelSlide, SlidesDownWithTheCurveMeasuredFromTheFirstFrame)
{
    LibrarySlideFixture f;
    EXPECT_FALSE (f.panel.isVisible());

    f.panel.openLibraryPanel();
    EXPECT_TRUE (f.panel.isOpen());
    EXPECT_TRUE (f.panel.isVisible());
    EXPECT_TRUE (f.panel.isAnimating());
    // Opening alone only prepares the slide: the drawer becomes visible at its start position, the
    // snapshot is taken and the page content is made visible, but nothing moves before the first
    // frame.
    EXPECT_EQ (f.panel.getBounds(), LibraryRect (0, -620, 1000, 660));
    EXPECT_EQ (f.panel.getBackdropCaptureCount(), 1);
    EXPECT_EQ (f.panel.getBackdropRectangle(), LibraryRect (0, 0, 1000, 660));
    EXPECT_TRUE (f.panel.getFrostedCard().hasBackdropImage());
    EXPECT_TRUE (f.panel.getPage (0).content->isVisible());

    f.now += 40; // time spent before the first frame does not count
    f.step (0);
    EXPECT_EQ (f.panel.getProgress(), 0.0f);
    EXPECT_EQ (f.frames, 0) << "nothing shows yet";

    // Half of the slide's time. About 0.7756 of 660 px is 511 after truncation, so the top is near
    // 511 + 40 - 660 = -109.
    f.step (150);
    EXPECT_NEAR (f.panel.getProgress(), 0.7756f, 0.001f);
    EXPECT_EQ (f.panel.getY(), (int) (660.0f * f.panel.getProgress()) + 40 - 660);
    EXPECT_TRUE (f.log.isEmpty()) << "the page shows only once the drawer is down";
    EXPECT_EQ (f.frames, 1);

    f.step (150);
    EXPECT_EQ (f.panel.getProgress(), 1.0f);
    EXPECT_FALSE (f.panel.isAnimating());
    EXPECT_EQ (f.panel.getBounds(), LibraryRect (0, 40, 1000, 660));
    // On the last frame the page's show hook runs before onOpened, so a listener of onOpened finds
    // the page already shown.
    EXPECT_EQ (f.log, juce::StringArray ({ "show a", "opened" }));
    EXPECT_EQ (f.frames, 2);
    EXPECT_EQ (f.panel.getBackdropCaptureCount(), 1) << "frames repaint from the snapshot of the opening";

    f.panel.openLibraryPanel();
    EXPECT_FALSE (f.panel.isAnimating()) << "opening an open drawer does nothing";
    EXPECT_EQ (f.log.size(), 2);
}

TEST (LibraryPanelSlide, ClosingSlidesUpAndHidesAtTheEnd)
{
    LibrarySlideFixture f;
    f.openFully();
    f.log.clear();

    f.panel.closeLibraryPanel();
    EXPECT_FALSE (f.panel.isOpen());
    EXPECT_EQ (f.log, juce::StringArray ({ "hide a" })) << "the page hides as the close starts";
    // No step of 0 is needed here: unlike a slide-in, the slide-out counts from the closing call,
    // so the first 150 ms already bring it half-way.
    f.step (150);
    EXPECT_NEAR (f.panel.getProgress(), 1.0f - 0.7756f, 0.001f);
    EXPECT_TRUE (f.panel.isVisible());

    f.step (150);
    EXPECT_EQ (f.panel.getProgress(), 0.0f);
    EXPECT_FALSE (f.panel.isVisible());
    EXPECT_FALSE (f.panel.isAnimating());
    EXPECT_FALSE (f.panel.getFrostedCard().hasBackdropImage()) << "the snapshot is let go";
    // The hidden drawer is back at its start position, ready for the next opening.
    EXPECT_EQ (f.panel.getBounds(), LibraryRect (0, -620, 1000, 660));
    EXPECT_EQ (f.log, juce::StringArray ({ "hide a", "closed" }));

    f.panel.closeLibraryPanel();
    EXPECT_FALSE (f.panel.isAnimating()) << "closing a closed drawer does nothing";
    EXPECT_EQ (f.log.size(), 2);
}

TEST (LibraryPanelSlide, ClosingHalfWayThroughASlideInRunsTheWholeSlideOut)
{
    LibrarySlideFixture f;
    f.panel.openLibraryPanel();
    f.step (0);
    f.step (150);
    ASSERT_NEAR (f.panel.getProgress(), 0.7756f, 0.001f);

    // The progress jumps from about 0.78 to 1 instead of turning round where it is, so a close
    // takes the full time however far the drawer had come.
    f.panel.closeLibraryPanel();
    f.step (0);
    EXPECT_EQ (f.panel.getProgress(), 1.0f) << "the slide-out starts from fully open";
    EXPECT_EQ (f.panel.getY(), 40);
    f.step (150);
    EXPECT_NEAR (f.panel.getProgress(), 1.0f - librarySlideEase (0.5f), 0.001f);
    // 150 + 100 ms is still short of the end. The next 50 ms complete the slide.
    f.step (100);
    EXPECT_GT (f.panel.getProgress(), 0.0f);
    EXPECT_TRUE (f.panel.isAnimating());
    f.step (50);
    EXPECT_EQ (f.panel.getProgress(), 0.0f);
    EXPECT_FALSE (f.panel.isVisible());
    // The hide hook runs although the page's show hook never did, so onHide has to cope with a
    // page that was not shown before.
    EXPECT_EQ (f.log, juce::StringArray ({ "hide a", "closed" })) << "never opened, so no show and no opened";
}

TEST (LibraryPanelSlide, ReopeningWhileSlidingOutStartsAgainFromTheTop)
{
    LibrarySlideFixture f;
    f.openFully();
    f.panel.closeLibraryPanel();
    // Leaves the drawer part of the way up. Opening it now drops that slide and starts a new one
    // from progress 0.
    f.step (100);
    f.panel.openLibraryPanel();
    EXPECT_EQ (f.panel.getProgress(), 0.0f);
    EXPECT_EQ (f.panel.getBackdropCaptureCount(), 2) << "a new opening takes a new snapshot";
    f.step (0);
    f.step (LibraryPanel::slideMs);
    EXPECT_EQ (f.panel.getProgress(), 1.0f);
    // The hide hook ran when the close began, so the second show is its counterpart even though
    // onClosed never fired.
    EXPECT_EQ (f.log, juce::StringArray ({ "show a", "opened", "hide a", "show a", "opened" })) << "the slide-out never ended: no closed";
}

TEST (LibraryPanelSlide, RemovingTheParentMidSlideStopsWithoutCallbacks)
{
    LibrarySlideFixture f;
    f.panel.openLibraryPanel();
    f.step (0);
    f.step (100);
    const auto framesBefore = f.frames;
    const auto boundsBefore = f.panel.getBounds();

    // The slide needs the parent's size for its bounds. The next frame finds no parent and ends
    // the animation without moving the panel, counting a frame or calling a hook.
    f.parent.removeChildComponent (&f.panel);
    f.step (LibraryPanel::slideMs);
    EXPECT_FALSE (f.panel.isAnimating());
    EXPECT_TRUE (f.log.isEmpty());
    EXPECT_EQ (f.frames, framesBefore);
    EXPECT_EQ (f.panel.getBounds(), boundsBefore) << "without a parent the bounds are left alone";

    // A direct call is also a no-op without a parent.
    f.panel.updateLibrarySlideBounds();
    EXPECT_EQ (f.panel.getBounds(), boundsBefore);
}

TEST (LibraryPanelSlide, BackdropIsTakenAgainOnlyWhenItNoLongerFits)
{
    LibrarySlideFixture f;
    f.openFully();
    ASSERT_EQ (f.panel.getBackdropCaptureCount(), 1);

    f.panel.resized();
    f.panel.updateLibrarySlideBounds();
    EXPECT_EQ (f.panel.getBackdropCaptureCount(), 1) << "same size: the snapshot still fits";

    // The drawer grows to 800 - 40 = 760 px, so a snapshot 660 px high no longer covers it and a
    // second one is taken.
    f.parent.setSize (1000, 800);
    f.panel.updateLibrarySlideBounds();
    EXPECT_EQ (f.panel.getBounds(), LibraryRect (0, 40, 1000, 760));
    EXPECT_EQ (f.panel.getBackdropCaptureCount(), 2);
    EXPECT_EQ (f.panel.getBackdropRectangle(), LibraryRect (0, 0, 1000, 760));

    f.panel.refreshTheme();
    EXPECT_EQ (f.panel.getBackdropCaptureCount(), 2) << "not while the theme walk may still be recolouring the editor";
    // The new snapshot is taken from a later message, so the test has to run the message loop
    // before the count can reach 3.
    EXPECT_TRUE (pumpMessagesUntil ([&f]
                                    { return f.panel.getBackdropCaptureCount() == 3; }))
        << "a new theme needs a new snapshot, taken after the walk";

    f.panel.closeLibraryPanel();
    f.panel.refreshTheme();
    EXPECT_EQ (f.panel.getBackdropCaptureCount(), 3) << "not while closing";
}

TEST (LibraryPanelSlide, EmbeddedPanelOpensAndClosesAtOnce)
{
    LibrarySlideFixture f (1);
    // The test acts as the owner here, since an embedded panel does not work out its place from
    // the parent.
    f.panel.setBounds (0, 0, 600, 400);
    EXPECT_NE (f.panel.getEmbeddedBackground(), nullptr);
    EXPECT_EQ (f.panel.getEmbeddedBackground()->getBounds(), LibraryRect (0, 0, 600, 400));
    EXPECT_EQ (f.panel.getChildren().getFirst(), f.panel.getEmbeddedBackground()) << "at the back";
    // Both flags start as true, so the check passes only if the call really writes false into
    // them.
    bool clicks = true, childClicks = true;
    f.panel.getEmbeddedBackground()->getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks || childClicks) << "click-through";

    // No step follows: an embedded panel reaches progress 1 and runs the show hook and onOpened
    // inside the call itself.
    f.panel.openLibraryPanel();
    EXPECT_EQ (f.panel.getProgress(), 1.0f);
    EXPECT_FALSE (f.panel.isAnimating());
    EXPECT_EQ (f.log, juce::StringArray ({ "show a", "opened" }));
    EXPECT_EQ (f.panel.getBounds(), LibraryRect (0, 0, 600, 400)) << "the owner places an embedded panel";
    // An embedded panel has a background component of its own and takes no snapshot of what lies
    // behind it.
    EXPECT_EQ (f.panel.getBackdropCaptureCount(), 0);

    f.panel.openLibraryPanel();
    EXPECT_EQ (f.log.size(), 2);

    f.panel.closeLibraryPanel();
    EXPECT_FALSE (f.panel.isVisible());
    EXPECT_EQ (f.log, juce::StringArray ({ "show a", "opened", "hide a", "closed" }));
    f.panel.closeLibraryPanel();
    EXPECT_EQ (f.log.size(), 4);
}

//==============================================================================
TEST (LibraryPanelPages, FirstPageIsSelectedQuietlyAndHooksFollowTheOpenPanel)
{
    LibrarySlideFixture f;
    EXPECT_EQ (f.panel.getPageCount(), 2);
    EXPECT_EQ (f.panel.getCurrentPageId(), "a") << "the first page, later pages leave it";
    EXPECT_TRUE (f.log.isEmpty()) << "no notification for the first page";

    // Closed: the page changes without hooks.
    f.panel.selectPage (1, false);
    EXPECT_EQ (f.panel.getCurrentPageId(), "b");
    EXPECT_TRUE (f.log.isEmpty());
    // The second argument decides only whether onPageChanged fires, which it does even while the
    // panel is closed. The page hooks depend on the panel being open.
    f.panel.selectPage (0, true);
    EXPECT_EQ (f.log, juce::StringArray ({ "changed a" }));
    f.log.clear();

    f.openFully();
    f.log.clear();
    f.panel.showLibraryPage ("b");
    // The old page is hidden before the new one is shown, and onPageChanged comes last, when the
    // switch is complete. Choosing a page by id notifies without being asked to.
    EXPECT_EQ (f.log, juce::StringArray ({ "hide a", "show b", "changed b" }));
    EXPECT_FALSE (f.panel.getPage (0).content->isVisible());
    EXPECT_TRUE (f.panel.getPage (1).content->isVisible());
    // The content fills the area below the 44 px header, in the panel's own coordinates.
    EXPECT_EQ (f.panel.getPage (1).content->getBounds(), LibraryRect (0, 44, 1000, 616));
    EXPECT_TRUE (f.panel.getTabButton (1)->getToggleState());
    EXPECT_FALSE (f.panel.getTabButton (0)->getToggleState());

    f.log.clear();
    f.panel.selectPage (1, true);
    f.panel.showLibraryPage ("b");
    f.panel.showLibraryPage ("B");
    f.panel.showLibraryPage ("nope");
    // With two pages only 0 and 1 are valid, so 2 and -1 are ignored and the selection stays.
    f.panel.selectPage (2, true);
    f.panel.selectPage (-1, true);
    EXPECT_TRUE (f.log.isEmpty()) << "the selected page again, or none at all: nothing fires";
    EXPECT_EQ (f.panel.getCurrentPageId(), "b");
}

TEST (LibraryPanelPages, ClickingTabsSelectsOnlyEnabledOtherPages)
{
    LibrarySlideFixture f;
    f.openFully();
    f.log.clear();

    const auto click = [] (juce::Button& button)
    {
        // triggerClick only posts the click, so the messages have to be pumped before its effect
        // can be checked.
        button.triggerClick();
        pumpMessagesFor (30);
    };

    click (*f.panel.getTabButton (0));
    EXPECT_TRUE (f.log.isEmpty()) << "clicking the selected tab fires nothing";
    EXPECT_TRUE (f.panel.getTabButton (0)->getToggleState()) << "and keeps it selected";

    // Disabling a page that is not selected leaves the current page alone and runs no hook, as the
    // log compared at the end shows.
    f.panel.setPageEnabled ("b", false);
    f.panel.showLibraryPage ("b");
    EXPECT_EQ (f.panel.getCurrentPageId(), "a") << "a disabled page cannot be shown by id";
    EXPECT_FALSE (f.panel.getTabButton (1)->isEnabled()) << "its tab is dimmed";

    f.panel.setPageEnabled ("b", true);
    click (*f.panel.getTabButton (1));
    EXPECT_EQ (f.panel.getCurrentPageId(), "b");
    EXPECT_EQ (f.log, juce::StringArray ({ "hide a", "show b", "changed b" }));
}

TEST (LibraryPanelPages, WithoutPagesOnlyTheCloseButtonIsLaidOut)
{
    LibraryEnglishScope english;
    LibraryPanel panel (0);
    panel.setSize (1000, 660);
    // Without pages there is no selection: the id is empty and the index is -1, so code that uses
    // the index has to check it first.
    EXPECT_EQ (panel.getCurrentPageId(), "");
    EXPECT_EQ (panel.getSelectedIndex(), -1);
    EXPECT_EQ (panel.getCloseButton().getBounds(), LibraryRect (958, 7, 30, 30));
    EXPECT_EQ (panel.getEmbeddedBackground(), nullptr);
    EXPECT_EQ (panel.getCloseButton().getDisplayStyle(), ToggleIconButtonComponent::outlineCircle);
    // The button acts as a plain push button: a click does not leave it switched on.
    EXPECT_FALSE (panel.getCloseButton().getClickingTogglesState());
    EXPECT_TRUE (panel.getCloseButton().hasIcon());
}

TEST (LibraryPanelPages, CloseButtonClosesASlidingPanelThenReports)
{
    for (const auto mode : { 0, 1 })
    {
        SCOPED_TRACE (mode);
        LibrarySlideFixture f (mode);
        int clicked = 0;
        // Starts as true, so in mode 0 the callback has to run and store false for the check to
        // pass.
        bool openWhenReported = true;
        // Reads the state at the moment of the report. The sliding drawer has already begun to
        // close by then, while an embedded panel is still open and leaves closing to its owner.
        f.panel.onCloseClicked = [&]
        {
            ++clicked;
            openWhenReported = f.panel.isOpen();
        };
        f.openFully();
        f.panel.getCloseButton().triggerClick();
        pumpMessagesFor (30);
        EXPECT_EQ (clicked, 1);
        EXPECT_EQ (openWhenReported, mode == 1) << "only the sliding drawer closes itself";
    }

    // A click that arrives after the panel is gone does nothing.
    auto panel = std::make_unique<LibraryPanel> (0);
    int clicked = 0;
    panel->onCloseClicked = [&clicked]
    { ++clicked; };
    // A copy of the handler outlives the button it came from. Calling it after the panel is
    // destroyed imitates a late click, so the handler must notice that the panel is gone before
    // using it.
    const auto handler = panel->getCloseButton().onClick;
    panel.reset();
    handler();
    EXPECT_EQ (clicked, 0);
}

TEST (LibraryPanelPages, TitlesFollowTheLanguageAndFitTheirTabs)
{
    LibraryEnglishScope english;
    // Declared before the panel, so the panel is destroyed first and leaves a parent that still
    // exists.
    juce::Component parent;
    parent.setSize (1000, 700);
    LibraryPanel panel (0);
    parent.addChildComponent (panel);
    panel.addPage ("presets", "presetpanel_title", std::make_unique<juce::Component>());
    // A key without a translation shows up as the key in square brackets, so a missing title is
    // visible on the tab.
    panel.addPage ("missing", "library_no_such_title", std::make_unique<juce::Component>());
    panel.updateLibrarySlideBounds();

    EXPECT_EQ (panel.getTabButton (0)->getButtonText(), "PRESETS");
    EXPECT_EQ (panel.getTabButton (1)->getButtonText(), "[library_no_such_title]");
    const auto englishWidth = panel.getPage (0).tabTextWidth;
    EXPECT_GT (englishWidth, 0);

    for (const auto& language : LocaleManager::getAvailableLanguages())
    {
        SCOPED_TRACE (language);
        ASSERT_TRUE (LocaleManager::getInstance().loadEmbeddedLanguage (language));
        // The tab title follows the language only once messages are handled, so the loop waits
        // until the text matches the translation. A failed wait returns from the test, and the
        // English scope still cleans up.
        ASSERT_TRUE (pumpMessagesUntil ([&]
                                        { return panel.getTabButton (0)->getButtonText() == LocaleManager::getInstance().translate ("presetpanel_title"); }));
        // Only German is compared with English. The other titles may be wider or narrower, and for
        // them only the fit below is checked.
        if (language == "de")
            EXPECT_GT (panel.getPage (0).tabTextWidth, englishWidth) << "measured again for the new title";

        // A scale of 1 without truncation means that the tab, sized from the measured text plus
        // padding, has room for the title without squeezing it.
        const auto line = panel.getTabButton (0)->fitText();
        EXPECT_FALSE (line.truncated);
        EXPECT_EQ (line.horizontalScale, 1.0f) << "drawn at its full width";
    }
}

//==============================================================================
TEST (LibraryPanelPaint, SlidingPanelPaintsNothingUntilItShows)
{
    LibrarySlideFixture f;
    EXPECT_TRUE (libraryPaintsNothing (renderLibraryOwnPaint (f.panel))) << "at progress 0 not even the separator";
    // Opening makes the panel visible but leaves the progress at 0 until frames run, so it still
    // has nothing to paint.
    f.panel.openLibraryPanel();
    EXPECT_TRUE (libraryPaintsNothing (renderLibraryOwnPaint (f.panel)));

    f.step (0);
    f.step (LibraryPanel::slideMs);
    const auto image = renderLibraryOwnPaint (f.panel);
    EXPECT_FALSE (libraryPaintsNothing (image));
    // Row 44 is the first one below the mode 0 header. The middle of the panel is sampled here,
    // and x = 4 further down, which lies inside the 8 px left free at the edge.
    const auto line = image.getPixelAt (500, 44);
    const auto above = image.getPixelAt (500, 43);
    EXPECT_GT (line.getBrightness(), above.getBrightness()) << "the white separator below the header";
    EXPECT_EQ (image.getPixelAt (4, 44), image.getPixelAt (4, 43)) << "the separator starts 8 px in";
}

TEST (LibraryPanelPaint, EmbeddedPanelDrawsItsSeparatorOverItsBackground)
{
    LibrarySlideFixture f (1);
    f.panel.setBounds (0, 0, 600, 400);
    f.panel.openLibraryPanel();
    juce::Image image (juce::Image::ARGB, 600, 400, true);
    {
        // The inner block ends the Graphics object before the pixels are read, so all drawing is
        // finished by then.
        juce::Graphics g (image);
        // Paints the children too, since the background is a child. The separator has to appear on
        // top of it, at row 52, where the mode 1 header ends, and is compared with the row just
        // below.
        f.panel.paintEntireComponent (g, true);
    }
    EXPECT_GT (image.getPixelAt (300, 52).getBrightness(), image.getPixelAt (300, 53).getBrightness());
}

TEST (LibraryPanelPaint, FrostedCardIsAPlainTintedPane)
{
    LibrarySlideFixture f;
    // The drawer is never opened in this test, so these settings hold from construction and do not
    // depend on a slide or a snapshot.
    const auto& card = f.panel.getFrostedCard();
    EXPECT_EQ (card.getBlurRadius(), 16);
    EXPECT_EQ (card.getCornerRadius(), 15.0f);
    EXPECT_EQ (card.getGrainOpacity(), 0.0f);
    EXPECT_EQ (card.getTint(), Palette::get (Palette::cardTint));
    EXPECT_FALSE (card.isVisible()) << "the card is drawn by the panel, not a child";
    EXPECT_EQ (card.getParentComponent(), nullptr);
}
