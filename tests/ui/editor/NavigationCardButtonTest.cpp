// The navigation card: where its texts, toggle and icon go in each mode, the hover rest that
// expands a full card and the delay that collapses it (driven by an injected clock and pointer),
// and the power toggle's notifications.

#include "ui/editor/NavigationCardButton.h"
#include "support/MessagePump.h"
#include "ui/editor/NavigationMasterPanel.h"
#include "ui/theme/FactoryThemePresets.h"
#include "ui/theme/PaletteColours.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/ReadableColours.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <gtest/gtest.h>

namespace
{
using CardMode = NavigationCardButton::Mode;

/** A card in a parent at a known place, with a hand-driven clock and pointer. */
struct CardHoverRig
{
    // Puts the rig in the place of the clock, the mouse and the rail that would own the card. The
    // callbacks capture this, so a rig must stay where it was built and not be copied.
    CardHoverRig()
    {
        parent.setBounds (0, 0, 400, 400);
        parent.addAndMakeVisible (card);
        card.setBounds (100, 100, 180, 54);
        card.collapsedHeight = 54;
        card.expandedHeight = 84;
        card.clock = [this]
        { return now; };
        card.pointerPosition = [this]
        { return pointer; };
        // The card reports the new state and leaves its height to its owner. Resizing here, as an
        // owner would, keeps the bounds that the pointer is tested against in step with the
        // expansion.
        card.onExpandedChanged = [this] (bool e)
        {
            reports.push_back (e);
            card.setSize (180, e ? card.expandedHeight : card.collapsedHeight);
        };
    }

    // The event carries an empty position, so the pointer's place comes from pointerPosition
    // alone. The const_casts are needed because this method is const while MouseEvent takes
    // non-const components.
    juce::MouseEvent event() const
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const auto t = juce::Time::getCurrentTime();
        return juce::MouseEvent (source, {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, const_cast<NavigationCardButton*> (&card), const_cast<NavigationCardButton*> (&card), t, {}, t, 1, false);
    }

    // Time and pointer are set before the call because the handler may read both through the
    // callbacks.
    void enterAt (juce::uint32 t)
    {
        now = t;
        pointer = inside;
        card.mouseEnter (event());
    }
    void exitAt (juce::uint32 t, juce::Point<float> to)
    {
        now = t;
        pointer = to;
        card.mouseExit (event());
    }
    // Calls the timer callback by hand, so no message loop runs and each tick falls on an exact
    // millisecond.
    void tickAt (juce::uint32 t)
    {
        now = t;
        card.timerCallback();
    }

    // The points are in the parent's coordinates, where the card covers x 100 to 280 and y 100 to
    // 154 when collapsed.
    const juce::Point<float> inside{ 150.0f, 120.0f };
    // The toggle sits at (148, 5) in the card and is 25 px square, so in the parent it spans x 248
    // to 273 and y 105 to 130. This point is on the toggle and therefore still over the card.
    const juce::Point<float> onToggle{ 260.0f, 117.0f };
    const juce::Point<float> outside{ 50.0f, 50.0f };

    juce::Component parent;
    NavigationCardButton card{ "card" };
    juce::uint32 now = 0;
    juce::Point<float> pointer;
    std::vector<bool> reports;
};
} // namespace

TEST (NavigationCardButtonTest, TextsToggleAndIconTakeTheirPlacesInEachMode)
{
    struct Case
    {
        const char* name;
        CardMode mode;
        int w, h;
        bool toggle, icon, expanded;
        juce::Rectangle<int> title, description;
        int lines;
    };
    // With a toggle, the title of a 180 px card ends at 12 + 125 = 137, before the toggle at 148;
    // without one it gets 180 - 24 = 156. The description starts at 30 and stops 7 px above the
    // bottom: 54 - 37 = 17 and 84 - 37 = 47. A height of 38 would leave 1 px, so the description
    // is dropped. Height alone does not give more lines: 84 px yields 3 when expanded and 1
    // otherwise. Sizes below the margins give empty boxes, not negative ones.
    const Case cases[] = {
        { "full", CardMode::Full, 180, 54, true, false, false, { 12, 7, 125, 20 }, { 12, 30, 156, 17 }, 1 },
        { "full expanded", CardMode::Full, 180, 84, true, false, true, { 12, 7, 125, 20 }, { 12, 30, 156, 47 }, 3 },
        { "full 84 high, not expanded", CardMode::Full, 180, 84, true, false, false, { 12, 7, 125, 20 }, { 12, 30, 156, 47 }, 1 },
        { "full without toggle", CardMode::Full, 180, 54, false, false, false, { 12, 7, 156, 20 }, { 12, 30, 156, 17 }, 1 },
        { "full, no room for a description", CardMode::Full, 180, 38, true, false, false, { 12, 7, 125, 20 }, {}, 0 },
        { "compact", CardMode::Compact, 180, 40, false, false, false, { 12, 7, 156, 20 }, {}, 0 },
        { "tile with icon", CardMode::Tile, 53, 66, false, true, false, { 6, 30, 41, 32 }, {}, 0 }, // 3.5 + 27 = 30.5 rounds to 30
        { "tile, bare", CardMode::Tile, 53, 66, false, false, false, { 6, 4, 41, 59 }, {}, 0 },
        { "too small", CardMode::Full, 10, 8, true, false, false, { 12, 7, 0, 0 }, {}, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto layout = NavigationCardButton::layoutTexts (c.mode, (float) c.w, (float) c.h, c.toggle, c.icon, c.expanded, true);
        EXPECT_EQ (layout.title, c.title);
        EXPECT_EQ (layout.description, c.description);
        EXPECT_EQ (layout.descriptionLines, c.lines);
    }

    // The card places its children with the same numbers.
    NavigationCardButton card ("card");
    // No mode is set here, and the new card still shows its toggle in the place expected of a full
    // card.
    card.setBounds (0, 0, 180, 54);
    EXPECT_EQ (card.getPowerToggle()->getBounds(), juce::Rectangle<int> (148, 5, 25, 25));
    EXPECT_EQ (card.getSurface()->getBounds(), juce::Rectangle<int> (0, 0, 180, 54));
    EXPECT_TRUE (card.getPowerToggle()->isVisible());

    card.setShowsToggle (false);
    card.setMode (CardMode::Tile);
    card.setIconPath ("M10 20h4V4h-4v16z");
    card.setSize (53, 66);
    ASSERT_NE (card.getIconView(), nullptr);
    // The 25 px icon is centred across the 53 px tile: (53 - 25) / 2 = 14.
    EXPECT_EQ (card.getIconView()->getBounds(), juce::Rectangle<int> (14, 7, 25, 25));
    EXPECT_TRUE (card.getIconView()->isVisible());
    // Both flags start as true so that the call itself has to clear them. The icon lies on top of
    // the card and must let clicks through to it.
    bool iconClicks = true, iconChildClicks = true;
    card.getIconView()->getInterceptsMouseClicks (iconClicks, iconChildClicks);
    EXPECT_FALSE (iconClicks || iconChildClicks);
    EXPECT_FALSE (card.getPowerToggle()->isVisible());

    // An empty path hides the icon view again.
    card.setIconPath ({});
    // The view still exists after the path is cleared; it is hidden, not deleted.
    EXPECT_FALSE (card.getIconView()->isVisible());

    EXPECT_EQ (NavigationCardButton::iconSvg ("M1 2z"),
               "<svg xmlns=\"http://www.w3.org/2000/svg\" height=\"24\" viewBox=\"0 0 24 24\" width=\"24\">"
               "<path d=\"M0 0h24v24H0z\" fill=\"none\"/><path fill=\"white\" d=\"M1 2z\"/></svg>");
}

TEST (NavigationCardButtonTest, ContentSetsTextTooltipAndAnUpperCaseTitle)
{
    NavigationCardButton card ("card");
    // The text handed in keeps its case as button text and tooltip; just the surface's display
    // title is turned into capitals.
    card.setContent ("Graphs", "Open visual analyzers.");
    EXPECT_EQ (card.getButtonText(), "Graphs");
    EXPECT_EQ (card.getTooltip(), "Open visual analyzers.");
    EXPECT_EQ (card.getSurface()->displayTitle, "GRAPHS");
    // The surface covers the whole card, so if it took mouse clicks the button underneath would
    // get none.
    bool clicks = true, childClicks = true;
    card.getSurface()->getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks || childClicks);
}

TEST (NavigationCardButtonTest, ARestOnAFullCardExpandsItAndLeavingCollapsesItAfterTheDelay)
{
    CardHoverRig rig;
    // The rest is measured from this time: 1559 is 559 ms later, one short of the 560 needed, and
    // 1560 is exactly enough.
    rig.enterAt (1000);
    EXPECT_TRUE (rig.card.isHovered());
    EXPECT_TRUE (rig.card.isTimerRunning());

    rig.tickAt (1559);
    EXPECT_TRUE (rig.reports.empty());
    EXPECT_EQ (rig.card.getTimerInterval(), NavigationCardButton::hoverPollMs); // not another 560 ms
    rig.tickAt (1560); // the first tick at which 560 ms have passed
    EXPECT_EQ (rig.reports, std::vector<bool> ({ true }));
    EXPECT_TRUE (rig.card.getSurface()->expandedDetail);

    // Leaving ends the hover at once but not the expansion. The collapse is due 150 ms later, so
    // 2149 is still too early and 2150 is on time.
    rig.exitAt (2000, rig.outside);
    EXPECT_FALSE (rig.card.isHovered());
    rig.tickAt (2149);
    EXPECT_EQ (rig.reports.size(), 1u);
    rig.tickAt (2150);
    EXPECT_EQ (rig.reports, std::vector<bool> ({ true, false }));
    // With the card collapsed and the pointer gone there is nothing left to watch, so the polling
    // ends.
    EXPECT_FALSE (rig.card.isTimerRunning());
    EXPECT_FALSE (rig.card.getSurface()->expandedDetail);
}

TEST (NavigationCardButtonTest, ComingBackOrMovingOntoThePowerToggleKeepsTheExpansion)
{
    CardHoverRig rig;
    rig.enterAt (0);
    rig.tickAt (600);
    ASSERT_TRUE (rig.card.isExpanded());

    // Out and back within 150 ms.
    rig.exitAt (1000, rig.outside);
    // Coming back 100 ms after the exit cancels the collapse that was due at 1150. The ticks at
    // 1300 and 1600 are both past that time and would show one that was left pending. The card is
    // already expanded, so no second report follows either.
    rig.enterAt (1100);
    rig.tickAt (1300);
    rig.tickAt (1600);
    EXPECT_TRUE (rig.card.isExpanded());
    EXPECT_EQ (rig.reports.size(), 1u);

    // Onto the power toggle: the card gets a mouse exit, but the pointer is still over it.
    rig.exitAt (2000, rig.onToggle);
    // The position decides, not the event: a mouse exit with the pointer still inside the card's
    // bounds does not end the hover.
    EXPECT_TRUE (rig.card.isHovered());
    rig.tickAt (2200);
    rig.tickAt (2400);
    EXPECT_TRUE (rig.card.isExpanded());
    EXPECT_TRUE (rig.card.isHovered());

    // Leaving from the toggle: the delay runs from the first tick that finds the pointer outside.
    rig.pointer = rig.outside;
    rig.tickAt (3000);
    EXPECT_TRUE (rig.card.isCollapsePending());
    rig.tickAt (3149);
    EXPECT_TRUE (rig.card.isExpanded());
    rig.tickAt (3150);
    EXPECT_FALSE (rig.card.isExpanded());
    EXPECT_EQ (rig.reports, std::vector<bool> ({ true, false }));
}

TEST (NavigationCardButtonTest, MovingOntoThePowerToggleBeforeTheRestEndsStillExpands)
{
    CardHoverRig rig;
    rig.enterAt (0);
    // This exit must not restart the rest. Counted from 100, the tick at 600 would have just 500
    // ms and no expansion; counted from 0, it has 600.
    rig.exitAt (100, rig.onToggle);
    EXPECT_TRUE (rig.card.isHovered());
    EXPECT_TRUE (rig.card.isTimerRunning()); // the poll goes on while the pointer rests on the toggle
    EXPECT_FALSE (rig.card.isCollapsePending());
    rig.tickAt (600);
    EXPECT_TRUE (rig.card.isExpanded());
    EXPECT_EQ (rig.reports, std::vector<bool> ({ true }));
}

TEST (NavigationCardButtonTest, CompactAndTileCardsNeverExpandAndLeavingFullCollapsesAtOnce)
{
    for (const auto mode : { CardMode::Compact, CardMode::Tile })
    {
        CardHoverRig rig;
        rig.card.setMode (mode);
        rig.enterAt (0);
        // Far longer than the 560 ms rest, so the card stays small because of its mode and not for
        // lack of time.
        rig.tickAt (5000);
        EXPECT_FALSE (rig.card.isExpanded());
        EXPECT_TRUE (rig.card.isHovered());
        EXPECT_TRUE (rig.card.isTimerRunning()); // polls while the pointer is over it
        rig.pointer = rig.outside;
        // With no expansion to undo there is no 150 ms wait: the first tick that finds the pointer
        // outside ends both the hover and the polling.
        rig.tickAt (5033);
        EXPECT_FALSE (rig.card.isHovered());
        EXPECT_FALSE (rig.card.isTimerRunning());
        EXPECT_TRUE (rig.reports.empty());
    }

    CardHoverRig rig;
    rig.enterAt (0);
    rig.tickAt (600);
    ASSERT_TRUE (rig.card.isExpanded());
    // Changing the mode collapses the card within the call, with no tick and no delay, and still
    // reports it so that the owner can take back the extra height.
    rig.card.setMode (CardMode::Tile);
    EXPECT_FALSE (rig.card.isExpanded());
    EXPECT_FALSE (rig.card.hoverExpansionAllowed);
    EXPECT_EQ (rig.reports, std::vector<bool> ({ true, false }));
}

TEST (NavigationCardButtonTest, PowerStateNotifiesOnlyWhenAskedAndClicksLeaveTheCardAlone)
{
    NavigationCardButton card ("card");
    std::vector<bool> told;
    card.onToggle = [&] (bool on)
    { told.push_back (on); };

    // The second argument asks for the callback. Without it the state changes silently, as a
    // caller needs when it merely mirrors a value set elsewhere.
    card.setPowerState (true, false);
    EXPECT_TRUE (card.getPowerState());
    EXPECT_TRUE (told.empty());
    card.setPowerState (true, true); // already on: nothing
    EXPECT_TRUE (told.empty());
    card.setPowerState (false, true);
    EXPECT_EQ (told, std::vector<bool> ({ false }));

    card.getPowerToggle()->triggerClick();
    // triggerClick posts the click, so the loop has to run before the callback is heard.
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return told.size() == 2; }));
    EXPECT_EQ (told, std::vector<bool> ({ false, true }));
    // Power and selection are separate states: a click on the toggle inside the card must not also
    // select the card.
    EXPECT_FALSE (card.getToggleState());
}

TEST (NavigationCardButtonTest, TextsReadInEveryModeAndStateInEveryTheme)
{
    // The seeds under test: the ten factory themes, the gallery's light seeds and a yellow
    // accent (the brightest selection) on dark and light backgrounds.
    std::vector<std::pair<juce::String, ThemeSeeds>> themes;
    for (int i = 0; i < factoryThemePresetCount; ++i)
        themes.push_back ({ "factory " + juce::String (i + 1), factoryThemePreset (i) });
    ThemeSeeds light;
    light.backgroundBase = juce::Colour (0xFFF2F0F5);
    light.sunlightPanelBacking = true;
    themes.push_back ({ "light gallery", light });
    ThemeSeeds yellowDark;
    yellowDark.accentPrimary = juce::Colour (0xFFFFEB3B);
    themes.push_back ({ "yellow accent, dark", yellowDark });
    auto yellowLight = light;
    yellowLight.accentPrimary = juce::Colour (0xFFFFEB3B);
    themes.push_back ({ "yellow accent, light", yellowLight });

    struct CardShape
    {
        const char* name;
        CardMode mode;
        int w, h;
        bool toggle, icon, expanded;
    };
    const CardShape shapes[] = {
        { "full", CardMode::Full, 170, 54, true, false, false },
        { "full expanded", CardMode::Full, 170, 84, true, false, true },
        { "compact", CardMode::Compact, 170, 40, false, false, false },
        { "tile with icon", CardMode::Tile, 53, 66, false, true, false },
        { "tile with toggle", CardMode::Tile, 53, 66, true, false, false },
    };

    // The theme manager is shared by the whole process, so the seeds in use are kept here and put
    // back at the end.
    auto& themeManager = Theme::ThemeManager::getInstance();
    const auto previous = themeManager.getSeeds();
    for (const auto& [themeName, seeds] : themes)
    {
        themeManager.setSeeds (seeds);
        // Delivers the queued change messages now, so that the cards below are built with the new
        // palette in force.
        themeManager.dispatchPendingMessages();
        for (const auto& shape : shapes)
            for (const auto selected : { false, true })
                for (const auto hovered : { false, true })
                {
                    SCOPED_TRACE (themeName + ", " + shape.name + (selected ? ", selected" : "") + (hovered ? ", hovered" : ""));
                    // On a rail's body in a master panel's body, as in the editor.
                    NavigationMasterPanel master, rail;
                    // The extra 10 px leave a border of 5 px around the card, which sits at (5,
                    // 5).
                    master.setBounds (0, 0, shape.w + 10, shape.h + 10);
                    master.addAndMakeVisible (rail);
                    rail.setBounds (master.getLocalBounds());
                    NavigationCardButton card ("card");
                    rail.addAndMakeVisible (card);
                    card.setTopLeftPosition (5, 5);
                    card.setShowsToggle (shape.toggle);
                    card.setMode (shape.mode);
                    card.setIconPath (shape.icon ? "M10 20h4V4h-4v16z" : "");
                    card.setSize (shape.w, shape.h);
                    card.setToggleState (selected, juce::dontSendNotification);
                    auto& surface = *card.getSurface();
                    // Hover and expansion are set on the surface directly, which gives each state
                    // without a clock, a pointer or a timer.
                    surface.hovered = hovered;
                    surface.expandedDetail = shape.expanded;

                    const auto layout = NavigationCardButton::layoutTexts (shape.mode, (float) shape.w, (float) shape.h, shape.toggle, shape.icon, shape.expanded, true);
                    // Turns a text's box into the range of rows it covers. The fill is then judged
                    // just behind that text, not over the whole card height.
                    const auto rows = [] (juce::Rectangle<int> r)
                    { return juce::Range<float> ((float) r.getY(), (float) r.getBottom()); };
                    // The strength of the selection can depend on the theme, so the value the
                    // surface really uses goes into both contrast checks below.
                    const auto alpha = surface.selectionGradientAlpha();
                    if (themeName == "factory 1") // the default theme shows the selection in full
                        EXPECT_EQ (alpha, NavigationCardButton::fullSelectionGradientAlpha);
                    const auto title = surface.titleColour();
                    EXPECT_GE (NavigationCardButton::surfaceFill (selected, hovered, (float) shape.h, rows (layout.title), alpha).worstContrast (title), Readable::textRatio);
                    juce::Colour description;
                    // Compact cards and tiles have no description box, so there is no colour to
                    // ask for and nothing to probe later.
                    if (!layout.description.isEmpty())
                    {
                        description = surface.descriptionColour();
                        EXPECT_GE (NavigationCardButton::surfaceFill (selected, hovered, (float) shape.h, rows (layout.description), alpha).worstContrast (description), Readable::textRatio);
                    }

                    // As painted over the bare window background, texts left out: every pixel
                    // under a text keeps the ratio with that text's colour.
                    juce::Image image (juce::Image::ARGB, rail.getWidth(), rail.getHeight(), true);
                    {
                        // The inner scope ends the drawing context before the pixels are read.
                        // Painting goes from back to front: window background, master panel, rail,
                        // then the card's surface moved to the card's position. Calling paint
                        // directly draws a component without its children.
                        juce::Graphics g (image);
                        g.fillAll (Palette::get (Palette::background));
                        master.paint (g);
                        rail.paint (g);
                        g.setOrigin (card.getPosition());
                        surface.paintEntireComponent (g, true);
                    }
                    // Cuts the image down to the card, so that pixel coordinates match the
                    // layout's boxes, which are relative to the card.
                    image = image.getClippedImage (card.getBounds());
                    // Starts at 21, the contrast ratio of black on white, so the first pixel can
                    // only keep or lower it.
                    auto worst = 21.0f;
                    // The selection's underline runs below the texts' boxes (a tile's centred
                    // title box reaches down to it, its glyphs do not).
                    const auto aboveUnderline = shape.h - 5;
                    const auto probe = [&] (juce::Rectangle<int> area, juce::Colour ink)
                    {
                        for (int y = area.getY(); y < juce::jmin (area.getBottom(), aboveUnderline); ++y)
                            for (int x = area.getX(); x < area.getRight(); ++x)
                            {
                                // The ink may be translucent, so it is blended over the pixel
                                // first and the ratio is taken between the blended colour and that
                                // pixel.
                                const auto beneath = image.getPixelAt (x, y);
                                worst = juce::jmin (worst, Readable::contrastRatio (beneath.overlaidWith (ink), beneath));
                            }
                    };
                    probe (layout.title, title);
                    if (!layout.description.isEmpty())
                        probe (layout.description, description);
                    EXPECT_GE (worst, Readable::textRatio);
                }
    }
    // The loop above uses just EXPECT checks, which do not return on failure, so the earlier seeds
    // are put back even when a contrast check fails.
    themeManager.setSeeds (previous);
    themeManager.dispatchPendingMessages();
}
