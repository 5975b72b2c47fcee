// The colour panel on a small parameter tree: its layout in both forms, the fixed header, the
// wheel that scrolls the panel rather than its controls, the undo list, the debounced theme-file
// save, the user slots (also with two panels open at once), the rows' hex
// field, contrast and write-back rules, the picker box, factory themes, a language switch, the
// tour targets, and that its texts fit and read in every language and theme.

#include "ThemeFixture.h"

#include "support/BareProcessor.h"
#include "support/MessagePump.h"
#include "support/ScopedDataRoot.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/TargetRegistry.h"
#include "ui/locale/UITargetIds.h"
#include "ui/theme/BackgroundStyleFactory.h"
#include "ui/theme/ColorPanel.h"
#include "ui/theme/ColorPanelCircles.h"
#include "ui/theme/ColorPanelRows.h"
#include "ui/theme/FactoryThemePresets.h"
#include "ui/theme/PaletteConstants.h"
#include "ui/widgets/FittedText.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/RoundedDropDownContainer.h"
#include "ui/widgets/ToggleIconButtonComponent.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <thread>

namespace
{
/** A tree with the one parameter the panel binds. */
struct ColorPanelTestTree
{
    // The choices come from the style table itself, so the parameter has one entry for each row.
    // The default index 25 is the one the language test expects to find selected at first.
    static juce::AudioProcessorValueTreeState::ParameterLayout layout()
    {
        juce::StringArray choices;
        for (int i = 0; i < BackgroundStyles::count; ++i)
            choices.add (BackgroundStyles::info (i).choiceText);
        juce::AudioProcessorValueTreeState::ParameterLayout l;
        l.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "backgroundStyle", 1 }, "Background Style", choices, 25));
        return l;
    }

    // Declared before the tree, which is built on it and so has to be destroyed first.
    BareProcessor processor;
    juce::AudioProcessorValueTreeState parameters { processor, nullptr, "Parameters", layout() };
};

// A missing or unreadable file gives a void value, and so does any member looked up in it, so the
// callers' checks fail instead of crashing.
juce::var readColorPanelFile() { return juce::JSON::parse (getThemeFilePath().loadFileAsString()); }

// Lets the program's own parser fill a default set of seeds from the file's "current" member, so
// the tests compare values and not the text they were written as.
ThemeSeeds seedsInFile (const juce::var& file)
{
    ThemeSeeds seeds;
    parseSeedsJson (file["current"], seeds);
    return seeds;
}

/** The most children a component has had while watched. */
struct ColorPanelChildWatch : juce::ComponentListener
{
    // Keeps the highest count, so a child that was added and removed again before the test looks
    // is still noticed.
    int most = 0;
    void componentChildrenChanged (juce::Component& component) override { most = std::max (most, component.getNumChildComponents()); }
};

/** The item texts of a menu, a separator as "-". */
juce::StringArray menuTexts (const juce::PopupMenu& menu)
{
    juce::StringArray texts;
    // The iterator starts before the first item, so next() has to succeed before getItem() may be
    // called.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        texts.add (it.getItem().isSeparator ? juce::String ("-") : it.getItem().text);
    return texts;
}

// Gives each test its own data folder, parameter tree and panels. The language manager and the
// theme manager are shared by the whole process, so the language is put back to English both
// before and after a test.
class ColorPanelTest : public ThemeTest
{
protected:
    void SetUp() override
    {
        ThemeTest::SetUp();
        LocaleManager::getInstance().loadEmbeddedLanguage ("en");
        // Gives messages posted by the set-up time to run before the test makes its first panel.
        pumpMessagesFor (5);
    }

    void TearDown() override
    {
        // The panels go first: a panel with a waiting save writes it when destroyed, and that
        // needs the data folder and the tree still in place.
        panels.clear();
        LocaleManager::getInstance().loadEmbeddedLanguage ("en");
        pumpMessagesFor (5);
        ThemeTest::TearDown();
    }

    ColorPanel& makePanel (int width = 480, int height = 896, bool compact = false, bool hosted = false)
    {
        panels.push_back (std::make_unique<ColorPanel> (tree.parameters));
        auto& panel = *panels.back();
        // The two flags are plain members that the layout reads, so they are set before the size.
        // The explicit resized() lays the panel out even where setSize() finds nothing to change.
        panel.compactLayout = compact;
        panel.hostDrawsBackground = hosted;
        panel.setSize (width, height);
        panel.resized();
        return panel;
    }

    /** An edit through the pastel slider, as a user drag reports it. */
    static void editPastel (ColorPanel& panel, int percent) { panel.getPastelRow().slider.setValue (percent, juce::sendNotificationSync); }

    ScopedDataRoot dataRoot; // before the fixture's set-up, which clears the theme file in it
    ColorPanelTestTree tree;
    // Held by pointer, so that the references handed out by makePanel() stay valid when a second
    // panel makes the vector grow.
    std::vector<std::unique_ptr<ColorPanel>> panels;
};

//==============================================================================
TEST_F (ColorPanelTest, NormalLayoutAt480By896)
{
    auto& panel = makePanel();
    EXPECT_FALSE (panel.getViewport().isVerticalScrollBarShown());
    EXPECT_EQ (panel.getScrollContent().getWidth(), 480);
    EXPECT_EQ (panel.getViewport().getViewPositionY(), 0);

    // Button column 112 wide at x 352; circle rows 274 wide from x 41 in the 324 pixels left of it.
    EXPECT_EQ (panel.getUndoButton().getX(), 352);
    EXPECT_EQ (panel.getUndoButton().getWidth(), 112);
    EXPECT_EQ (panel.getFactoryCircle (0).getX(), 41);
    EXPECT_EQ (panel.getFactoryCircle (6).getRight(), 41 + 274);
    EXPECT_EQ (panel.getFactoryCircle (7).getX(), 41);
    // The second row holds factory circles 8 to 10 and then the four user circles. The last user
    // circle is thus the seventh in its row and ends where the row above ends.
    EXPECT_EQ (panel.getUserCircle (3).getRight(), 41 + 274);

    // Save hidden with an empty rectangle; Undo level with row A, Done with row B.
    EXPECT_FALSE (panel.getSaveButton().isVisible());
    EXPECT_TRUE (panel.getSaveButton().getBounds().isEmpty());
    EXPECT_EQ (panel.getUndoButton().getY(), panel.getFactoryCircle (0).getY());
    EXPECT_EQ (panel.getDoneButton().getY(), panel.getFactoryCircle (7).getY());

    // The close button and the system title form a fixed header in the panel itself; the
    // viewport begins below them.
    EXPECT_EQ (panel.getCloseButton().getParentComponent(), &panel);
    EXPECT_EQ (panel.getSystemTitleLabel().getParentComponent(), &panel);
    EXPECT_EQ (panel.getCloseButton().getBounds(), juce::Rectangle<int> (434, 16, 30, 30));
    EXPECT_EQ (panel.getViewport().getBounds(), juce::Rectangle<int> (0, 46, 480, 850));
    // The viewport starts at 46, the label above the box at 12 within it and 30 high, and a gap of
    // 5 follows: 46 + 12 + 30 + 5 = 93.
    EXPECT_EQ (panel.getBackgroundStyleBox()->getScreenY() - panel.getScreenY(), 93) << "where it was before the header was fixed";

    // Own body: cards hidden, the panel paints its black body, rows paint their own.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE (panel.getSectionCard (i).isVisible()) << i;
    EXPECT_FALSE (panel.getRowCard (0).isVisible());
    // The image starts fully transparent and paint() is called on the panel alone, without its
    // children. The alpha at the middle therefore tells whether the panel itself filled its body.
    juce::Image image (juce::Image::ARGB, 480, 896, true);
    {
        juce::Graphics g (image);
        panel.paint (g);
    }
    EXPECT_EQ (image.getPixelAt (240, 448).getAlpha(), 255);

    // Hosted: the section cards 1 to 4 and every row card show; the panel paints nothing itself.
    panel.hostDrawsBackground = true;
    // Setting the flag alone changes nothing on screen; the cards are shown or hidden when the
    // panel is laid out.
    panel.resized();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE (panel.getSectionCard (i).isVisible()) << i;
    // The fifth section card stays hidden in both forms, unlike the four before it.
    EXPECT_FALSE (panel.getSectionCard (4).isVisible());
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE (panel.getRowCard (i).isVisible()) << i;
    juce::Image hosted (juce::Image::ARGB, 480, 896, true);
    {
        juce::Graphics g (hosted);
        panel.paint (g);
    }
    EXPECT_EQ (hosted.getPixelAt (240, 448).getAlpha(), 0);
}

TEST_F (ColorPanelTest, CompactLayoutScrollsAndShowsSave)
{
    auto& panel = makePanel (420, 600, true);
    // The fixed header takes 40 pixels and the content is at least 780 high, which gives the 820.
    EXPECT_GE (panel.getViewport().getY() + panel.getScrollContent().getHeight(), 820);
    EXPECT_TRUE (panel.getSaveButton().isVisible());
    EXPECT_FALSE (panel.getSaveButton().getBounds().isEmpty());
    EXPECT_EQ (panel.getSaveButton().getY(), panel.getUndoButton().getY());

    // The viewport is 560 high and the content 780, so the view can move by up to 220 pixels and
    // 150 is reached in full.
    panel.getViewport().setViewPosition (0, 150);
    EXPECT_EQ (panel.getViewport().getViewPositionY(), 150);

    // A short normal panel scrolls too; a tall one goes back to the top.
    panel.compactLayout = false;
    panel.setSize (480, 700);
    panel.getViewport().setViewPosition (0, 80);
    EXPECT_EQ (panel.getViewport().getViewPositionY(), 80);
    // At 896 the content is exactly as high as the viewport, 850. The scroll range shrinks to
    // nothing and the earlier offset of 80 falls back to 0.
    panel.setSize (480, 896);
    EXPECT_EQ (panel.getViewport().getViewPositionY(), 0);
    EXPECT_FALSE (panel.getViewport().isVerticalScrollBarShown());
}

TEST_F (ColorPanelTest, ScrolledContentPassesBeneathTheFixedHeader)
{
    for (const bool compact : { false, true })
    {
        auto& panel = makePanel (420, 520, compact, true);
        auto& viewport = panel.getViewport();
        auto& styleBox = *panel.getBackgroundStyleBox();
        for (const int y : { 0, 40, 80, 120 })
        {
            viewport.setViewPosition (0, y);
            // The box's place in panel coordinates moves up with the scrolling. In the normal form
            // it starts at 93, so at an offset of 80 it lies at 13, level with the header. The
            // part inside the viewport is what can be seen, and that part must stay clear of the
            // close button.
            const auto box = panel.getLocalArea (&styleBox, styleBox.getLocalBounds());
            const auto shown = box.getIntersection (viewport.getBounds());
            EXPECT_FALSE (shown.intersects (panel.getCloseButton().getBounds())) << compact << " " << y;
            EXPECT_GE (viewport.getY(), panel.getCloseButton().getBottom()) << compact;
        }
    }
}

//==============================================================================
TEST_F (ColorPanelTest, WheelOverAControlScrollsThePanelAndLeavesTheValue)
{
    // A height of 520 is too short for the content, so the wheel has something to scroll.
    auto& panel = makePanel (480, 520);
    auto& viewport = panel.getViewport();
    auto& styleCombo = panel.getBackgroundStyleBox()->getComboBox();
    auto* style = tree.parameters.getParameter ("backgroundStyle");
    // Set before the values are recorded below. It leaves no undo entry, which the depth of 0 at
    // the end relies on.
    panel.getBackingPastelRow (1).setAmount (1.0f); // +100 %, as the report had it

    struct Control
    {
        const char* name;
        juce::Component* component;
    };
    const Control controls[] = {
        { "pastel slider", &panel.getPastelRow().slider },
        { "backing pastel 1", &panel.getBackingPastelRow (0).slider },
        { "backing pastel 2", &panel.getBackingPastelRow (1).slider },
        { "background drop-down", &styleCombo },
        { "hex field", &panel.getColourRow (0).hexEditor },
        { "toggle", &panel.getPanelBackingRow().toggleButton },
    };
    // Recorded after the set-up and before the first wheel turn, so any difference at the end
    // would come from the wheel.
    const auto seedsBefore = panel.getWorkingSeeds();
    const auto styleBefore = style->getValue();

    for (const auto& control : controls)
    {
        // Back to the top for each control. The previous one may have left the view part of the
        // way down, and the check below asks for movement away from 0.
        viewport.setViewPosition (0, 0);
        const auto centre = control.component->getLocalBounds().getCentre().toFloat();
        WidgetTest::wheel (*control.component, centre, -0.5f);
        EXPECT_GT (viewport.getViewPositionY(), 0) << control.name << ": the panel scrolls down";
        const auto down = viewport.getViewPositionY();
        WidgetTest::wheel (*control.component, centre, 0.25f);
        EXPECT_LT (viewport.getViewPositionY(), down) << control.name << ": and back up";
    }

    EXPECT_TRUE (seedsEqual (panel.getWorkingSeeds(), seedsBefore));
    EXPECT_EQ (panel.getBackingPastelRow (1).slider.getValue(), 100.0);
    EXPECT_EQ (style->getValue(), styleBefore);
    // A value turned down and then up again could end where it began and pass the comparisons
    // above. The undo list would still hold the entries.
    EXPECT_EQ (panel.getUndoDepth(), 0u);
}

TEST_F (ColorPanelTest, AClickedSliderTakesTheWheelUntilTheFocusOrAClickGoesElsewhere)
{
    auto& panel = makePanel (480, 520);
    auto& viewport = panel.getViewport();
    auto& slider = panel.getBackingPastelRow (1).slider;
    const auto centre = slider.getLocalBounds().getCentre().toFloat();
    EXPECT_TRUE (slider.getWantsKeyboardFocus()) << "inside the viewport a click gives it the focus";

    WidgetTest::pressDragRelease (slider, centre);
    ASSERT_TRUE (slider.isSelectedByClick());
    // Read after the click, because pressing a slider may itself move its value.
    const auto clicked = slider.getValue();
    viewport.setViewPosition (0, 0);
    WidgetTest::wheel (slider, centre, 0.5f);
    EXPECT_GT (slider.getValue(), clicked);
    EXPECT_EQ (viewport.getViewPositionY(), 0);
    // The slider counts in percent and the seeds in fractions, so 50 on the slider is 0.5 in the
    // theme.
    EXPECT_NEAR (panel.getWorkingSeeds().sunlightStackedPastel, (float) slider.getValue() / 100.0f, 1.0e-4f);

    // The focus leaving it gives the wheel back to the page.
    slider.focusLost (juce::Component::focusChangedByMouseClick);
    EXPECT_FALSE (slider.isSelectedByClick());
    // The view is still at the top here, so a downward turn can move the page, while the slider
    // has to keep this value.
    const auto kept = slider.getValue();
    WidgetTest::wheel (slider, centre, -0.5f);
    EXPECT_EQ (slider.getValue(), kept);
    EXPECT_GT (viewport.getViewPositionY(), 0);

    // So does a mouse-down anywhere else in the program; one on the slider itself keeps it.
    WidgetTest::pressDragRelease (slider, centre);
    auto& other = panel.getPastelRow().slider;
    // The slider decides by the component the event came from. Its own press keeps the selection,
    // and a press on the other slider ends it. The other slider is not selected by this, as its
    // own mouse handler was not called.
    slider.mouseDownAnywhere (WidgetTest::gestureEvent (slider, centre, centre, {}, false));
    EXPECT_TRUE (slider.isSelectedByClick());
    slider.mouseDownAnywhere (WidgetTest::gestureEvent (other, {}, {}, {}, false));
    EXPECT_FALSE (slider.isSelectedByClick());
    EXPECT_FALSE (other.isSelectedByClick());

    // A drag moves the slider and never the page.
    viewport.setViewPosition (0, 0);
    const auto before = slider.getValue();
    // The drag goes 60 pixels down as well as 40 across, a movement a viewport with drag scrolling
    // could take for itself. The flag checked below tells JUCE not to start such a scroll from
    // this slider.
    WidgetTest::pressDragRelease (slider, centre, { 40.0f, 60.0f });
    EXPECT_NE (slider.getValue(), before);
    EXPECT_TRUE (slider.getViewportIgnoreDragFlag());
}

//==============================================================================
TEST_F (ColorPanelTest, UndoKeepsThirtyTwoEntriesAndWalksBack)
{
    auto& panel = makePanel();
    EXPECT_FALSE (panel.getUndoButton().isEnabled());

    // Each value differs from the one before, so each edit adds an entry. The 33rd pushes out the
    // oldest, the state before edit 1, which is why the 32 steps back end at 1 % and not at the
    // starting theme.
    for (int k = 1; k <= 33; ++k)
        editPastel (panel, k);
    EXPECT_EQ (panel.getUndoDepth(), 32u);
    EXPECT_TRUE (panel.getUndoButton().isEnabled());
    EXPECT_NEAR (manager().getSeeds().pastelAmount, 0.33f, 1.0e-6f);

    for (int i = 0; i < 32; ++i)
        panel.getUndoButton().onClick();
    // The state before edit 2 (edit 1 had set 1 %); undoing added nothing.
    EXPECT_NEAR (panel.getWorkingSeeds().pastelAmount, 0.01f, 1.0e-6f);
    EXPECT_NEAR (manager().getSeeds().pastelAmount, 0.01f, 1.0e-6f);
    EXPECT_EQ (panel.getPastelRow().valueLabel.getText(), "1%");
    EXPECT_EQ (panel.getUndoDepth(), 0u);
    EXPECT_FALSE (panel.getUndoButton().isEnabled());

    // Calling onClick goes past the button's disabled state, so the panel itself has to cope with
    // an empty list.
    panel.getUndoButton().onClick(); // nothing left: no change
    EXPECT_NEAR (manager().getSeeds().pastelAmount, 0.01f, 1.0e-6f);
}

TEST_F (ColorPanelTest, UnchangedEditAddsNoUndoEntryButReappliesAndRestartsTheSave)
{
    auto& panel = makePanel();
    // Hands the row the colour it already has, with notification on, so the panel receives an edit
    // that changes nothing.
    panel.getColourRow (2).setRowColour (panel.getWorkingSeeds().accentPrimary, true);
    EXPECT_EQ (panel.getUndoDepth(), 0u);
    // A running timer stands for a save that is still waiting. An edit starts it even when the
    // seeds stay equal.
    EXPECT_TRUE (panel.isTimerRunning());
    EXPECT_EQ (panel.getTimerInterval(), ColorPanel::saveDelayMs);
    EXPECT_TRUE (seedsEqual (manager().getSeeds(), panel.getWorkingSeeds()));
    // The theme walk ran (seeds written to the state) though the seeds did not change.
    EXPECT_TRUE (tree.parameters.state.hasProperty (ThemeStateIds::accentPrimary));
}

//==============================================================================
TEST_F (ColorPanelTest, ABurstOfEditsWritesTheFileOnceAfterTheLast)
{
    auto& panel = makePanel();
    const juce::uint32 colours[] = { 0xFF102030, 0xFF203040, 0xFF304050 };
    // No messages are handled inside the loop, so the timer cannot fire between the edits, however
    // slow the machine is.
    for (auto c : colours)
    {
        panel.getColourRow (0).setRowColour (juce::Colour (c), true);
        EXPECT_TRUE (panel.isTimerRunning());
    }
    EXPECT_FALSE (getThemeFilePath().existsAsFile()) << "nothing is written during the burst";
    EXPECT_EQ (panel.getSaveCount(), 0);

    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return getThemeFilePath().existsAsFile(); }));
    // Three edits end in one write, which means a later edit restarts the delay instead of queuing
    // a save of its own.
    EXPECT_EQ (panel.getSaveCount(), 1);
    EXPECT_FALSE (panel.isTimerRunning());
    EXPECT_EQ (seedsInFile (readColorPanelFile()).backgroundBase, juce::Colour (0xFF304050));

    // Destroying the panel while a save waits writes at once.
    panel.getColourRow (1).setRowColour (juce::Colour (0xFF445566), true);
    // The reference to the panel is dead from here on. The file is read straight afterwards with
    // no messages handled, so the destructor has to write before it returns.
    panels.clear();
    EXPECT_EQ (seedsInFile (readColorPanelFile()).panelTint, juce::Colour (0xFF445566));
}

TEST_F (ColorPanelTest, FileHoldsVersionCurrentAndExactlyFourSlots)
{
    // Six slot entries and a foreign member: the first four are read, four are written back and
    // the foreign member stays.
    const auto entry = juce::JSON::toString (seedsToJson (factoryThemePreset (4)), true);
    ASSERT_TRUE (getThemeFilePath().getParentDirectory().createDirectory());
    // Written before the panel exists, because the slots are expected to be filled as soon as it
    // is built.
    ASSERT_TRUE (getThemeFilePath().replaceWithText ("{\"other\": \"kept\", \"userSlots\": [" + entry + ", null, 7, " + entry + ", " + entry + ", " + entry + "]}"));

    auto& panel = makePanel();
    // The first four entries are a theme, null, 7 and a theme. Neither null nor a number can be
    // read as seeds, so those two slots count as empty; the fifth and sixth entries are ignored.
    const bool expected[] = { true, false, false, true };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (panel.getUserSlots()[(size_t) i].occupied, expected[i]) << i;
        EXPECT_EQ (panel.getUserCircle (i).getButtonText(), "U" + juce::String (i + 1) + (expected[i] ? "*" : "")) << i;
    }

    // Save in the normal layout: hidden, but the button still writes at once.
    panel.getSaveButton().onClick();
    const auto file = readColorPanelFile();
    EXPECT_EQ ((int) file["version"], 2);
    EXPECT_EQ (file["other"].toString(), "kept");
    EXPECT_TRUE (seedsEqual (seedsInFile (file), panel.getWorkingSeeds()));
    ASSERT_NE (file["userSlots"].getArray(), nullptr);
    EXPECT_EQ (file["userSlots"].getArray()->size(), 4);
    // An empty slot keeps its place as null, which reads back as a void value. Were it left out,
    // the slots after it would move up by one.
    EXPECT_TRUE (file["userSlots"][1].isVoid());
    EXPECT_TRUE (file["userSlots"][3].isObject());
}

//==============================================================================
TEST_F (ColorPanelTest, SlotMenusOfferWhatTheSlotAllows)
{
    auto& panel = makePanel();
    // An empty slot offers saving alone; loading and clearing appear once it holds a theme. The
    // slot index counts from 0 and the text from 1, so index 2 is User 3.
    EXPECT_EQ (menuTexts (panel.buildUserSlotMenu (2)), juce::StringArray ("Save current to User 3"));

    // The second number is the menu result: 1 loads, 2 saves, 3 clears, and 0 stands for a menu
    // that was dismissed.
    panel.handleUserSlotMenuResult (2, 2);
    EXPECT_EQ (panel.getUserCircle (2).getButtonText(), "U3*");
    EXPECT_EQ (menuTexts (panel.buildUserSlotMenu (2)),
               juce::StringArray ({ "Load User 3", "Save current to User 3 (overwrite)", "-", "Clear User 3" }));

    // Saving wrote the slot at once, with nulls for the empty ones.
    auto file = readColorPanelFile();
    EXPECT_TRUE (file["userSlots"][2].isObject());
    EXPECT_TRUE (file["userSlots"][0].isVoid());

    // Load brings the slot back with an undo entry; loading equal seeds adds none.
    const auto saved = panel.getWorkingSeeds();
    // Another theme is applied first, so that loading the slot is a real change. The depth goes to
    // 1 here and to 2 with the load; loading once more finds equal seeds and leaves it at 2.
    panel.getFactoryCircle (3).onClick();
    EXPECT_EQ (panel.getUndoDepth(), 1u);
    panel.handleUserSlotMenuResult (2, 1);
    EXPECT_TRUE (seedsEqual (manager().getSeeds(), saved));
    EXPECT_EQ (panel.getUndoDepth(), 2u);
    panel.handleUserSlotMenuResult (2, 1);
    EXPECT_EQ (panel.getUndoDepth(), 2u);

    // Clear empties it in the file and on the circle; a dismissed menu does nothing.
    panel.handleUserSlotMenuResult (2, 3);
    EXPECT_EQ (panel.getUserCircle (2).getButtonText(), "U3");
    file = readColorPanelFile();
    EXPECT_TRUE (file["userSlots"][2].isVoid());
    // The depth checked at the end covers both calls: neither the dismissed menu nor loading the
    // emptied slot may add an entry.
    panel.handleUserSlotMenuResult (2, 0);
    panel.handleUserSlotMenuResult (2, 1); // cleared: Load does nothing
    EXPECT_EQ (panel.getUndoDepth(), 2u);
}

TEST_F (ColorPanelTest, TwoPanelsKeepEachOtherSlots)
{
    // Both panels are built before either saves, so both start with empty slots in memory and can
    // learn of the other's theme just from later updates.
    auto& first = makePanel();
    auto& second = makePanel();

    first.handleUserSlotMenuResult (0, 2);
    // A panel that wrote its own memory alone would now erase slot 1. It has to take up the other
    // panel's stored slot before writing slot 4.
    second.handleUserSlotMenuResult (3, 2);
    EXPECT_EQ (second.getUserCircle (0).getButtonText(), "U1*") << "the other panel's slot is taken up";

    // The first panel's next edit writes the file again without erasing the second's slot.
    const auto savesBefore = first.getSaveCount();
    first.getColourRow (3).setRowColour (juce::Colour (0xFF778899), true);
    // Waits for this panel's own delayed save; the file already exists from the slot saves, so its
    // presence would prove nothing.
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return first.getSaveCount() == savesBefore + 1; }));
    const auto file = readColorPanelFile();
    EXPECT_TRUE (file["userSlots"][0].isObject());
    EXPECT_TRUE (file["userSlots"][3].isObject());
    EXPECT_EQ (first.getUserCircle (3).getButtonText(), "U4*");

    // Clearing in one panel leaves the other's slots as they are.
    second.handleUserSlotMenuResult (0, 3);
    // The first panel had slot 1 filled in the steps above. Saving slot 2 must not bring that
    // cleared theme back from its memory.
    first.handleUserSlotMenuResult (1, 2);
    const auto stored = UserColourSlots::load();
    EXPECT_FALSE (stored[0].occupied);
    EXPECT_TRUE (stored[1].occupied);
    EXPECT_TRUE (stored[3].occupied);
}

//==============================================================================
TEST_F (ColorPanelTest, HexFieldAcceptsSixOrEightDigitsAndRestoresAnythingElse)
{
    struct Case
    {
        const char* typed;
        bool reported;
        juce::uint32 stored;
        const char* shown;
    };
    // Six digits are taken as they are. With eight, the last pair is dropped and the colour is
    // stored opaque, so "#1a2b3c80" gives 1A2B3C. Four digits or none are refused, and the earlier
    // colour is shown again.
    const Case cases[] = { { "#1a2b3c", true, 0xFF1A2B3C, "#1A2B3C" },
                           { "#1a2b3c80", true, 0xFF1A2B3C, "#1A2B3C" },
                           { "#12AB", false, 0xFF0A0B0C, "#0A0B0C" },
                           { "", false, 0xFF0A0B0C, "#0A0B0C" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        ColorPanel::ColourRow row;
        row.setSize (420, 52);
        // A known colour, set without notification, is what the field must fall back to when the
        // typed text is refused.
        row.setRowColour (juce::Colour (0xFF0A0B0C), false);
        std::vector<juce::Colour> reports;
        row.onColourChanged = [&reports] (juce::Colour colour)
        { reports.push_back (colour); };

        // Set without a change message, so that the Return key alone makes the row read the text.
        row.hexEditor.setText (c.typed, false);
        row.hexEditor.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        // The field hands Return on as a message.
        EXPECT_TRUE (pumpMessagesUntil ([&]
                                        { return row.hexEditor.getText() == c.shown; }));
        ASSERT_EQ (reports.size(), c.reported ? 1u : 0u);
        if (c.reported)
            EXPECT_EQ (reports.front(), juce::Colour (c.stored));
        EXPECT_EQ (row.getRowColour(), juce::Colour (c.stored));
        EXPECT_EQ (row.hexEditor.getText(), c.shown);
    }

    // Focus loss commits too: the same colour is reported again.
    ColorPanel::ColourRow row;
    int reports = 0;
    row.onColourChanged = [&reports] (juce::Colour)
    { ++reports; };
    row.hexEditor.setText ("#1a2b3c", false);
    row.commitHexText();
    row.hexEditor.onFocusLost();
    EXPECT_EQ (reports, 2);

    // Typing is limited to nine hex characters and "#".
    row.hexEditor.setText ({}, false);
    // The letters x, y and z are dropped, which leaves "#1234567890". The limit of nine characters
    // then cuts it to "#12345678".
    row.hexEditor.insertTextAtCaret ("#12xyz34567890");
    EXPECT_EQ (row.hexEditor.getText(), "#12345678");
}

TEST_F (ColorPanelTest, HexTextSwitchesFromLightToDarkAtBrightnessPointFiveFive)
{
    using Row = ColorPanel::ColourRow;
    const juce::Colour light (Palette::Fixed::contrastTextLight), dark (Palette::Fixed::contrastTextDark);
    EXPECT_EQ (Row::contrastColourFor (juce::Colours::white), dark);
    EXPECT_NEAR (Row::perceivedBrightness (juce::Colour (0xFF0000FF)), 0.2608f, 1.0e-3f);
    // Pure blue has a brightness of about 0.26, far below the split at 0.55, so it takes the light
    // text although the channel is at full strength.
    EXPECT_EQ (Row::contrastColourFor (juce::Colour (0xFF0000FF)), light);
    // Greys have their own level as brightness.
    EXPECT_EQ (Row::contrastColourFor (juce::Colour::greyLevel (0.54f)), light);
    // The levels 0.54 and 0.56 enclose the split closely, so even a small shift of the threshold
    // would fail one of the two checks.
    EXPECT_EQ (Row::contrastColourFor (juce::Colour::greyLevel (0.56f)), dark);

    // Whatever the split picks, the hex text as painted reads on its swatch.
    Row row;
    // The greys 8A and 8E have levels of about 0.541 and 0.557, one on each side of the split,
    // where light and dark text stand out about equally little. The colour is therefore read from
    // the field as it will be painted and not from the split function.
    for (juce::uint32 c : { 0xFFFFFFFFu, 0xFF0000FFu, 0xFF8A8A8Au, 0xFF8E8E8Eu, 0xFFFF0000u, 0xFF00FF00u, 0xFF101010u })
    {
        row.setRowColour (juce::Colour (c), false);
        const auto text = row.hexEditor.findColour (juce::TextEditor::textColourId);
        EXPECT_GE (Readable::contrastRatio (text, juce::Colour (c)), Readable::textRatio) << juce::String::toHexString ((int) c);
    }
}

TEST_F (ColorPanelTest, PanelWritesNeverCallRowCallbacks)
{
    auto& panel = makePanel();
    // The change reaches the panel as a message, so the test has to wait before it looks at the
    // rows. If filling them in called their callbacks, the panel would take it for an edit, add an
    // undo entry and start the save timer.
    manager().setSeeds (factoryThemePreset (5)); // an edit made elsewhere (another editor)
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return seedsEqual (panel.getWorkingSeeds(), factoryThemePreset (5)); }));
    EXPECT_EQ (panel.getUndoDepth(), 0u);
    EXPECT_FALSE (panel.isTimerRunning()) << "nothing was committed";
    EXPECT_EQ (panel.getColourRow (2).hexEditor.getText(), "#E04DFF");
    EXPECT_EQ (panel.getBackingPastelRow (1).valueLabel.getText(), "+40%");
    EXPECT_EQ (panel.getBackingPastelRow (0).valueLabel.getText(), "+10%");
    EXPECT_TRUE (panel.getPanelBackingRow().getOn());
    EXPECT_EQ (panel.getPanelBackingRow().toggleButton.getButtonText(), "On");

    // Out-of-range amounts are shown limited.
    auto extreme = factoryThemePreset (0);
    // The amounts 3.0 and -2.0 would read 300 % and -200 %; the rows limit them to 100 % and -100
    // %. The second backing row keeps its 0 % and shows that the others do not affect it.
    extreme.pastelAmount = 3.0f;
    extreme.sunlightBasePastel = -2.0f;
    manager().setSeeds (extreme);
    // Waits on the shown text, since that is where the limit becomes visible.
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return panel.getPastelRow().valueLabel.getText() == "100%"; }));
    EXPECT_EQ (panel.getBackingPastelRow (0).valueLabel.getText(), "-100%");
    EXPECT_EQ (panel.getBackingPastelRow (1).valueLabel.getText(), "0%");
    EXPECT_EQ (panel.getUndoDepth(), 0u);
}

TEST_F (ColorPanelTest, RowsReportTheirValues)
{
    auto& panel = makePanel();
    panel.getPastelRow().slider.setValue (35, juce::sendNotificationSync);
    EXPECT_EQ (panel.getPastelRow().valueLabel.getText(), "35%");
    EXPECT_NEAR (panel.getWorkingSeeds().pastelAmount, 0.35f, 1.0e-6f);

    panel.getBackingPastelRow (0).slider.setValue (-20, juce::sendNotificationSync);
    EXPECT_EQ (panel.getBackingPastelRow (0).valueLabel.getText(), "-20%");
    EXPECT_NEAR (manager().getSeeds().sunlightBasePastel, -0.2f, 1.0e-6f);

    // triggerClick() posts the click as a message instead of running it at once, so the result has
    // to be waited for. The slider edits above are synchronous and need no wait.
    panel.getPanelBackingRow().toggleButton.triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return manager().getSeeds().sunlightPanelBacking; }));
    EXPECT_EQ (panel.getPanelBackingRow().toggleButton.getButtonText(), "On");
    // Three rows were edited once each, and each edit left one entry.
    EXPECT_EQ (panel.getUndoDepth(), 3u);
}

//==============================================================================
TEST_F (ColorPanelTest, PickerOpensCentredOneAtATimeAndReportsLive)
{
    // The narrow panel makes the box shrink: 240 less a margin of 8 on both sides leaves 224. Its
    // height of 350 is kept and centred.
    auto& panel = makePanel (240, 896);
    panel.getColourRow (1).swatch.onClick();
    auto* picker = panel.getPickerCallout();
    ASSERT_NE (picker, nullptr);
    EXPECT_EQ (picker->getParentComponent(), &panel);
    EXPECT_EQ (picker->getBounds(), juce::Rectangle<int> (8, (896 - 350) / 2, 224, 350));
    EXPECT_EQ (panel.getUndoDepth(), 0u) << "opening reports nothing";

    // Every colour picked reaches the row and the theme, opaque.
    picker->selector.setCurrentColour (juce::Colour (0x80336699), juce::sendNotificationAsync);
    // The picked colour has an alpha of 0x80, but the row must hold it fully opaque. The selector
    // reports through a message, hence the wait.
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return panel.getColourRow (1).getRowColour() == juce::Colour (0xFF336699); }));
    EXPECT_EQ (manager().getSeeds().panelTint, juce::Colour (0xFF336699));
    picker->selector.setCurrentColour (juce::Colour (0xFF336600), juce::sendNotificationAsync);
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return manager().getSeeds().panelTint == juce::Colour (0xFF336600); }));
    // Picking is live, so each of the two colours leaves its own undo entry, not one for the whole
    // visit to the picker.
    EXPECT_EQ (panel.getUndoDepth(), 2u);

    // Another swatch replaces the box; its X closes it.
    panel.getColourRow (3).swatch.onClick();
    EXPECT_NE (panel.getPickerCallout(), nullptr);
    // Had the first box stayed open beside the new one, there would be five children.
    EXPECT_EQ (panel.getNumChildComponents(), 4) << "viewport, system title, close button and one picker";
    // The click comes from a button inside the box that is to disappear, so the test waits for the
    // box to be gone instead of expecting it on return.
    panel.getPickerCallout()->closeButton.onClick();
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return panel.getPickerCallout() == nullptr; }));
}

TEST_F (ColorPanelTest, FactoryCircleEightAppliesTheLightPresetWithAnUndoEntry)
{
    auto& panel = makePanel();
    // The circles are indexed from 0, so index 7 is the circle labelled eight and applies preset 7
    // of the table.
    panel.getFactoryCircle (7).onClick();
    const auto& seeds = manager().getSeeds();
    EXPECT_TRUE (seedsEqual (seeds, factoryThemePreset (7)));
    EXPECT_NEAR (seeds.pastelAmount, 0.88f, 1.0e-6f);
    EXPECT_NEAR (seeds.sunlightBasePastel, -0.29f, 1.0e-6f);
    EXPECT_NEAR (seeds.sunlightStackedPastel, 1.0f, 1.0e-6f);
    EXPECT_TRUE (seeds.sunlightPanelBacking);
    EXPECT_EQ (panel.getUndoDepth(), 1u);
    EXPECT_TRUE (panel.isTimerRunning());
    EXPECT_EQ (panel.getColourRow (0).hexEditor.getText(), "#FAFAFA");
    // The tooltip counts from one, so the circle at index 2 is called preset 3.
    EXPECT_EQ (panel.getFactoryCircle (2).getTooltip(), "Factory color preset 3");
}

TEST_F (ColorPanelTest, LanguageSwitchKeepsTheStyleAndTheParameter)
{
    auto& panel = makePanel();
    auto* parameter = dynamic_cast<juce::AudioParameterChoice*> (tree.parameters.getParameter ("backgroundStyle"));
    ASSERT_NE (parameter, nullptr);
    auto* box = panel.getBackgroundStyleBox();
    EXPECT_EQ (box->getComboBox().getSelectedItemIndex(), 25);
    EXPECT_EQ (box->getItemText (25), "Synth Terrain");

    *parameter = 5;
    // The parameter was set from outside the chooser, and the chooser catches up through a
    // message.
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return box->getComboBox().getSelectedItemIndex() == 5; }))
        << "the chooser follows the parameter";

    ASSERT_TRUE (LocaleManager::getInstance().loadEmbeddedLanguage ("de"));
    panel.localeChanged();
    // The item texts are replaced in the new language. The selection has to come back without
    // being reported as a choice, or the rebuild would write to the parameter.
    EXPECT_EQ (box->getComboBox().getSelectedItemIndex(), 5);
    EXPECT_EQ (parameter->getIndex(), 5);
    EXPECT_EQ (box->getItemText (0), LocaleManager::getInstance().translate ("colorpanel_background_style_orbs"));
    EXPECT_EQ (panel.getTitleLabel().getText(), LocaleManager::getInstance().translate ("colorpanel_title"));
    EXPECT_TRUE (box->isAttached());

    // The rebuilt chooser still sets the parameter.
    box->getComboBox().setSelectedItemIndex (9, juce::sendNotificationSync);
    EXPECT_EQ (parameter->getIndex(), 9);

    // Called from another thread, the change is carried out on the message thread.
    ASSERT_TRUE (LocaleManager::getInstance().loadEmbeddedLanguage ("en"));
    std::thread other ([&panel]
                       { panel.localeChanged(); });
    other.join();
    // The thread has finished but no message has been handled yet, so the title must still be the
    // German one. Changing the label directly on the other thread would already show the English
    // text here.
    EXPECT_NE (panel.getTitleLabel().getText(), "Color Theme") << "not on the calling thread";
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return panel.getTitleLabel().getText() == "Color Theme"; }));
}

//==============================================================================
TEST_F (ColorPanelTest, TourTargetsCoverEveryControlAndActLikeClicks)
{
    auto& panel = makePanel();
    int closes = 0;
    panel.onCloseRequested = [&closes]
    { ++closes; };

    TargetRegistry registry;
    panel.registerDemoTargets (registry);
    EXPECT_EQ (registry.size(), 20u);
    // The bare ids serve as prefixes. The registered targets carry a number after them, counted
    // from 1, so "2" after the user slot prefix leads to the circle at index 1.
    EXPECT_EQ (registry.findTarget (UITargetIds::buttonColorFactoryPreset), nullptr);
    EXPECT_EQ (registry.findTarget (UITargetIds::buttonColorUserSlot), nullptr);
    EXPECT_EQ (registry.findTarget (UITargetIds::panelColor)->kind, "panel");
    const auto* style = registry.findTarget (UITargetIds::controlColorBackgroundStyle);
    ASSERT_NE (style, nullptr);
    EXPECT_EQ (style->kind, "slider");
    EXPECT_EQ (style->parameterId, "backgroundStyle");
    for (int n = 1; n <= 10; ++n)
        ASSERT_NE (registry.findTarget (UITargetIds::buttonColorFactoryPreset + juce::String (n)), nullptr) << n;
    const auto* slot2 = registry.findTarget (UITargetIds::buttonColorUserSlot + "2");
    ASSERT_NE (slot2, nullptr);
    EXPECT_EQ (slot2->component.get(), &panel.getUserCircle (1));
    EXPECT_EQ (slot2->kind, "button");

    // factoryPreset8 acts as a click: theme, undo entry, save timer.
    registry.findTarget (UITargetIds::buttonColorFactoryPreset + "8")->activate();
    // Activating a target posts the click, so the theme, the undo entry and the timer are checked
    // after the undo list has grown.
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return panel.getUndoDepth() == 1; }));
    EXPECT_TRUE (seedsEqual (manager().getSeeds(), factoryThemePreset (7)));
    EXPECT_TRUE (panel.isTimerRunning());

    // save writes the file though the button is hidden in this layout.
    registry.findTarget (UITargetIds::buttonColorSave)->activate();
    // Selecting the preset started a delayed save as well, so the count may already be above one
    // when it is looked at. The check therefore asks for at least one.
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return panel.getSaveCount() >= 1; }));
    EXPECT_TRUE (getThemeFilePath().existsAsFile());

    // userSlot2 opens its slot's menu, inside the panel's top-level component (the panel here).
    // The menu is watched as it is added: the framework dismisses a menu at once when another
    // process holds the display's focus, as other test processes sharing the display may.
    panel.addToDesktop (0);
    panel.setVisible (true);
    ColorPanelChildWatch watch;
    watch.most = panel.getNumChildComponents();
    // The count before the menu opens. The watch starts from the same number, so it goes above it
    // as soon as one more child is added, even if that child is gone again by the next look.
    const auto childrenBefore = watch.most;
    panel.addComponentListener (&watch);
    registry.findTarget (UITargetIds::buttonColorUserSlot + "2")->activate();
    EXPECT_TRUE (pumpMessagesUntil ([&]
                                    { return watch.most > childrenBefore; }));
    // The watch is a local object and has to be taken off the panel before it goes out of scope,
    // as the panel lives on and would call it.
    panel.removeComponentListener (&watch);
    juce::PopupMenu::dismissAllActiveMenus();
    pumpMessagesFor (20);

    registry.findTarget (UITargetIds::buttonColorClose)->activate();
    // Unlike the presets, closing is reported before activate() returns, so no messages need to be
    // handled in between.
    EXPECT_EQ (closes, 1);

    // After the panel is gone the targets do nothing.
    const auto close = registry.findTarget (UITargetIds::buttonColorClose)->activate;
    // The functions are copied out of the registry to be called once the panel is destroyed. They
    // have to notice by themselves that it is gone, and the unchanged close count shows that the
    // callback was not reached.
    const auto preset = registry.findTarget (UITargetIds::buttonColorFactoryPreset + "1")->activate;
    panels.clear();
    close();
    preset();
    pumpMessagesFor (20);
    EXPECT_EQ (closes, 1);
}

//==============================================================================
TEST_F (ColorPanelTest, EveryOneLineTextFitsInEveryLanguage)
{
    // Loaded before anything is measured, so that the Japanese texts are judged by the widths of
    // that face.
    InterfaceFonts::loadJapaneseFace();
    for (const auto compact : { false, true })
    {
        auto& panel = compact ? makePanel (420, 600, true, true) : makePanel();
        for (const auto& code : LocaleManager::getAvailableLanguages())
        {
            SCOPED_TRACE (code + (compact ? " compact" : ""));
            ASSERT_TRUE (LocaleManager::getInstance().loadEmbeddedLanguage (code));
            // On the message thread this takes effect at once, so the texts can be measured
            // without waiting for a message.
            panel.localeChanged();

            std::vector<juce::Label*> labels { &panel.getSystemTitleLabel(), &panel.getTitleLabel(), &panel.getSubtitleLabel(), &panel.getBackgroundSectionLabel(), &panel.getThemePresetsLabel() };
            std::vector<ColorPanel::RowBase*> rows { &panel.getColourRow (0), &panel.getColourRow (1), &panel.getColourRow (2), &panel.getColourRow (3),
                                                     &panel.getPastelRow(), &panel.getPanelBackingRow(), &panel.getBackingPastelRow (0), &panel.getBackingPastelRow (1) };
            for (auto* row : rows)
            {
                labels.push_back (&row->nameLabel);
                // A description too long for a narrow row scrolls instead of being cut.
                const auto& description = row->descriptionLabel;
                EXPECT_TRUE (description.getMarquee().active || description.getMarquee().textWidth <= description.getTextArea().getWidth()) << description.getText();
                EXPECT_GT (description.getWidth(), 0);
            }
            // The text may be narrowed down to the smallest caption scale first; the check fails
            // where it would still be cut at that scale.
            for (auto* label : labels)
                EXPECT_FALSE (fitOneLine (label->getFont(), label->getText(), (float) label->getWidth(), minimumCaptionScale).truncated) << label->getText();

            // Save is hidden with an empty rectangle in the normal form. No text would fit in it,
            // so hidden buttons are passed over.
            for (auto* button : { &panel.getUndoButton(), &panel.getSaveButton(), &panel.getDoneButton() })
                if (button->isVisible())
                    EXPECT_FALSE (button->fitText().truncated) << button->getButtonText();

            auto& toggle = panel.getPanelBackingRow().toggleButton;
            const auto toggleFont = toggle.getLookAndFeel().getTextButtonFont (toggle, toggle.getHeight());
            // Sixteen pixels of the toggle's width are kept free of text, so its word has to fit
            // in what remains.
            EXPECT_FALSE (fitOneLine (toggleFont, toggle.getButtonText(), (float) toggle.getWidth() - 16.0f).truncated) << toggle.getButtonText();

            auto* box = panel.getBackgroundStyleBox();
            for (int i = 0; i < BackgroundStyles::count; ++i)
            {
                // The items are measured in capitals, which usually need more room than the
                // mixed-case text, and with 40 pixels of the box left free.
                const auto text = box->getItemText (i).toUpperCase();
                EXPECT_FALSE (fitOneLine (InterfaceFonts::font (14.0f, juce::Font::bold), text, (float) box->getWidth() - 40.0f).truncated) << text;
            }
        }
    }
}

TEST_F (ColorPanelTest, OwnTextsReadInEveryFactoryThemeOnEitherBody)
{
    auto& panel = makePanel();
    for (int preset = 0; preset < factoryThemePresetCount; ++preset)
        for (const auto hosted : { false, true })
        {
            SCOPED_TRACE (juce::String (preset + 1) + (hosted ? " hosted" : " own body"));
            // The body is chosen before the preset is clicked, so that applying the theme works
            // out the text colours against the surface that is checked below.
            panel.hostDrawsBackground = hosted;
            panel.getFactoryCircle (preset).onClick();

            const auto surface = panel.surfaceFill();
            // These labels stand directly on the panel's body, so they are held against its
            // surface. The row texts further down are held against the row's own fill instead, and
            // the worst contrast over the fill is what counts.
            for (auto* label : { &panel.getTitleLabel(), &panel.getSubtitleLabel(), &panel.getThemePresetsLabel() })
                EXPECT_GE (surface.worstContrast (label->findColour (juce::Label::textColourId)), Readable::textRatio) << label->getText();

            auto& row = panel.getPastelRow();
            const auto fill = row.rowFill();
            for (auto* label : { &row.nameLabel, &row.valueLabel })
                EXPECT_GE (fill.worstContrast (label->findColour (juce::Label::textColourId)), Readable::textRatio) << label->getText();
            EXPECT_GE (fill.worstContrast (row.descriptionLabel.getTextColour()), Readable::textRatio);

            auto& circle = panel.getFactoryCircle (0);
            // The idle circle's fill is laid over the panel's surface first, so its text is
            // checked against the combined colour that ends up behind it.
            EXPECT_GE (Readable::Fill::over (surface, juce::Colour (ColorPanel::PresetCircleButton::idleFill)).worstContrast (circle.textColour (false)), Readable::textRatio);
        }
}

} // namespace
