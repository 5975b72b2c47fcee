// The EQ panel over a real EQ stage: its rows as laid out, the FIR/SOS slots by click, host
// automation and a restored state, the power toggle set from another thread, curve imports
// through the stage and its design worker up to "Ready", failed imports, one chooser at a time,
// CLEAR, dialogs that replace each other, the analyser host's two layouts, and texts in every
// language.

#include "ui/posteq/PostDSPEQPanel.h"

#include "dsp/posteq/EqStageFixture.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "support/MessagePump.h"
#include "ui/editor/CustomErrorDialog.h"
#include "ui/editor/CustomNotificationDialog.h"
#include "ui/editor/DrawnTextCheck.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/TargetRegistry.h"
#include "ui/locale/UITargetIds.h"
#include "ui/posteq/PostDSPEQGraphHost.h"
#include "ui/theme/FactoryThemePresets.h"
#include "ui/theme/ThemeChange.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/KitColours.h"
#include "ui/widgets/LabelComponent.h"
#include "ui/widgets/FittedText.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/RotaryKnobContainer.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
using R = juce::Rectangle<int>;
using Panel = PostDSPEQPanel;

constexpr int patientMs = 60000; // a loaded sanitizer build designs slowly

// TRUEFORM_TEST_FIXTURES comes from the build as a path. juce::File expects an absolute one, so
// the build must not define it relative to a working directory.
juce::File curveFixture (const char* name)
{
    return juce::File (TRUEFORM_TEST_FIXTURES).getChildFile ("curves").getChildFile (name);
}

/** Runs the stage's blocks on a thread of its own, as the audio thread would. */
struct AudioThread
{
    // The thread starts inside the initialiser list, so everything its lambda reads must already
    // be initialised. That holds because eq and stop are declared before thread. The EqStage must
    // outlive this object, since only a reference is kept.
    explicit AudioThread (EqStage& eqToRun)
        : eq (eqToRun), thread ([this]
                                {
                                    juce::AudioBuffer<float> block (2, eq.blockSize);
                                    while (!stop.load())
                                    {
                                        // The stage gets the same buffer on every pass, so it is
                                        // emptied first. Otherwise whatever process left in it
                                        // would be the next input.
                                        block.clear();
                                        eq.stage->process (block);
                                        // A short rest between blocks keeps the loop from taking a
                                        // whole core away from the design worker and the message
                                        // thread. It makes no attempt at real-time pacing.
                                        std::this_thread::sleep_for (std::chrono::milliseconds (1));
                                    } })
    {
    }
    // The flag must be set before the join, or the loop would never end. The join itself is
    // required: destroying a std::thread that is still joinable terminates the program.
    ~AudioThread()
    {
        stop.store (true);
        thread.join();
    }

    // Members are initialised in the order declared here, not in the order of the initialiser
    // list. Moving thread above stop or eq would let the loop read members that do not exist yet.
    EqStage& eq;
    std::atomic<bool> stop{ false };
    std::thread thread;
};

/** A panel over a stand-alone EQ stage (no processor, so no analyser host), inside a parent as
    every callback needs, with the chooser replaced: a launch is recorded, not shown. */
struct EqPanelFixture
{
    explicit EqPanelFixture (int w = 1000, int h = 700)
    {
        // The tests compare literal English texts and the LocaleManager is one shared instance, so
        // the language is set before the panel is built, whatever an earlier test left behind.
        LocaleManager::getInstance().loadEmbeddedLanguage ("en");
        parent.setSize (w, h);
        panel = std::make_unique<Panel> (eq.host.tree, *eq.stage, nullptr);
        // Only the answering callback is kept and the chooser itself is ignored. A test answers by
        // calling that callback with a file, at the moment it chooses, on the message thread.
        panel->chooserLauncher = [this] (juce::FileChooser&, std::function<void (const juce::File&)> done)
        { launches.push_back (std::move (done)); };
        parent.addAndMakeVisible (*panel);
        panel->setBounds (0, 0, w, h);
    }

    ~EqPanelFixture()
    {
        // The recorded callbacks come from the panel, so they go first. The panel follows while
        // its parent component and the EQ stage it refers to are still alive. Both calls are
        // harmless when a test has already reset the panel.
        launches.clear();
        panel.reset();
    }

    /** IMPORT FILE as a user clicks it, then the chooser answering with this file. */
    void importFile (const juce::File& file)
    {
        // Answered launches stay in the list, so a test may import several files in a row. What
        // counts is one more entry than before, not a total of one.
        const auto before = launches.size();
        clickAndSettle (panel->getImportButton());
        // A failing ASSERT only leaves this helper, not the calling test, which goes on with its
        // own checks. Returning here also avoids calling back() on an empty list.
        ASSERT_EQ (launches.size(), before + 1);
        // The callback is copied before it runs, so it stays valid even if the call were to change
        // the launches vector.
        auto done = launches.back();
        done (file);
    }

    /** Clicks (posted, as a user's click is) and runs the loop until the click has been handled. */
    static void clickAndSettle (juce::Button& button)
    {
        button.triggerClick();
        settle();
    }

    /** Runs every message posted so far. */
    static void settle()
    {
        // The flag is shared with the posted lambda rather than kept on the stack. If the wait
        // times out, the message can still run later and must not write to a local that is gone.
        auto done = std::make_shared<std::atomic<bool>> (false);
        // Messages run in the order they were posted, so this one marks the end of those already
        // queued. Messages posted by the handlers that run meanwhile land behind it and are not
        // waited for; a test that depends on those needs another settle or its own pump condition.
        juce::MessageManager::callAsync ([done]
                                         { done->store (true); });
        ASSERT_TRUE (pumpMessagesUntil ([done]
                                        { return done->load(); }, patientMs));
    }

    // Counts visible direct children whose runtime type name contains the text. The form of typeid
    // names depends on the compiler, hence contains and not equality. Passing "Dialog" matches
    // both CustomErrorDialog and CustomNotificationDialog, so a count of 0 rules out either kind.
    int dialogsOf (const juce::String& typeName) const
    {
        int count = 0;
        for (auto* child : panel->getChildren())
            if (child->isVisible() && juce::String (typeid (*child).name()).contains (typeName))
                ++count;
        return count;
    }

    juce::String status() const { return panel->getStatusLabel().getText(); }

    // The result may be null when the graph holds no series of this type, so the wait conditions
    // test the pointer before they read valid.
    const FilterGraphPanel::CurveSeries* series (GraphDataType type) const { return panel->getFilterGraph().getCurveSeries ((int) type); }

    // Members are destroyed in reverse order: launches, panel, parent, then eq. The panel was
    // given references into eq, so eq has to stay declared ahead of it.
    EqStage eq;
    juce::Component parent;
    std::unique_ptr<Panel> panel;
    std::vector<std::function<void (const juce::File&)>> launches;
};

/** A copy of a file in a fresh temporary folder, under the name given. */
struct TemporaryCurveFile
{
    // The folder member already has its path when this body runs, because default member
    // initialisers come first. It needs to exist before the file can be written into it.
    TemporaryCurveFile (const juce::String& fileName, const juce::String& text)
    {
        folder.createDirectory();
        file = folder.getChildFile (fileName);
        file.replaceWithText (text);
    }
    // The source is read and written back as text, not copied byte for byte, so line endings may
    // differ from the fixture's. The point is the new name: the panel shows the file name without
    // its extension as the curve name.
    TemporaryCurveFile (const juce::String& fileName, const juce::File& source)
        : TemporaryCurveFile (fileName, source.loadFileAsString())
    {
    }
    ~TemporaryCurveFile() { folder.deleteRecursively(); }

    // A new Uuid for each object keeps tests that run at the same time from sharing, or deleting,
    // each other's folder.
    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("eq-panel-" + juce::Uuid().toString());
    juce::File file;
};

//==============================================================================
TEST (PostDSPEQPanel, RowsPlaceTheirControlsAtTheirCellPositions)
{
    EqPanelFixture f;
    auto& p = *f.panel;
    // getBounds is relative to the component's own parent, so these rectangles are not all in the
    // same coordinates: the import button and the type slot both start at x 5. The card ends at
    // 375 + 615 = 990 and the graph at 10 + 980 = 990, which leaves 10 px at the right of the 1000
    // px panel.
    EXPECT_EQ (p.getStatusCard().getBounds(), R (375, 10, 615, 58));
    EXPECT_EQ (p.getFilterGraph().getBounds(), R (10, 333, 980, 357)) << "no processor, no host: the graph spans the width";
    EXPECT_EQ (p.getPowerToggle().getBounds(), R (10, 12, 24, 24));
    EXPECT_EQ (p.getImportButton().getBounds(), R (5, 13, 100, 34));
    EXPECT_EQ (p.getClearButton().getBounds(), R (119, 13, 100, 34));
    EXPECT_EQ (p.getMixKnob().getBounds(), R (25, 3, 70, 100));
    EXPECT_EQ (p.getGainKnob().getBounds(), R (139, 3, 70, 100));
    // Columns are 114 px apart, a 100 px control plus a 14 px gap: 5, 119, 233. The knobs keep the
    // same step, 25 to 139, and so do the two buttons, 5 to 119.
    const int slotX[] = { 5, 119, 233 };
    int i = 0;
    for (auto* slot : { &p.getTypeSlot(), &p.getSizeSlot(), &p.getPhaseSlot() })
        EXPECT_EQ (slot->getBounds(), R (slotX[i++], 14, 100, 52));
}

TEST (PostDSPEQPanel, KnobsAndTextsAsBuilt)
{
    EqPanelFixture f;
    auto& p = *f.panel;
    auto& mix = p.getMixKnob().getSlider();
    auto& gain = p.getGainKnob().getSlider();
    EXPECT_EQ (mix.getMinimum(), 0.0);
    EXPECT_EQ (mix.getMaximum(), 100.0);
    EXPECT_EQ (mix.getInterval(), 1.0);
    EXPECT_EQ (mix.getTextValueSuffix(), "%");
    EXPECT_EQ (gain.getMinimum(), -12.0);
    EXPECT_EQ (gain.getMaximum(), 12.0);
    // 0.1 has no exact binary form, and as a float it differs from the double by about 1.5e-9. An
    // equality check could fail on that alone, so a small tolerance is used.
    EXPECT_NEAR (gain.getInterval(), 0.1, 1e-6);
    EXPECT_EQ (gain.getTextValueSuffix(), " dB");
    EXPECT_TRUE (p.getGainKnob().isBipolar());
    EXPECT_EQ (p.getGainKnob().formatValue (3.0), "+3.0");

    EXPECT_EQ (p.getTitleLabel().getText(), "TRUEFORM EQ");
    EXPECT_EQ (p.getImportButton().getButtonText(), "IMPORT FILE");
    // The component name and the visible text are separate strings and differ on purpose in this
    // check. Changing the button's text must not change its name.
    EXPECT_EQ (p.getImportButton().getName(), "IMPORT CSV");
    EXPECT_EQ (p.getCorrectionStateLabel().getText(), "CORRECTION STATE");
    EXPECT_EQ (p.getPowerToggle().getTooltip(), "Enable or bypass PostDSPEQ processing.");
    EXPECT_EQ (p.getClearButton().getTooltip(), "Clear the imported PostDSPEQ correction curve.");
    EXPECT_EQ (f.status(), "No correction curve loaded. Import a CSV frequency response or AutoEQ/Equalizer APO EQ file.");
    EXPECT_FALSE (p.getClearButton().isEnabled()) << "no curve right after construction";

    // The phase toggle's text follows its state, by click and by the parameter.
    EqPanelFixture::clickAndSettle (p.getPhaseButton());
    EXPECT_EQ (p.getPhaseButton().getButtonText(), "LIN");
    // Set from the message thread, the parameter reaches the button before the call returns, which
    // is why no pump comes before the next check. A set from another thread has to be waited for,
    // as in the power toggle test.
    f.eq.host.set ("postdsp_fir_linear_phase", 0.0f);
    EXPECT_EQ (p.getPhaseButton().getButtonText(), "MP");
}

TEST (PostDSPEQPanel, SosByClickParameterOrRestoredStateSwapsTheSlots)
{
    enum class Way
    {
        click,
        parameter,
        restoredState
    };
    for (const auto way : { Way::click, Way::parameter, Way::restoredState })
    {
        SCOPED_TRACE ((int) way);
        EqPanelFixture f;
        auto& p = *f.panel;
        auto& tree = f.eq.host.tree;
        // Taken before anything has changed, so restoring it at the end leads back to the FIR
        // slots whichever way led to SOS.
        const auto firState = tree.copyState();

        // One check for both directions: the button text, the captions, the control held by each
        // slot and the tooltip have to switch together. The controls of the hidden topology must
        // also be disabled, not merely out of sight.
        const auto expectTopology = [&p] (bool sos)
        {
            EXPECT_EQ (p.getFilterTypeButton().getButtonText(), sos ? "SOS" : "FIR");
            EXPECT_EQ (p.getSizeSlot().getCaptionText(), sos ? "SOS RATE" : "FIR SIZE");
            EXPECT_EQ (p.getPhaseSlot().getCaptionText(), sos ? "FILTER SPACING" : "PHASE TYPE");
            // The two branches are pointers to unrelated component classes, which have no common
            // type for the conditional operator. Casting one to juce::Component* lets the other
            // convert to it.
            EXPECT_EQ (p.getSizeSlot().getControl(), sos ? static_cast<juce::Component*> (&p.getSosRateBox()) : &p.getFirSizeBox());
            EXPECT_EQ (p.getPhaseSlot().getControl(), sos ? static_cast<juce::Component*> (&p.getSpacingButton()) : &p.getPhaseButton());
            EXPECT_EQ (p.getFirSizeBox().getComboBox().isEnabled(), !sos);
            EXPECT_EQ (p.getPhaseButton().isEnabled(), !sos);
            EXPECT_EQ (p.getSosRateBox().getComboBox().isEnabled(), sos);
            EXPECT_EQ (p.getSpacingButton().isEnabled(), sos);
            EXPECT_EQ (p.getSizeSlot().getCaption().getLabel().getTooltip(),
                       sos ? "Selects the SOS processing sample-rate target. Higher rates can improve high-frequency filter behavior at higher CPU cost."
                           : "Selects the FIR length used to render the imported correction curve. Larger sizes improve low-frequency resolution at higher latency and CPU cost.");
        };
        expectTopology (false);

        switch (way)
        {
            case Way::click:
                EqPanelFixture::clickAndSettle (p.getFilterTypeButton());
                // The raw value of a switch parameter is a float, 0 or 1, so 0.5 separates off
                // from on without an exact comparison.
                EXPECT_GE (tree.getRawParameterValue (Panel::useSosParameterId)->load(), 0.5f) << "the click reaches the parameter";
                break;
            case Way::parameter:
                f.eq.host.set (Panel::useSosParameterId, 1.0f);
                break;
            case Way::restoredState:
            {
                // SOS is set only to capture a state that contains it. Going back to the FIR state
                // and checking it first makes sure that the final switch to SOS comes from
                // replaceState and not from this call.
                f.eq.host.set (Panel::useSosParameterId, 1.0f);
                const auto sosState = tree.copyState();
                tree.replaceState (firState);
                expectTopology (false);
                tree.replaceState (sosState);
                break;
            }
        }
        expectTopology (true);
        tree.replaceState (firState);
        expectTopology (false);
    }
}

TEST (PostDSPEQPanel, PowerToggleFollowsTheParameterSetOnAnotherThread)
{
    EqPanelFixture f;
    auto& toggle = f.panel->getPowerToggle();
    EXPECT_TRUE (toggle.getToggleState()) << "the EQ starts enabled";
    // The toggle starts on, so each of the three values differs from the one before it. A wait for
    // a value the toggle already had would pass without any update.
    for (const auto on : { false, true, false })
    {
        std::thread automation ([&f, on]
                                { f.eq.host.set (Panel::enabledParameterId, on ? 1.0f : 0.0f); });
        // The message thread is blocked during the join, so setting a parameter must not wait for
        // it. Afterwards the set is complete, and only its notice to the toggle may still be
        // queued.
        automation.join();
        EXPECT_TRUE (pumpMessagesUntil ([&toggle, on]
                                        { return toggle.getToggleState() == on; }, patientMs));
    }
}

//==============================================================================
TEST (PostDSPEQPanelImport, ParametricAndGraphicFilesGoFromPreparingToReady)
{
    const struct
    {
        const char* fixture;
        const char* name;
    } cases[] = { { "parametric-preamp-shelves.txt", "parametric-preamp-shelves" }, { "graphic-three-points.eq", "graphic-three-points" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.fixture);
        EqPanelFixture f;
        TemporaryCurveFile temp (c.fixture, curveFixture (c.fixture));
        // The import is handled inside the callback, so the checks up to the preview run without
        // another turn of the message loop.
        f.importFile (temp.file);

        EXPECT_EQ (f.status(), juce::String (c.name) + "\nIR status: Preparing");
        EXPECT_TRUE (f.panel->getClearButton().isEnabled());
        EXPECT_EQ (f.dialogsOf ("CustomErrorDialog"), 0);
        ASSERT_NE (f.panel->getNotificationDialog(), nullptr);
        EXPECT_EQ (f.panel->getNotificationDialog()->getTitle(), "PostDSPEQ Loaded");
        EXPECT_EQ (f.panel->getNotificationDialog()->getMessage(), "Correction file imported successfully.");
        EXPECT_FALSE (f.panel->isChooserOpen());
        ASSERT_NE (f.series (GraphDataType::Target), nullptr);
        EXPECT_EQ (f.series (GraphDataType::Target)->frequencies.size(), 8193u);
        EXPECT_EQ (f.series (GraphDataType::Target)->label, "CORRECTION CURVE PREVIEW");

        // The design worker publishes while the panel refreshes on every notice.
        AudioThread audio (f.eq);
        EXPECT_TRUE (pumpMessagesUntil ([&f, &c]
                                        { return f.status() == juce::String (c.name) + "\nIR status: Ready"; }, patientMs));
        // The Ready status and the filter curve are waited for separately, so the test does not
        // depend on both appearing in the same refresh.
        EXPECT_TRUE (pumpMessagesUntil ([&f]
                                        { const auto* s = f.series (GraphDataType::Filter);
                                          return s != nullptr && s->valid; }, patientMs));
        EXPECT_EQ (f.series (GraphDataType::Filter)->label, "Filter Response");
    }
}

// Needs the CSV check: until it exists every CSV fails it.
TEST (PostDSPEQPanelImport, CsvWithAHeaderRowShowsItsNotesThenGetsReady)
{
    EqPanelFixture f;
    // Upper-case on purpose: the extension has to be recognised in any case. The first row holds
    // no numbers and is the one counted in the notes, leaving three points from 20 to 20000 Hz.
    TemporaryCurveFile temp ("headphone.CSV", "Frequency,Gain\n20,1\n1000,0\n20000,-2\n");
    f.importFile (temp.file);

    EXPECT_EQ (f.dialogsOf ("CustomErrorDialog"), 0);
    ASSERT_NE (f.panel->getNotificationDialog(), nullptr);
    EXPECT_EQ (f.panel->getNotificationDialog()->getTitle(), "PostDSPEQ Import Notes");
    EXPECT_EQ (f.panel->getNotificationDialog()->getMessage(), "The correction curve was loaded with notes:\n\nHeader rows skipped: 1");
    EXPECT_EQ (f.status(), "headphone\nIR status: Preparing");

    AudioThread audio (f.eq);
    EXPECT_TRUE (pumpMessagesUntil ([&f]
                                    { return f.status() == "headphone\nIR status: Ready"; }, patientMs));
}

TEST (PostDSPEQPanelImport, FailedImportsShowOneErrorAndChangeNothing)
{
    EqPanelFixture f;
    // The curve goes straight into the stage, past the import path. The two panel calls then bring
    // the button and the preview up to date at once, so that the status taken as the reference
    // already belongs to "kept".
    f.eq.storeCurve (2.0f, "kept");
    f.panel->updateEqControlEnablement();
    f.panel->updateCurvePreview();
    const auto statusBefore = f.status();
    const auto blobBefore = f.eq.host.tree.state.getProperty (Panel::curveBlobProperty).toString();
    ASSERT_TRUE (blobBefore.isNotEmpty());

    TemporaryCurveFile refusedByCheck ("one-row.csv", curveFixture ("single-row.csv"));
    TemporaryCurveFile refusedByStage ("empty.txt", curveFixture ("empty.txt"));
    // From the second file on, each failure meets the error of the one before. A count of 1
    // therefore shows replacement, and the order covers a change of refusal in both directions.
    for (const auto* file : { &refusedByCheck.file, &refusedByStage.file, &refusedByCheck.file })
    {
        SCOPED_TRACE (file->getFileName());
        f.importFile (*file);
        EXPECT_EQ (f.dialogsOf ("CustomErrorDialog"), 1) << "a new error replaces the old one";
        EXPECT_EQ (f.dialogsOf ("CustomNotificationDialog"), 0);
        EXPECT_EQ (f.eq.stage->getCurveName(), "kept");
        EXPECT_EQ (f.eq.host.tree.state.getProperty (Panel::curveBlobProperty).toString(), blobBefore);
        EXPECT_EQ (f.status(), statusBefore);
        EXPECT_TRUE (f.panel->getClearButton().isEnabled());
        ASSERT_NE (f.panel->getErrorDialog(), nullptr);
        EXPECT_EQ (f.panel->getErrorDialog()->getTitle(), "PostDSPEQ Import");
        // The list holds pointers to the files, so comparing addresses tells which case this is.
        // Only the stage's refusal has its whole message checked here.
        if (file == &refusedByStage.file)
            EXPECT_EQ (f.panel->getErrorDialog()->getMessage(),
                       "Could not load a correction curve from this file. Use CSV frequency/dB data or supported AutoEQ/Equalizer APO filters.");
    }

    // Cancelled, a folder, a file gone meanwhile: no dialog, nothing changed.
    f.panel->getErrorDialog()->getOkButton().triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&f]
                                    { return f.panel->getErrorDialog() == nullptr; }, patientMs));
    // An empty juce::File is what a cancelled chooser gives. The folder does exist but is not a
    // file, while "gone.txt" names a missing file inside it. Each answer must also release the
    // chooser, or the next importFile could not launch one.
    for (const auto& nothing : { juce::File(), refusedByStage.folder, refusedByStage.folder.getChildFile ("gone.txt") })
    {
        f.importFile (nothing);
        EXPECT_EQ (f.dialogsOf ("Dialog"), 0);
        EXPECT_EQ (f.status(), statusBefore);
        EXPECT_FALSE (f.panel->isChooserOpen());
    }
}

TEST (PostDSPEQPanelImport, QuickClicksOpenOneChooserUntilItAnswers)
{
    EqPanelFixture f;
    // Both clicks are queued before the loop runs, so the second is handled while the first
    // chooser is still unanswered. Settling after each click would test the same rule, but not two
    // clicks in quick succession.
    auto& import = f.panel->getImportButton();
    import.triggerClick();
    import.triggerClick();
    EqPanelFixture::settle();
    EXPECT_EQ (f.launches.size(), 1u);
    EXPECT_TRUE (f.panel->isChooserOpen());

    // The callback stands for the chooser closing. Without any answer the panel would go on
    // treating it as open, and the next click would launch nothing.
    f.launches.back() (juce::File()); // cancelled
    EXPECT_FALSE (f.panel->isChooserOpen());
    EqPanelFixture::clickAndSettle (import);
    EXPECT_EQ (f.launches.size(), 2u) << "the next click opens a new chooser";

    // The panel goes while its chooser is open: the late answer finds nothing to do.
    auto late = f.launches.back();
    // The local copy keeps the callback alive after the list and the panel are gone. Calling it
    // must neither touch the destroyed panel nor store a curve in the stage, which still exists.
    f.launches.clear();
    f.panel.reset();
    late (curveFixture ("graphic-three-points.eq"));
    EXPECT_FALSE (f.eq.stage->hasCurve());
}

TEST (PostDSPEQPanelImport, ClearDisablesItselfAndEmptiesBothSeries)
{
    EqPanelFixture f;
    f.eq.storeCurve (3.0f, "tilt");
    f.panel->updateEqControlEnablement();
    {
        // The inner scope ends the processing thread before CLEAR is clicked. Both series are seen
        // valid first, so finding them empty later shows that the click emptied them.
        AudioThread audio (f.eq);
        ASSERT_TRUE (pumpMessagesUntil ([&f]
                                        { const auto* s = f.series (GraphDataType::Filter);
                                          return s != nullptr && s->valid; }, patientMs));
    }
    EXPECT_TRUE (f.series (GraphDataType::Target)->valid);
    ASSERT_TRUE (f.panel->getClearButton().isEnabled());

    EqPanelFixture::clickAndSettle (f.panel->getClearButton());
    EXPECT_FALSE (f.panel->getClearButton().isEnabled());
    EXPECT_EQ (f.status(), "No correction curve loaded. Import a CSV frequency response or AutoEQ/Equalizer APO EQ file.");
    for (const auto type : { GraphDataType::Target, GraphDataType::Filter })
    {
        EXPECT_TRUE (f.series (type)->frequencies.empty());
        EXPECT_FALSE (f.series (type)->valid);
    }
    // The property has to be gone from the state, not just set to an empty text, so that a saved
    // state carries no trace of a curve.
    EXPECT_FALSE (f.eq.host.tree.state.hasProperty (Panel::curveBlobProperty));
    EXPECT_EQ (f.dialogsOf ("Dialog"), 0) << "clearing shows no dialog";
}

TEST (PostDSPEQPanelImport, ClosingAReplacedDialogLeavesItsSuccessor)
{
    EqPanelFixture f;
    // No file is involved: the dialogs are opened directly, so the order of closing and opening is
    // the only thing under test. The second settle lets a late close notice of the first error
    // arrive while the second one is showing.
    f.panel->showImportError ("first");
    auto* first = f.panel->getErrorDialog();
    first->getOkButton().triggerClick();
    EqPanelFixture::settle(); // the first one is gone from the panel; its close notice is posted
    f.panel->showImportError ("second");
    EqPanelFixture::settle();
    ASSERT_NE (f.panel->getErrorDialog(), nullptr);
    EXPECT_EQ (f.panel->getErrorDialog()->getMessage(), "second");

    // Two steps in one: the first notification has to push out the error that is still open, the
    // second has to push out the first notification.
    f.panel->showImportNotification ("t", "one");
    f.panel->showImportNotification ("t", "two");
    EXPECT_EQ (f.dialogsOf ("CustomNotificationDialog"), 1);
    EXPECT_EQ (f.panel->getNotificationDialog()->getMessage(), "two");
    EXPECT_EQ (f.dialogsOf ("CustomErrorDialog"), 0) << "the newer outcome replaced the error too";
}

TEST (PostDSPEQPanelImport, OnlyTheNewestOutcomeShowsAndNotesGoWithTheirCurve)
{
    EqPanelFixture f;
    TemporaryCurveFile withNotes ("headphone.csv", "Frequency,Gain\n20,1\n1000,0\n20000,-2\n");
    TemporaryCurveFile refused ("empty.txt", curveFixture ("empty.txt"));
    // Joins the titles of all visible dialogs. One title alone therefore also proves that nothing
    // else is showing; two open dialogs would read "A | B", and none gives an empty text.
    const auto shown = [&f]
    {
        juce::StringArray titles;
        for (auto* child : f.panel->getChildren())
            if (child->isVisible())
            {
                if (auto* error = dynamic_cast<CustomErrorDialog*> (child))
                    titles.add (error->getTitle());
                else if (auto* notes = dynamic_cast<CustomNotificationDialog*> (child))
                    titles.add (notes->getTitle());
            }
        return titles.joinIntoString (" | ");
    };

    // Notes, then a failed import: the error alone shows, and dismissing it brings nothing back.
    f.importFile (withNotes.file);
    EXPECT_EQ (shown(), "PostDSPEQ Import Notes");
    f.importFile (refused.file);
    EXPECT_EQ (shown(), "PostDSPEQ Import");
    EXPECT_EQ (f.panel->getNotificationDialog(), nullptr);
    f.panel->getErrorDialog()->getOkButton().triggerClick();
    EqPanelFixture::settle();
    EXPECT_EQ (shown(), "");

    // An error, then a successful import: the error goes.
    f.importFile (refused.file);
    f.importFile (curveFixture ("graphic-three-points.eq"));
    EXPECT_EQ (shown(), "PostDSPEQ Loaded");

    // The notes stay while their curve is the stored one (its design finishing changes nothing)
    // and close when it is cleared...
    f.importFile (withNotes.file);
    {
        AudioThread audio (f.eq);
        ASSERT_TRUE (pumpMessagesUntil ([&f]
                                        { return f.status() == "headphone\nIR status: Ready"; }, patientMs));
    }
    // Ready may be followed by further notices already in the queue. Running them before the check
    // shows that none of them closes the notes.
    EqPanelFixture::settle();
    EXPECT_EQ (shown(), "PostDSPEQ Import Notes");
    EqPanelFixture::clickAndSettle (f.panel->getClearButton());
    EXPECT_EQ (shown(), "");
    EXPECT_EQ (f.panel->getNotificationDialog(), nullptr);

    // ...or replaced from elsewhere (a preset, undo, the host).
    f.importFile (withNotes.file);
    EXPECT_EQ (shown(), "PostDSPEQ Import Notes");
    // The new curve does not pass through the panel, so the panel learns of it by a notice from
    // the state. The dialog may close a little later, which is why this waits instead of checking
    // at once.
    f.eq.storeCurve (1.0f, "from a preset");
    ASSERT_TRUE (pumpMessagesUntil ([&f]
                                    { return f.panel->getNotificationDialog() == nullptr; }, patientMs));
    EXPECT_EQ (shown(), "");
}

TEST (PostDSPEQPanel, GuidedTourTargetsDriveTheCurveAndTheGraph)
{
    EqPanelFixture f;
    TargetRegistry registry;
    f.panel->registerDemoTargets (registry);
    for (const auto* id : { &UITargetIds::panelPostDSPEQ, &UITargetIds::togglePostDSPEQPower, &UITargetIds::controlPostDSPEQGain })
        ASSERT_NE (registry.findTarget (*id), nullptr) << *id;

    const auto* curve = registry.findTarget (UITargetIds::statePostDSPEQCurveBlob);
    ASSERT_NE (curve, nullptr);
    EXPECT_EQ (curve->getValue().toString(), "");
    // The arrays run in parallel: 20 Hz has 1 dB and 20000 Hz has -1 dB in both value lists. The
    // last argument is the curve name, which is what the status shows afterwards.
    const auto blob = PostDSPEQProcessor::encodeCurveBlob ({ 20.0f, 20000.0f }, { 1.0f, -1.0f }, { 1.0f, -1.0f }, "tour");
    // Setting the target's value acts like loading a curve, with no turn of the message loop: the
    // status is right on the next line. Reading the target back must give the same text unchanged.
    curve->setValue (blob);
    EXPECT_EQ (f.status(), "tour\nIR status: Preparing");
    EXPECT_EQ (curve->getValue().toString(), blob);
    registry.findTarget (UITargetIds::buttonPostDSPEQClear)->activate();
    EXPECT_FALSE (f.eq.stage->hasCurve());
    EXPECT_FALSE (f.panel->getClearButton().isEnabled());

    // Unlike a button click in the other tests, activate acts at once, so the launch is counted
    // without settling.
    registry.findTarget (UITargetIds::buttonPostDSPEQImportCsv)->activate();
    EXPECT_EQ (f.launches.size(), 1u);

    const auto* graphData = registry.findTarget (UITargetIds::controlPostDSPEQGraphData);
    graphData->setValue (1);
    EXPECT_EQ ((int) graphData->getValue(), 1);
    EXPECT_EQ (f.panel->getFilterGraph().getDataType(), GraphDataType::Filter);

    f.launches.clear();
    // The registry outlives the panel, so its targets can still be called. They have to notice
    // that the panel is gone: reads give a void value and a write changes nothing in the stage.
    f.panel.reset();
    EXPECT_TRUE (graphData->getValue().isVoid()) << "the graph is gone";
    EXPECT_TRUE (curve->getValue().isVoid());
    curve->setValue (blob);
    EXPECT_FALSE (f.eq.stage->hasCurve()) << "no panel, nothing set";
}

//==============================================================================
TEST (PostDSPEQPanel, AnalyserHostBesideTheControlsOrTheWholeBody)
{
    LocaleManager::getInstance().loadEmbeddedLanguage ("en");
    auto processor = std::make_unique<OVELLimiterAudioProcessor>();
    juce::Component parent;
    // The panel inside the next scope is destroyed first, then this parent, then the processor
    // that owns the tree and the stage. Only the panel itself depends on that order.
    parent.setSize (1000, 700);
    {
        Panel panel (*processor->eqTree, *processor->eqStage, *processor);
        parent.addAndMakeVisible (panel);
        panel.setBounds (0, 0, 1000, 700);
        auto* host = panel.getGraphHost();
        ASSERT_NE (host, nullptr);
        // The starting layout is set rather than assumed. Closed, the host ends at 73 + 255 = 328,
        // which leaves 5 px above the graph at 333.
        host->setExpanded (false);
        EXPECT_EQ (host->getBounds(), R (375, 73, 615, 255));
        EXPECT_EQ (panel.getFilterGraph().getBounds(), R (10, 333, 980, 357));

        host->setExpanded (true);
        // Open, the host reaches down to 73 + 617 = 690, level with the graph's lower edge at 333
        // + 357. The graph gives way and ends at 10 + 360 = 370, 5 px before the host begins.
        EXPECT_EQ (host->getBounds(), R (375, 73, 615, 617));
        EXPECT_EQ (panel.getFilterGraph().getBounds(), R (10, 333, 360, 357));
        host->setExpanded (false);
        EXPECT_EQ (panel.getFilterGraph().getBounds(), R (10, 333, 980, 357));
    }
}

TEST (PostDSPEQPanel, LanguageChangeFromAnotherThreadKeepsTheSosRate)
{
    EqPanelFixture f;
    auto& p = *f.panel;
    f.eq.host.set ("postdsp_sos_oversample", 2.0f);
    f.eq.host.set (Panel::useSosParameterId, 1.0f);
    // Shows that the box follows the parameter at all. The rate then returns to 0, so that the
    // selected entry is the very one whose text the language change replaces.
    ASSERT_EQ (p.getSosRateBox().getComboBox().getSelectedItemIndex(), 2);
    f.eq.host.set ("postdsp_sos_oversample", 0.0f);

    LocaleManager::getInstance().loadEmbeddedLanguage ("jp");
    // localeChanged may be called off the message thread, so the panel has to pass the work on.
    // The join only ends the call; the new texts are waited for below.
    std::thread other ([&p]
                       { p.localeChanged(); });
    other.join();
    // The text is given as escaped UTF-8 bytes and wrapped in CharPointer_UTF8, because a
    // juce::String made from a plain char pointer expects ASCII.
    const juce::String jpOff (juce::CharPointer_UTF8 ("\xe3\x82\xaa\xe3\x83\x95"));
    EXPECT_TRUE (pumpMessagesUntil ([&p, &jpOff]
                                    { return p.getSosRateBox().getItemText (0) == jpOff; }, patientMs));
    EXPECT_EQ (p.getSosRateBox().getComboBox().getSelectedItemIndex(), 0) << "the selected rate stays";
    EXPECT_EQ (p.getSizeSlot().getControl(), &p.getSosRateBox()) << "still the SOS slots";
    // The LocaleManager is shared by all tests in the process, so the language is put back for
    // those that run later.
    LocaleManager::getInstance().loadEmbeddedLanguage ("en");
}

TEST (PostDSPEQPanel, EveryOneLineTextFitsInEveryLanguage)
{
    // Widths are measured with real fonts. Without the Japanese face, its characters would be
    // measured with some fallback, and the result would say little about the text as shown.
    InterfaceFonts::loadJapaneseFace();
    EqPanelFixture f (766, 604); // the editor's default size for the panel
    auto& p = *f.panel;
    for (const auto& code : LocaleManager::getAvailableLanguages())
    {
        SCOPED_TRACE (code);
        ASSERT_TRUE (LocaleManager::getInstance().loadEmbeddedLanguage (code));
        p.localeChanged();

        for (auto* button : { &p.getFilterTypeButton(), &p.getPhaseButton(), &p.getSpacingButton(), &p.getImportButton(), &p.getClearButton() })
            for (const auto on : { false, true })
            {
                // Both states are measured because a button may show another text when it is on.
                // No notification is sent, so the parameters stay as they are, and the old state
                // is put back before the next button.
                const auto wasOn = button->getToggleState();
                button->setSelected (on, juce::dontSendNotification);
                EXPECT_FALSE (button->fitText().truncated) << button->getButtonText();
                button->setSelected (wasOn, juce::dontSendNotification);
            }

        for (auto* label : { &p.getTitleLabel(), &p.getSubtitleLabel(), &p.getCorrectionStateLabel() })
            EXPECT_FALSE (fitOneLine (label->getFont(), label->getText(), (float) label->getWidth() - 10.0f, label->getMinimumHorizontalScale()).truncated)
                << label->getText();

        for (const auto* key : { "postdspeqpanel_filter_type", "postdspeqpanel_fir_size", "postdspeqpanel_phase_type", "postdspeqpanel_sos_rate", "postdspeqpanel_filter_spacing" })
        {
            const auto text = LocaleManager::getInstance().translate (key);
            // The caption may use the slot's width less the inset on both sides. The same width is
            // given to fitCaption and to the check of each line, so the two agree on what fits.
            const auto width = (float) (p.getTypeSlot().getWidth() - 2 * Panel::LabeledControlSlot::captionTextInset);
            const auto fit = Panel::LabeledControlSlot::fitCaption (text, width);
            const auto lines = juce::StringArray::fromLines (fit.text);
            // Captions may wrap, so the height is tested as well: number of lines times font
            // height, with 2 px to spare. The loop below then tests each line's width by itself.
            EXPECT_LE ((float) lines.size() * fit.fontHeight, (float) Panel::LabeledControlSlot::captionHeight - 2.0f) << text;
            for (const auto& line : lines)
                EXPECT_FALSE (fitOneLine (InterfaceFonts::font (fit.fontHeight, juce::Font::bold), line, width).truncated) << text;
        }

        const auto statusWidth = (float) p.getStatusLabel().getWidth() - 10.0f;
        // The two shapes a status can take: one sentence that may wrap, and a curve name with its
        // state on a second line. The state is Preparing here, joined just as the panel shows it.
        for (const auto& text : { LocaleManager::getInstance().translate ("postdspeqpanel_status_no_curve"),
                                  LocaleManager::getInstance().translate ("postdspeqpanel_status_curve_fallback") + "\n"
                                      + LocaleManager::getInstance().translate ("postdspeqpanel_ir_status") + ": "
                                      + LocaleManager::getInstance().translate ("postdspeqpanel_ir_preparing") })
        {
            const auto fit = Panel::fitStatus (text, statusWidth, (float) p.getStatusLabel().getHeight());
            EXPECT_LE (fit.lines.size(), 2) << text;
            EXPECT_EQ (fit.fontHeight, Panel::statusTextHeight) << "room enough at the default size: " << text;
            for (const auto& line : fit.lines)
                EXPECT_FALSE (fitOneLine (InterfaceFonts::font (fit.fontHeight), line, statusWidth, Panel::statusMinimumScale).truncated) << line;
        }
    }
    LocaleManager::getInstance().loadEmbeddedLanguage ("en");
    p.localeChanged();
}
} // namespace

TEST (PostDSPEQPanel, LongStatusTextsWrapRatherThanNarrowBelowTheFloor)
{
    // The status label's widths in the editor: 960 x 780 and 900 x 560, with the right column
    // closed and open (the panel is then 315 or 375 px wide, by language); always 24 px high.
    InterfaceFonts::loadJapaneseFace();
    const float widths[] = { 353.0f, 293.0f, 327.0f, 267.0f };
    constexpr float height = 24.0f;
    // Wrapping drops the space at a break, so texts are compared without spaces. "a b" split into
    // "a" and "b" gives "ab" on both sides; a lost or moved word would still show.
    const auto withoutSpaces = [] (const juce::StringArray& lines)
    { return lines.joinIntoString ("").removeCharacters (" "); };

    for (const auto& code : LocaleManager::getAvailableLanguages())
    {
        ASSERT_TRUE (LocaleManager::getInstance().loadEmbeddedLanguage (code));
        const auto text = LocaleManager::getInstance().translate ("postdspeqpanel_status_no_curve");
        for (const auto width : widths)
        {
            SCOPED_TRACE (code + " in " + juce::String (width));
            const auto fit = Panel::fitStatus (text, width, height);
            const auto font = InterfaceFonts::font (fit.fontHeight);
            // Lines may reach past the label by the overhang at the top and at the bottom, hence
            // twice. Two lines at the smallest allowed size, 11 px, take 22 of the 24 px.
            EXPECT_LE ((float) fit.lines.size() * fit.fontHeight, height + 2.0f * Panel::statusLineOverhang);
            EXPECT_GE (fit.fontHeight, 11.0f);
            for (const auto& line : fit.lines)
                EXPECT_FALSE (fitOneLine (font, line, width, Panel::statusMinimumScale).truncated) << line;
            EXPECT_EQ (withoutSpaces (fit.lines), withoutSpaces ({ text })) << "every word is kept, in order";
        }
    }
    LocaleManager::getInstance().loadEmbeddedLanguage ("en");

    // What fits unnarrowed keeps the status size and is broken only where the line is full.
    const auto english = Panel::fitStatus ("No correction curve loaded. Import a CSV frequency response or AutoEQ/Equalizer APO EQ file.", 353.0f, height);
    EXPECT_EQ (english.fontHeight, Panel::statusTextHeight);
    ASSERT_EQ (english.lines.size(), 2);
    // A line counts as full when the next word no longer fits. The first line has to be within 353
    // px, and the same line with a space and the second line's first word has to be wider.
    const auto nextWord = english.lines[1].upToFirstOccurrenceOf (" ", false, false);
    EXPECT_LE (juce::GlyphArrangement::getStringWidth (InterfaceFonts::font (english.fontHeight), english.lines[0]), 353.0f);
    EXPECT_GT (juce::GlyphArrangement::getStringWidth (InterfaceFonts::font (english.fontHeight), english.lines[0] + " " + nextWord), 353.0f) << english.lines[0];

    // A curve's name over its state keeps its own two lines.
    const auto named = Panel::fitStatus ("headphone\nIR status: Ready", 267.0f, height);
    EXPECT_EQ (named.fontHeight, Panel::statusTextHeight);
    EXPECT_EQ (named.lines, juce::StringArray ({ "headphone", "IR status: Ready" }));

    // Japanese breaks between its characters, not only at the one space of the Latin name in it.
    const auto japanese = Panel::fitStatus (juce::String::fromUTF8 ("補正カーブが読み込まれていません。CSVの周波数特性、またはAutoEQ/Equalizer APOのEQファイルをインポートしてください。"), 267.0f, height);
    ASSERT_EQ (japanese.lines.size(), 2);
    EXPECT_FALSE (japanese.lines[1].startsWith (juce::String::fromUTF8 ("。"))) << "no line starts with a closing mark";
}

TEST (PostDSPEQPanel, EveryTextIsWholeAtEveryWidthTheEditorGivesIt)
{
    // The panel's sizes in the editor at 960 x 780 and 900 x 560, with the right column closed
    // and open, painted as a person sees them in every language.
    InterfaceFonts::loadJapaneseFace();
    const juce::Point<int> sizes[] = { { 766, 604 }, { 706, 384 }, { 375, 692 }, { 315, 692 }, { 375, 472 }, { 315, 472 } };
    EqPanelFixture f;
    for (const auto& code : LocaleManager::getAvailableLanguages())
    {
        ASSERT_TRUE (LocaleManager::getInstance().loadEmbeddedLanguage (code));
        f.panel->localeChanged();
        for (const auto size : sizes)
        {
            SCOPED_TRACE (code + " at " + size.toString());
            // The parent is resized with the panel because painting starts from the parent. A
            // parent left at another size could clip the panel or not match the canvas.
            f.parent.setSize (size.x, size.y);
            f.panel->setBounds (0, 0, size.x, size.y);
            auto canvas = juce::Image (juce::Image::ARGB, size.x, size.y, true);
            // Contrast findings are left out because this test is about whether texts are whole;
            // the theme test below measures contrast for captions and titles. Other findings fail
            // one by one without ending the loop, so a single run lists them all.
            for (const auto& finding : DrawnTextCheck::paintAndCheck (f.parent, *f.panel, canvas))
                if (!finding.problem.startsWith ("contrast"))
                    ADD_FAILURE() << finding.owner << ": " << finding.problem;
        }
    }
    LocaleManager::getInstance().loadEmbeddedLanguage ("en");
    f.panel->localeChanged();
}

TEST (PostDSPEQPanel, TextsReadAfterSwitchingToALightThemeAndBack)
{
    EqPanelFixture f;
    auto& manager = Theme::ThemeManager::getInstance();
    // The manager is a single shared instance, so this registration outlasts the test unless it is
    // undone at the end, before the fixture destroys the component.
    manager.registerRootComponent (&f.parent);
    juce::Component window; // the standalone's window holds the editor and is walked as well
    window.addAndMakeVisible (f.parent);

    // Factory theme 9 is the first start; 8 is light.
    for (const int preset : { 8, 7, 8, 7, 0 })
    {
        SCOPED_TRACE (preset);
        applyThemeChange ({}, factoryThemePreset (preset), &window);
        const auto surface = KitColours::surface();
        // The colours are read back from the live components after the change, not from the theme.
        // A caption or label that missed the change would keep its old colour and fail against the
        // new surface.
        for (auto* slot : { &f.panel->getTypeSlot(), &f.panel->getSizeSlot(), &f.panel->getPhaseSlot() })
            EXPECT_GE (surface.worstContrast (slot->getCaption().getTextColour()), Readable::graphicRatio) << slot->getCaptionText();
        for (auto* label : { &f.panel->getTitleLabel(), &f.panel->getSubtitleLabel() })
            EXPECT_GE (surface.worstContrast (label->findColour (juce::Label::textColourId)), Readable::graphicRatio) << label->getText();
    }
    manager.unregisterRootComponent (&f.parent);
    // Default seeds are applied again so that later tests do not start in the last preset. No
    // window is passed, since the root has just been unregistered and nothing here needs
    // repainting.
    applyThemeChange ({}, ThemeSeeds {}, nullptr);
}
