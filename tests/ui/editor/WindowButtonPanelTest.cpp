// The GRAPHS control and its popup of analyser-window buttons: the popup's layout and placement,
// opening and closing it, its texts before and after a language change, the loudness power
// toggle, and the binding of the window buttons to their parameters with the real processor, the
// real editor and the real windows (these tests need an X server: xvfb-run).

#include "EditorTestSupport.h"

#include "support/MessagePump.h"
#include "ui/editor/GraphButtonPopup.h"
#include "ui/editor/NavigationMasterPanel.h"
#include "ui/editor/WindowButtonPanel.h"
#include "ui/graphs/AnalyserWindowTestSupport.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/TargetRegistry.h"
#include "ui/widgets/ArrowButtonComponent.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/HorizontalButtonWToggle.h"

#include <gtest/gtest.h>

#include <thread>

using AnalyserWindowTest::ButtonWriteCounter;
using AnalyserWindowTest::DeletionCounter;

namespace
{
// Index of the FFT window both in the popup's rows and in the processor's analyserWindows; its
// parameter is "spectrumButton".
constexpr int fftRow = 3;

/** A processor and a panel, without an editor; the language starts in English with no change
    delivered to the panel yet. */
class WindowButtonPanelTest : public ::testing::Test
{
protected:
    // The language is set and its messages are pumped before the panel exists. Built earlier, the
    // panel could receive that change and lose the construction texts that one of the tests reads.
    void SetUp() override
    {
        LocaleManager::getInstance().setLanguage ("en");
        pumpMessagesFor (20);
        panel = std::make_unique<WindowButtonPanel> (processor->apvts, *processor);
    }

    void TearDown() override
    {
        // The panel goes first, so that it does not react to the resets below. LocaleManager is
        // shared by all tests in the process, hence the return to English and the pump that drains
        // the change before the next test.
        panel = nullptr;
        setCurrentLanguageIndex (processor->apvts, 0);
        LocaleManager::getInstance().setLanguage ("en");
        pumpMessagesFor (20);
    }

    GraphButtonPopup& popup() { return panel->getPopup(); }
    // Normalised value, 0 to 1; a button parameter reads 0.0 for off and 1.0 for on.
    float value (const juce::String& id) { return processor->apvts.getParameter (id)->getValue(); }
    // Listeners run inside this call, on the calling thread; the tests rely on that to tell
    // immediate effects from those that need the message loop.
    void set (const juce::String& id, float v) { processor->apvts.getParameter (id)->setValueNotifyingHost (v); }

    /** Switches the language and waits until the panel has taken it. */
    void switchLanguage (int index, const juce::String& code, const juce::String& expectedGraphsCaption)
    {
        // The index and the code must name the same language. The new caption of the graphs button
        // is the sign that the change has arrived, so it has to differ from the present one, or
        // the wait would end at once.
        setCurrentLanguageIndex (processor->apvts, index);
        ASSERT_TRUE (LocaleManager::getInstance().loadEmbeddedLanguage (code));
        ASSERT_TRUE (pumpMessagesUntil ([&]
                                        { return panel->getGraphsButton().getButtonText() == expectedGraphsCaption; }));
    }

    // The order of these members matters: they are destroyed in reverse, so the panel goes before
    // the processor it refers to, and the data root outlives both.
    ScopedDataRoot dataRoot;
    std::unique_ptr<OVELLimiterAudioProcessor> processor = std::make_unique<OVELLimiterAudioProcessor>();
    std::unique_ptr<WindowButtonPanel> panel;
};

/** Records whether the panel was still visible when the popup was hidden. */
struct PopupHideWatcher : juce::ComponentListener
{
    // Registers itself on the popup for its own lifetime, so it must be destroyed before the popup
    // is.
    PopupHideWatcher (juce::Component& popupToWatch, juce::Component& panelToRead)
        : popup (popupToWatch), panel (panelToRead)
    {
        popup.addComponentListener (this);
    }
    ~PopupHideWatcher() override { popup.removeComponentListener (this); }

    void componentVisibilityChanged (juce::Component& c) override
    {
        // Runs inside the popup's setVisible call, which makes the panel's state at that very
        // moment readable. Showing the popup is ignored, and an empty optional means that no
        // hiding was seen.
        if (!c.isVisible())
            panelVisibleWhenHidden = panel.isVisible();
    }

    juce::Component& popup;
    juce::Component& panel;
    std::optional<bool> panelVisibleWhenHidden;
};

TEST_F (WindowButtonPanelTest, PopupRowsAndPanelLayout)
{
    popup().setSize (GraphButtonPopup::popupWidth, GraphButtonPopup::popupHeight);
    EXPECT_EQ (popup().getCloseButton().getBounds(), juce::Rectangle<int> (168, 8, 24, 24));
    // Rows 0 to 4 fill the left column and rows 5 to 7 the right one. Each row lies 38 below the
    // last, 30 of height plus a gap of 8, and the right column starts at 8 + 88 + 8 = 104.
    const juce::Rectangle<int> expected[] = {
        { 8, 38, 88, 30 }, { 8, 76, 88, 30 }, { 8, 114, 88, 30 }, { 8, 152, 88, 30 }, { 8, 190, 88, 30 }, { 104, 38, 88, 30 }, { 104, 76, 88, 30 }, { 104, 114, 88, 30 },
    };
    for (int row = 0; row < GraphButtonPopup::windowButtonCount; ++row)
        EXPECT_EQ (popup().getWindowButton (row)->getBounds(), expected[row]) << row;

    // The graphs pill is centred in the height; the arrow sits over its right end, in front.
    panel->setSize (170, 60);
    // The pill keeps 5 free on either side: 170 - 10 = 160 wide, and (60 - 30) / 2 = 15 from the
    // top. The arrow is centred in the same way and ends 4 before the pill's right end, at 161 of
    // 165.
    EXPECT_EQ (panel->getGraphsButton().getBounds(), juce::Rectangle<int> (5, 15, 160, 30));
    EXPECT_EQ (panel->getArrowButton().getBounds(), juce::Rectangle<int> (141, 20, 20, 20));
    EXPECT_EQ (panel->getIndexOfChildComponent (&panel->getArrowButton()), panel->getNumChildComponents() - 1);
    // In a panel too small for the pill, the width 4 - 10 stops at 0 and the top, which centring
    // would put at -13, stops at 5.
    panel->setSize (4, 4);
    EXPECT_EQ (panel->getGraphsButton().getBounds(), juce::Rectangle<int> (5, 5, 0, 30));
}

TEST_F (WindowButtonPanelTest, OpeningPlacesThePopupOnceInTheTopLevelAncestorBesideAndAboveThePanel)
{
    struct Case
    {
        int parentWidth;
        juce::Rectangle<int> panelArea; // in the parent's inner holder, which sits at (10, 20)
        juce::Point<int> popupAt;
    };
    const Case cases[] = {
        { 1000, { 0, 400, 170, 50 }, { 184, 178 } },  // 10 + 170 + 4; 20 + 400 - 242
        { 1000, { 800, 400, 170, 50 }, { 800, 178 } }, // no room to the right: width - 200
        { 150, { 0, 400, 100, 50 }, { 0, 178 } },      // narrower than the popup: 0
        { 1000, { 0, 100, 170, 50 }, { 184, 0 } },     // too near the top: 0
    };
    // The popup is 200 x 238 and keeps a gap of 4 to the panel. In the second case 10 + 800 + 170
    // + 4 = 984 leaves no room for 200 within 1000, so x becomes 800; in the third 150 - 200 is
    // negative and becomes 0. In the last, 20 + 100 - 242 is negative too, so y is 0.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.panelArea.toString());
        juce::Component top, holder;
        top.setSize (c.parentWidth, 800);
        top.addAndMakeVisible (holder);
        holder.setBounds (10, 20, c.parentWidth, 700);
        holder.addAndMakeVisible (*panel);
        panel->setBounds (c.panelArea);

        // triggerClick only posts the click, so the popup opens when the message loop runs. The
        // setSelected calls further down notify synchronously and need no pumping.
        panel->getGraphsButton().triggerClick();
        pumpMessagesUntil ([&]
                           { return panel->isPopupOpen(); });
        ASSERT_TRUE (panel->isPopupOpen());
        EXPECT_EQ (popup().getParentComponent(), &top);
        EXPECT_TRUE (popup().isVisible());
        EXPECT_EQ (popup().getBounds(), juce::Rectangle<int> (c.popupAt.x, c.popupAt.y, 200, 238));
        EXPECT_TRUE (panel->getArrowButton().pointsUp() == false);

        // Closed and opened again: still one child, still at the end of the z-order.
        panel->getGraphsButton().setSelected (false, juce::sendNotificationSync);
        EXPECT_FALSE (popup().isVisible());
        EXPECT_EQ (popup().getParentComponent(), &top) << "kept while closed";
        panel->getGraphsButton().setSelected (true, juce::sendNotificationSync);
        // The two children are the holder and the popup. Index 1 is the last and so the front one:
        // reopening adds no second entry and keeps the popup above the holder.
        EXPECT_EQ (top.getNumChildComponents(), 2);
        EXPECT_EQ (top.getIndexOfChildComponent (&popup()), 1);

        panel->closePopup();
        // The panel and its popup belong to the fixture and outlive this turn's parents, so both
        // are detached before top and holder go out of scope.
        top.removeChildComponent (&popup());
        holder.removeChildComponent (panel.get());
    }

    // A new top-level ancestor takes the popup at the next opening.
    juce::Component first, second;
    first.setSize (600, 600);
    second.setSize (600, 600);
    first.addAndMakeVisible (*panel);
    panel->setBounds (0, 300, 100, 40);
    // The arrow has a toggle of its own, and a click on it opens the popup just as the graphs
    // button does.
    panel->getArrowButton().arrowToggle.triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return panel->isPopupOpen(); }));
    EXPECT_EQ (popup().getParentComponent(), &first);
    panel->closePopup();
    // Only the panel moves here; the closed popup is still a child of the first component. The
    // next opening finds the new ancestor and takes the popup along, which leaves the first one
    // with no children.
    second.addAndMakeVisible (*panel);
    panel->getGraphsButton().setSelected (true, juce::sendNotificationSync);
    EXPECT_EQ (popup().getParentComponent(), &second);
    EXPECT_EQ (first.getNumChildComponents(), 0);
    panel->closePopup();
    second.removeChildComponent (&popup());
    second.removeChildComponent (panel.get());
}

TEST_F (WindowButtonPanelTest, TheCloseButtonAndTheNavigationPanelCloseThePopup)
{
    juce::Component top;
    top.setSize (800, 800);
    top.addAndMakeVisible (*panel);
    panel->setBounds (0, 500, 170, 50);
    // With a translated caption in place, the check after closing shows that closing does not
    // bring back the construction text.
    switchLanguage (2, "jp", juce::String::fromUTF8 ("グラフ"));

    panel->getGraphsButton().setSelected (true, juce::sendNotificationSync);
    ASSERT_TRUE (panel->isPopupOpen());
    EXPECT_TRUE (panel->getArrowButton().pointsUp() == false);

    popup().getCloseButton().triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return !panel->isPopupOpen(); }));
    // The close button has to reset the whole group, not just hide the popup: a graphs button left
    // on would need an extra click before the popup could open again.
    EXPECT_FALSE (panel->getGraphsButton().getToggleState());
    EXPECT_TRUE (panel->getArrowButton().pointsUp());
    EXPECT_FALSE (popup().isVisible());
    EXPECT_EQ (popup().getParentComponent(), &top);
    EXPECT_EQ (panel->getGraphsButton().getButtonText(), juce::String::fromUTF8 ("グラフ"));
    EXPECT_FALSE (popup().getCloseButton().getToggleState()) << "the close button does not toggle";

    // The navigation master panel closes an open popup before it hides the panel.
    panel->getGraphsButton().setSelected (true, juce::sendNotificationSync);
    ASSERT_TRUE (popup().isVisible());
    NavigationMasterPanel master;
    {
        // The order matters because the popup is a child of the top-level component, not of the
        // panel. Hiding the panel alone would leave the popup on screen, so the watcher checks
        // that the panel was still visible when the popup went away.
        PopupHideWatcher watcher (popup(), *panel);
        master.setPanels (nullptr, panel.get());
        ASSERT_TRUE (watcher.panelVisibleWhenHidden.has_value());
        EXPECT_TRUE (*watcher.panelVisibleWhenHidden);
    }
    EXPECT_FALSE (panel->isVisible());
    EXPECT_FALSE (panel->isPopupOpen());

    // Shown and opened again, since closeWindowButtons is a second way to the same result and must
    // keep the same order.
    panel->setVisible (true);
    panel->getGraphsButton().setSelected (true, juce::sendNotificationSync);
    {
        PopupHideWatcher watcher (popup(), *panel);
        master.closeWindowButtons();
        ASSERT_TRUE (watcher.panelVisibleWhenHidden.has_value());
        EXPECT_TRUE (*watcher.panelVisibleWhenHidden);
    }
    EXPECT_FALSE (panel->isVisible());
    EXPECT_FALSE (panel->getGraphsButton().getToggleState());
    master.setPanels (nullptr, nullptr);
    top.removeChildComponent (&popup());
    top.removeChildComponent (panel.get());
}

TEST_F (WindowButtonPanelTest, ConstructionTextsUntilTheFirstLanguageChangeThenTheTables)
{
    // These texts come from construction, not from the language tables: row 3 reads SPECTRUM here
    // and FFT after the first language change, and the graphs button goes from GRAPHS to GRAPH.
    const char* initialTexts[] = { "VECTORSCOPE", "POLAR SAMPLE", "POLAR LEVEL", "SPECTRUM", "SPECTROGRAM", "WAVEFORM", "METERING", "LOUD" };
    const char* names[] = { "Vectorscope", "PolarSample", "PolarLevel", "FFT", "Spectrogram", "Waveform", "Metering", "Loudness" };
    EXPECT_EQ (panel->getGraphsButton().getButtonText(), "GRAPHS");
    EXPECT_EQ (popup().getCloseButton().getButtonText(), juce::String::fromUTF8 ("\xe2\x9c\x95"));
    EXPECT_EQ (popup().getCloseButton().getName(), "CloseButton");
    EXPECT_TRUE (popup().getCloseButton().isPlainStyle());
    for (int row = 0; row < GraphButtonPopup::windowButtonCount; ++row)
    {
        auto* button = popup().getWindowButton (row);
        EXPECT_EQ (button->getButtonText(), initialTexts[row]);
        EXPECT_EQ (button->getName(), names[row]);
        EXPECT_TRUE (button->getTooltip().isEmpty());
        // The button flips its own state on a click; a parameter bound to it follows that state.
        EXPECT_TRUE (button->getClickingTogglesState());
    }
    EXPECT_TRUE (popup().getParentComponent() == nullptr) << "unparented until first opened";

    // The language change reaches the popup on the message thread even without a parent.
    switchLanguage (0, "en", "GRAPH");
    const char* english[] = { "VECTOR", "P.SAMPLE", "P.LEVEL", "FFT", "SPECTROGRAM", "WAVEFORM", "METERING", "LOUD" };
    for (int row = 0; row < GraphButtonPopup::windowButtonCount; ++row)
        EXPECT_EQ (popup().getWindowButton (row)->getButtonText(), english[row]) << row;

    // Tooltips: the tables' bytes, with U+2011 (e2 80 91) in rows 2, 3, 4 and 6.
    const juce::String nbHyphen = juce::String::fromUTF8 ("\xe2\x80\x91");
    EXPECT_EQ (popup().getWindowButton (1)->getTooltip(), juce::String::fromUTF8 ("Open Polar Sample window. Shows per\xe2\x80\x91sample stereo position in polar coordinates for detailed spatial inspection."));
    EXPECT_EQ (popup().getWindowButton (3)->getTooltip(), juce::String::fromUTF8 ("Open FFT Spectrum analyzer window. Real\xe2\x80\x91time magnitude spectrum with configurable resolution and display options."));
    // Rows are counted from 0 here, so 1, 2, 3 and 5 are the rows 2, 3, 4 and 6 named above. A
    // plain hyphen in one of these tooltips would fail the check although it looks almost the
    // same.
    for (const int row : { 1, 2, 3, 5 })
        EXPECT_TRUE (popup().getWindowButton (row)->getTooltip().contains (nbHyphen)) << row;
    for (const int row : { 0, 6, 7 })
        EXPECT_FALSE (popup().getWindowButton (row)->getTooltip().contains (nbHyphen)) << row;
    EXPECT_EQ (popup().getWindowButton (4)->getTooltip(), "Open spectrogram window");
    EXPECT_TRUE (panel->getGraphsButton().getTooltip().isEmpty());
    EXPECT_TRUE (popup().getCloseButton().getTooltip().isEmpty());

    switchLanguage (2, "jp", juce::String::fromUTF8 ("グラフ"));
    const char* japanese[] = { "ベクター", "P.サンプル", "P.レベル", "FFT", "スペクトログラム", "波形", "メータリング", "LUFS" };
    // Japanese literals go through fromUTF8 because a juce::String built from a plain char pointer
    // expects ASCII.
    for (int row = 0; row < GraphButtonPopup::windowButtonCount; ++row)
        EXPECT_EQ (popup().getWindowButton (row)->getButtonText(), juce::String::fromUTF8 (japanese[row])) << row;
    EXPECT_EQ (popup().getWindowButton (6)->getTooltip(), juce::String::fromUTF8 ("メータリングウィンドウを開きます。レベルとラウドネスの計測を専用ビューで提供します。"));
    EXPECT_EQ (popup().getWindowButton (4)->getTooltip(), LocaleManager::getInstance().translate ("tooltip_window_spectrogram"));

    // The caption stays when the popup opens and closes.
    juce::Component top;
    top.setSize (600, 600);
    top.addAndMakeVisible (*panel);
    panel->getGraphsButton().setSelected (true, juce::sendNotificationSync);
    EXPECT_EQ (panel->getGraphsButton().getButtonText(), juce::String::fromUTF8 ("グラフ"));
    panel->closePopup();
    top.removeChildComponent (&popup());
    top.removeChildComponent (panel.get());
}

TEST_F (WindowButtonPanelTest, WindowCaptionsFitTheirButtonsInEveryLanguage)
{
    // Fitting depends on the width of the buttons, which are laid out only once the popup has a
    // size.
    popup().setSize (GraphButtonPopup::popupWidth, GraphButtonPopup::popupHeight);
    const auto languages = LocaleManager::getAvailableLanguages();
    for (int index = 0; index < languages.size(); ++index)
    {
        setCurrentLanguageIndex (processor->apvts, index);
        ASSERT_TRUE (LocaleManager::getInstance().loadEmbeddedLanguage (languages[index]));
        pumpMessagesFor (20);
        // Called directly, so that the captions are those of the language just loaded whatever the
        // short pump has delivered.
        popup().localeChanged();
        // The last row is left out: it is the loudness button, which shares its space with the
        // power toggle. The static_cast below is unchecked, so each row visited must really be a
        // HorizontalButton.
        for (int row = 0; row < GraphButtonPopup::windowButtonCount - 1; ++row)
        {
            auto& button = static_cast<HorizontalButton&> (*popup().getWindowButton (row));
            EXPECT_FALSE (button.fitText().truncated) << languages[index] << " " << button.getButtonText();
        }
    }
}

TEST_F (WindowButtonPanelTest, TheLoudnessPowerToggleWritesItsParameterAndFollowsOutsideChanges)
{
    auto& loud = popup().getLoudnessButton();
    EXPECT_FALSE (loud.isToggleOn());
    // Counts from here on, so the expected totals below cover the writes of this test alone.
    ButtonWriteCounter powerWrites (*processor->apvts.getParameter ("loudnessMeterEnabled"));

    // A press on the power toggle: the analysis goes on, the loudness window stays as it was.
    popup().setSize (GraphButtonPopup::popupWidth, GraphButtonPopup::popupHeight);
    loud.setVisible (true);
    {
        // The image takes the button's size, so the popup must have been laid out before this.
        juce::Image image (juce::Image::ARGB, loud.getWidth(), loud.getHeight(), true);
        juce::Graphics g (image);
        loud.paintEntireComponent (g, true); // the toggle's area comes from painting
    }
    const auto centre = loud.getToggleBounds().getCentre();
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    // A hand-made event is needed because triggerClick carries no position, and the position
    // decides whether the power toggle or the button itself is hit. Press and release share one
    // point in the button's own coordinates.
    const juce::MouseEvent press (source, centre, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &loud, &loud, now, centre, now, 1, false);
    loud.mouseDown (press);
    loud.mouseUp (press);
    EXPECT_TRUE (loud.isToggleOn());
    EXPECT_EQ (value ("loudnessMeterEnabled"), 1.0f);
    EXPECT_EQ (powerWrites.writes, 1);
    EXPECT_FALSE (loud.getToggleState());
    EXPECT_EQ (value ("loudnessWindowButton"), 0.0f);
    // Gives a window that was opened by mistake time to appear, since opening may wait for the
    // message loop.
    pumpMessagesFor (30);
    EXPECT_EQ (processor->analyserWindows[7], nullptr);

    // An outside change moves the toggle only after the message loop, and writes nothing back.
    set ("loudnessMeterEnabled", 0.0f);
    // Read before any pumping: the parameter is already off while the toggle still shows the old
    // state.
    EXPECT_TRUE (loud.isToggleOn());
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return !loud.isToggleOn(); }));
    // The join holds up the message thread until the write has returned, so a listener running on
    // the other thread must not wait for the message loop. The toggle can follow only in the pump
    // after it.
    std::thread ([this]
                 { set ("loudnessMeterEnabled", 1.0f); })
        .join();
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return loud.isToggleOn(); }));
    // One write from the press and two from set. A fourth would mean that the toggle had answered
    // an outside change by writing the value back.
    EXPECT_EQ (powerWrites.writes, 3);

    // A popup built while the analysis is on starts with the toggle on.
    GraphButtonPopup second (processor->apvts, *processor);
    EXPECT_TRUE (second.getLoudnessButton().isToggleOn());
}

TEST_F (WindowButtonPanelTest, SyncWritesOnlyWhereTheParameterDiffersFromTheWindows)
{
    panel = nullptr; // no attachments: the sync alone
    auto* hidden = processor->openVectorscopeWindow();
    // Without its callback the window can be hidden while its parameter stays on, which is the
    // mismatch the sync has to find.
    hidden->onVisibilityChanged = nullptr;
    hidden->setVisible (false);
    processor->openPolarSampleWindow();
    set ("spectrumButton", 1.0f); // no window of that kind

    // The counters start after the set-up, whose own writes must not be counted. Four cases
    // follow: a hidden window with its parameter on, a shown window with it on, no window with it
    // on, and no window with it off. The first and third are corrected with one write each; a
    // hidden window counts as closed.
    ButtonWriteCounter vectorscope (*processor->apvts.getParameter ("lissajousButton"));
    ButtonWriteCounter polarSample (*processor->apvts.getParameter ("polarSampleButton"));
    ButtonWriteCounter spectrum (*processor->apvts.getParameter ("spectrumButton"));
    ButtonWriteCounter waveform (*processor->apvts.getParameter ("waveformGraphButton"));
    WindowButtonPanel::syncWindowButtonParameters (processor->apvts, *processor);

    EXPECT_EQ (value ("lissajousButton"), 0.0f);
    EXPECT_EQ (vectorscope.writes, 1);
    EXPECT_EQ (value ("polarSampleButton"), 1.0f);
    EXPECT_EQ (polarSample.writes, 0);
    EXPECT_EQ (value ("spectrumButton"), 0.0f);
    EXPECT_EQ (spectrum.writes, 1);
    EXPECT_EQ (waveform.writes, 0) << "already off, no window";
    EXPECT_NE (processor->analyserWindows[0], nullptr) << "the sync touches no window";
}

TEST_F (WindowButtonPanelTest, DemoTargetsDriveThePopupAndTheButtons)
{
    juce::Component top;
    top.setSize (600, 600);
    top.addAndMakeVisible (*panel);
    panel->setBounds (0, 400, 170, 50);

    // Declared outside the panel's lifetime on purpose: the registry and its targets are still
    // used after the panel has been deleted at the end.
    TargetRegistry registry;
    panel->registerDemoTargets (registry);
    for (const auto* id : { "state.graphsPopupVisible", "button.windowButton.graphsToggle", "button.windowButton.arrow", "button.graphPopup.close", "button.windowButton.vectorscope", "button.windowButton.polarSample", "button.windowButton.polarLevel", "button.windowButton.fft", "button.windowButton.spectrogram", "button.windowButton.waveform", "button.windowButton.metering", "button.windowButton.loudness", "toggle.graphPopup.loudnessPower" })
        EXPECT_NE (registry.findTarget (id), nullptr) << id;
    EXPECT_EQ (registry.findTarget ("toggle.graphPopup.loudnessPower")->kind, "toggle");

    const auto* state = registry.findTarget ("state.graphsPopupVisible");
    EXPECT_EQ ((double) state->getValue(), 0.0);
    // Setting the state acts at once, and so do the close and arrow targets below; none of these
    // checks pumps messages.
    state->setValue (1.0);
    EXPECT_TRUE (panel->isPopupOpen());
    EXPECT_EQ ((double) state->getValue(), 1.0);
    registry.findTarget ("button.graphPopup.close")->activate();
    EXPECT_FALSE (panel->isPopupOpen());
    registry.findTarget ("button.windowButton.arrow")->activate();
    EXPECT_TRUE (panel->isPopupOpen());
    state->setValue (0.0);
    EXPECT_FALSE (panel->isPopupOpen());

    // The window buttons click asynchronously: the FFT window opens on the next turn.
    registry.findTarget ("button.windowButton.fft")->activate();
    // Still empty directly after activate, which proves that the click was posted and not carried
    // out in place.
    EXPECT_EQ (processor->analyserWindows[fftRow], nullptr);
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return processor->analyserWindows[fftRow] != nullptr; }));
    EXPECT_EQ (value ("spectrumButton"), 1.0f);

    const auto* power = registry.findTarget ("toggle.graphPopup.loudnessPower");
    // Goes through to the parameter as a press on the toggle would, without opening the loudness
    // window's button.
    power->setValue (true);
    EXPECT_TRUE ((bool) power->getValue());
    EXPECT_EQ (value ("loudnessMeterEnabled"), 1.0f);

    top.removeChildComponent (&popup());
    top.removeChildComponent (panel.get());
    // The targets stay in the registry when the panel dies, so their callbacks have to notice that
    // it is gone. Getters then give 0 or false and setters have no effect; a callback using a bare
    // panel pointer would read freed memory.
    panel = nullptr;
    EXPECT_EQ ((double) state->getValue(), 0.0) << "a getter of a deleted panel";
    EXPECT_FALSE ((bool) power->getValue());
    state->setValue (1.0); // does nothing
}

//==============================================================================
// With the real editor.

class WindowButtonBindingTest : public EditorTest::EditorFixture
{
protected:
    // The processor owns the window. The pointer is null while no window of that kind exists, and
    // one kept from earlier is invalid once the window has been closed.
    OVELWindowing::OVELMeterWindow* window (int kind) { return processor->analyserWindows[(size_t) kind].get(); }
};

TEST_F (WindowButtonBindingTest, TheSpectrumParameterOpensAndClosesTheWindowWhileAnEditorExists)
{
    // Without an editor only the parameter changes.
    setParameter ("spectrumButton", 1.0f);
    pumpMessagesFor (30);
    EXPECT_EQ (window (fftRow), nullptr);
    // Switched off again so that the editor opens with the parameter and the windows in agreement.
    setParameter ("spectrumButton", 0.0f);

    auto editor = openEditor();
    ASSERT_NE (editor->getMainEditor(), nullptr);
    ASSERT_NE (editor->getMainEditor()->getWindowButtons(), nullptr);

    // On the message thread the window is there as soon as the call returns, so this part needs no
    // pump.
    setParameter ("spectrumButton", 1.0f);
    ASSERT_NE (window (fftRow), nullptr);
    EXPECT_TRUE (window (fftRow)->isVisible());
    EXPECT_EQ (parameter ("spectrumButton"), 1.0f);
    // An empty slot alone does not prove that the window was destroyed; the counter shows that it
    // was deleted, exactly once.
    DeletionCounter deletions;
    deletions.watch (*window (fftRow));
    setParameter ("spectrumButton", 0.0f);
    EXPECT_EQ (window (fftRow), nullptr);
    EXPECT_EQ (deletions.deleted, 1);

    // From another thread: the same once the message loop has run.
    std::thread ([this]
                 { setParameter ("spectrumButton", 1.0f); })
        .join();
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return window (fftRow) != nullptr; }));
    EXPECT_EQ (parameter ("spectrumButton"), 1.0f);
    std::thread ([this]
                 { setParameter ("spectrumButton", 0.0f); })
        .join();
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return window (fftRow) == nullptr; }));
    EXPECT_EQ (parameter ("spectrumButton"), 0.0f);

    // Every kind follows its own parameter, one window at most.
    for (int kind = 0; kind < OVELLimiterAudioProcessor::analyserWindowCount; ++kind)
    {
        const auto id = GraphButtonPopup::windowParameterId (kind);
        SCOPED_TRACE (id);
        setParameter (id, 1.0f);
        ASSERT_NE (window (kind), nullptr);

        // Clicking the lit button closes the window; clicking it again opens a new one.
        auto& button = *editor->getMainEditor()->getWindowButtons()->getPopup().getWindowButton (kind);
        EXPECT_TRUE (button.getToggleState());
        button.triggerClick();
        ASSERT_TRUE (pumpMessagesUntil ([&]
                                        { return window (kind) == nullptr; }));
        EXPECT_EQ (parameter (id), 0.0f);
        button.triggerClick();
        ASSERT_TRUE (pumpMessagesUntil ([&]
                                        { return window (kind) != nullptr; }));
        EXPECT_EQ (parameter (id), 1.0f);
        EXPECT_TRUE (window (kind)->isVisible());
        // Closes the window opened by the second click, so that no kind leaves one behind for the
        // next turn.
        setParameter (id, 0.0f);
        EXPECT_EQ (window (kind), nullptr);
    }
}

TEST_F (WindowButtonBindingTest, AWindowKeptOpenWhileItsParameterWasRestoredOffIsShownAgainNotDuplicated)
{
    auto* kept = processor->openFFTWindow();
    // Nothing listens for window changes without an editor, so the window stays alive with its
    // parameter off.
    setParameter ("spectrumButton", 0.0f); // a restored state; no editor to close the window
    kept->setVisible (false);
    ASSERT_EQ (window (fftRow), kept);

    auto editor = openEditor();
    EXPECT_EQ (window (fftRow), kept) << "opening the editor acts on no window";
    // Would catch a window that was replaced: switching the parameter on has to show the existing
    // one, with no deletion and the same pointer.
    DeletionCounter deletions;
    deletions.watch (*kept);
    setParameter ("spectrumButton", 1.0f);
    EXPECT_EQ (window (fftRow), kept);
    EXPECT_TRUE (kept->isVisible());
    EXPECT_EQ (deletions.deleted, 0);

    // Gone before the counter that watches it.
    editor = nullptr;
    processor->closeFFTWindow();
    EXPECT_EQ (deletions.deleted, 1);
}

TEST_F (WindowButtonBindingTest, ClosingTheEditorWritesTheWindowsStatesIntoTheParameters)
{
    auto editor = openEditor();
    setParameter ("lissajousButton", 1.0f);
    setParameter ("polarSampleButton", 1.0f);
    // Kinds 0 and 1 belong to lissajousButton and polarSampleButton.
    auto* hidden = window (0);
    auto* shown = window (1);
    ASSERT_NE (hidden, nullptr);
    ASSERT_NE (shown, nullptr);
    // Hidden without telling its parameter, which stays on.
    hidden->onVisibilityChanged = nullptr;
    hidden->setVisible (false);
    ASSERT_EQ (parameter ("lissajousButton"), 1.0f);

    // Closing the editor brings the parameters in line with what is on screen: the hidden window's
    // goes from 1.0 to 0.0, the shown one's stays at 1.0. Neither the shown window nor its
    // visibility may change, because the processor, not the editor, owns it.
    editor = nullptr;
    EXPECT_EQ (parameter ("lissajousButton"), 0.0f);
    EXPECT_EQ (parameter ("polarSampleButton"), 1.0f);
    EXPECT_EQ (window (1), shown) << "a shown window outlives the editor";
    EXPECT_TRUE (shown->isVisible());
    // Kinds from 2 on had no window, so closing the editor must leave their parameters off.
    for (int kind = 2; kind < OVELLimiterAudioProcessor::analyserWindowCount; ++kind)
        EXPECT_EQ (parameter (GraphButtonPopup::windowParameterId (kind)), 0.0f);
}

} // namespace
