/*
 * Drives a real processor through construction, preparation and destruction, checking what it
 * leaves behind at each step. Destruction is triggered by resetting the owning pointer or closing
 * a scope, and the results are read from things that outlive the processor: counters, a copied
 * flag, a shared dispatcher holder or a listener. The meter tests follow a reset raised on another
 * thread until it is delivered on the test's own thread. The last test calls the migration
 * context's callbacks and watches their effect on parameters, state and host notifications.
 */
#include <gtest/gtest.h>

#include "analysis/MeterContainerWithSliders.h"
#include "analysis/MeterRowWithSliders.h"
#include "processor/ProcessorTestSupport.h"
#include "services/TaskDispatcherHolder.h"
#include "support/MessagePump.h"
#include "ui/graphs/OVELMeterWindow.h"

namespace
{
/** Counts the host notifications a processor sends for parameter changes. */
struct HostNotificationCounter : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++changes; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    int changes = 0;
};
} // namespace

TEST (ProcessorLifecycle, IdentityAsAHostSeesIt)
{
    const auto processor = makeProcessor();
    EXPECT_EQ (processor->getName(), "Velmora Trueform EQ");
    EXPECT_EQ (processor->getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor->getTotalNumOutputChannels(), 2);
    // The first argument of getBus selects the direction: true for input, false for output.
    EXPECT_EQ (processor->getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor->getBus (false, 0)->getName(), "Output");
    EXPECT_FALSE (processor->acceptsMidi());
    EXPECT_FALSE (processor->producesMidi());
    EXPECT_FALSE (processor->isMidiEffect());
    EXPECT_DOUBLE_EQ (processor->getTailLengthSeconds(), 0.02);
    EXPECT_EQ (processor->getNumPrograms(), 1);
    EXPECT_EQ (processor->getCurrentProgram(), 0);
    EXPECT_TRUE (processor->getProgramName (0).isEmpty());
    EXPECT_EQ (processor->getLatencySamples(), 0);
    EXPECT_TRUE (processor->hasEditor());
}

TEST (ProcessorLifecycle, DefaultStatePropertiesWithTheirTypes)
{
    const auto processor = makeProcessor();
    const auto& state = processor->apvts.state;

    struct Expected
    {
        const char* key;
        // The type held by the var matters as much as the number, hence the int64 casts and the
        // mix of 0, 0.0 and false in the table.
        juce::var value;
    };
    const Expected expected[] = {
        { "profile_sync_last_attempt_ms", juce::var ((juce::int64) 0) },
        { "profile_sync_last_success_ms", juce::var ((juce::int64) 0) },
        { "profile_sync_last_error", juce::var (juce::String()) },
        { "cloud_sync_mode", juce::var (true) },
        { "mood_macro_override", juce::var (1) },
        { "graph_layout_defaults_revision", juce::var ("2026-09-30-split-column-width-600-v1") },
        { "background_default_revision", juce::var ("2026-10-default-background-v1") },
        { "theme_auto_mode", juce::var (0) },
        { "aiAgentMode", juce::var (0) },
        { "player_playlist_index", juce::var (-1) },
        { "player_position_seconds", juce::var (0.0) },
        { "player_selected_index", juce::var (-1) },
        { "player_panel_collapsed", juce::var (true) },
        { "player_expanded", juce::var (false) },
    };

    for (const auto& e : expected)
    {
        // A missing property would read back as a void var, so the test stops here and names the
        // key instead of reporting a confusing mismatch.
        ASSERT_TRUE (state.hasProperty (e.key)) << e.key;
        // Plain == on juce::var converts between types, so an int 1 would pass for true. This
        // comparison keeps cloud_sync_mode a bool and mood_macro_override an int.
        EXPECT_TRUE (state.getProperty (e.key).equalsWithSameType (e.value)) << e.key << " = " << state.getProperty (e.key).toString();
    }
    EXPECT_TRUE (state.getProperty ("player_position_seconds").isDouble());
    EXPECT_TRUE (state.getProperty ("profile_sync_last_attempt_ms").isInt64());
}

TEST (ProcessorLifecycle, DestroyingDeletesOpenAnalyserWindowsUnderTheMessageLock)
{
    struct ProbeWindow : OVELWindowing::OVELMeterWindow
    {
        // The counters are held by reference because they are read after the windows have been
        // destroyed.
        ProbeWindow (int& deletedCount, int& lockedCount)
            : OVELWindowing::OVELMeterWindow ("probe", 0, 100, 100)
            , deleted (deletedCount)
            , locked (lockedCount)
        {
        }
        void buildContent() override {}
        void applySizeLimits() override {}
        ~ProbeWindow() override
        {
            ++deleted;
            // This is true on the message thread itself as well as on another thread that holds
            // the message manager lock.
            if (juce::MessageManager::getInstance()->currentThreadHasLockedMessageManager())
                ++locked;
        }
        int& deleted;
        int& locked;
    };

    int deleted = 0, locked = 0;
    {
        // The inner scope destroys the processor, and with it the windows its slots own, before
        // the counters are checked.
        const auto processor = makeProcessor();
        for (auto& slot : processor->analyserWindows)
            slot = std::make_unique<ProbeWindow> (deleted, locked);
    }
    EXPECT_EQ (deleted, OVELLimiterAudioProcessor::analyserWindowCount);
    // Matching both totals to the slot count shows that no window was skipped and none was deleted
    // without the message manager held.
    EXPECT_EQ (locked, OVELLimiterAudioProcessor::analyserWindowCount);
}

TEST (ProcessorLifecycle, TheLastProcessorShutsTheSharedTaskDispatchersDown)
{
    auto& dispatchers = TaskDispatcherHolder::instance();
    auto first = makeProcessor();
    auto second = makeProcessor();
    // The count is shared by the whole process, so exactly 2 also requires that no processor from
    // an earlier test is still alive.
    EXPECT_EQ (dispatchers.getUseCount(), 2);

    second.reset();
    // One user remains after the second processor goes, so the dispatchers must keep running for
    // it. Only the drop from 1 to 0 shuts them down.
    EXPECT_FALSE (dispatchers.isShutDown());
    first.reset();
    EXPECT_TRUE (dispatchers.isShutDown());
    EXPECT_EQ (dispatchers.getUseCount(), 0);
}

TEST (ProcessorLifecycle, AliveFlagFallsWhenTheProcessorGoes)
{
    auto processor = makeProcessor();
    // Copied by value, so the flag can still be read once the processor that handed it out is
    // gone.
    const auto alive = processor->aliveFlag;
    EXPECT_TRUE (alive->load());
    processor.reset();
    EXPECT_FALSE (alive->load());
}

TEST (ProcessorLifecycle, OnlyPrepareStartsTheEqSettingsThread)
{
    const auto processor = makeProcessor();
    // Construction alone must start neither thread.
    EXPECT_FALSE (processor->parameterRouter.isThreadRunning());
    EXPECT_FALSE (processor->eqParameterManager->isThreadRunning());

    processor->prepareToPlay (48000.0, 512);
    EXPECT_TRUE (processor->eqParameterManager->isThreadRunning());
    EXPECT_FALSE (processor->parameterRouter.isThreadRunning());

    // Releasing is not the mirror of preparing here: the thread stays up, so a later prepareToPlay
    // meets one that is already running.
    processor->releaseResources();
    EXPECT_TRUE (processor->eqParameterManager->isThreadRunning()); // runs until the processor goes
}

TEST (ProcessorLifecycle, MeterResetReachesOnlyMetersThatStillExist)
{
    // Declared before the meters, which take a reference to the processor, so it is destroyed
    // after them.
    const auto processor = makeProcessor();
    juce::Component parent;
    auto column = std::make_unique<MeterContainerWithSliders> ("", *processor, processor->apvts, nullptr, MeterContainerWithSliders::Source::editor);
    auto row = std::make_unique<MeterRowWithSliders> ("", *processor, processor->apvts, nullptr, MeterRowWithSliders::Source::editor);
    parent.addChildComponent (*column);
    parent.addChildComponent (*row);
    EXPECT_EQ (processor->meterColumnRegistration, column.get());
    EXPECT_EQ (processor->meterRowRegistration, row.get());

    // One level is changed in each meter, to a value other than silence, so that a reset of either
    // one shows on its own.
    column->inputLevels.peakLeft = -3.0f;
    row->outputLevels.rmsRight = -6.0f;
    // Joining at once means the call has finished before the checks below, so they see its
    // complete effect without racing it.
    std::thread ([&]
                 { processor->resetUIMeteringState(); })
        .join();
    EXPECT_EQ (column->inputLevels.peakLeft, -3.0f) << "nothing is touched off the message thread";
    EXPECT_TRUE (processor->meterResetSignal.isPending());
    processor->meterResetSignal.deliverPending(); // as the editor's next meter tick does
    EXPECT_EQ (column->inputLevels.peakLeft, MeterContainerWithSliders::silentLevel);
    EXPECT_EQ (row->outputLevels.rmsRight, MeterContainerWithSliders::silentLevel);

    // Raised, then the meters go before the message thread sees it: it finds nothing to reset.
    processor->resetUIMeteringState();
    column.reset();
    row.reset();
    // A meter's destruction clears its registration, so the delivery below has no stale pointer to
    // follow.
    EXPECT_EQ (processor->meterColumnRegistration, nullptr);
    EXPECT_EQ (processor->meterRowRegistration, nullptr);
    processor->meterResetSignal.deliverPending();
    // The signal is consumed even when there is no meter to reset. Otherwise it would stay pending
    // and act on a meter opened later.
    EXPECT_FALSE (processor->meterResetSignal.isPending());
}

TEST (ProcessorLifecycle, MeterResetPostedFromAnotherThreadOutlivedByItsProcessor)
{
    // A reset raised on another thread wakes the interface through the processor's quiet watch,
    // whose thread hands the wake to the message thread. The listener outlives the processor.
    struct WakeCounter : AudioQuietWatch::Listener
    {
        // A plain int is enough because the wake arrives on the message thread, which is the
        // thread that reads the count.
        void audioWoke() override { ++wakes; }
        int wakes = 0;
    } listener;
    auto processor = makeProcessor();
    // The listener is declared before the processor and never removed: the watch goes with the
    // processor while the listener still exists.
    processor->quietWatch.addListener (&listener);

    std::thread ([&]
                 { processor->resetUIMeteringState(); })
        .join();
    EXPECT_TRUE (processor->meterResetSignal.isPending()) << "raised for the next meter tick";
    // This has to hold before going on. If no wake could arrive at all, the unchanged count at the
    // end would prove nothing.
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return listener.wakes > 0; }))
        << "while the processor lives, the wake reaches the message thread";
    // The count so far is the baseline, so the final check does not depend on how many wakes the
    // first reset produced.
    const int heard = listener.wakes;

    // Raised again, then the processor goes before the message thread runs anything: whatever
    // was handed over for it is dropped, and nothing of it runs once every earlier message has.
    std::thread ([&]
                 { processor->resetUIMeteringState(); })
        .join();
    // No messages are pumped between the join and this line, so a wake already queued is still
    // waiting when the processor is destroyed.
    processor.reset();
    bool drained = false;
    // This marker joins the queue behind anything posted earlier. Once it has run, a leftover wake
    // would already have been counted.
    juce::MessageManager::callAsync ([&drained]
                                     { drained = true; });
    ASSERT_TRUE (pumpMessagesUntil ([&drained]
                                    { return drained; }));
    EXPECT_EQ (listener.wakes, heard);
}

TEST (ProcessorLifecycle, MigrationContextCallbacks)
{
    const auto processor = makeProcessor();
    auto context = processor->createMigrationContext();
    HostNotificationCounter host;
    processor->addListener (&host);

    EXPECT_EQ (context.productName, "Velmora Trueform EQ");
    EXPECT_TRUE (context.isDesktop);
    EXPECT_EQ (context.getChoiceIndex ("input"), -1); // a float
    // An unknown id and a parameter that is not a choice give the same -1, so a caller cannot tell
    // the two apart.
    EXPECT_EQ (context.getChoiceIndex ("no_such_id"), -1);
    EXPECT_EQ (context.getChoiceIndex ("backgroundStyle"), 25);

    context.setChoiceIndex ("backgroundStyle", 25); // unchanged: the host hears nothing
    EXPECT_EQ (host.changes, 0);
    // Going from 25 to 3 is a real change and brings the total to 1. The write of 25 above added
    // nothing.
    context.setChoiceIndex ("backgroundStyle", 3);
    EXPECT_EQ (host.changes, 1);
    EXPECT_EQ (context.getChoiceIndex ("backgroundStyle"), 3);

    EXPECT_TRUE (context.getState ("no_such_property").isVoid());
    // The stored value must be the int 0. A bool false would fail this check.
    EXPECT_TRUE (context.getState ("theme_auto_mode").equalsWithSameType (0));
    context.setState ("ui_editor_last_main_route", "graphs");
    EXPECT_EQ (processor->apvts.state.getProperty ("ui_editor_last_main_route").toString(), "graphs");

    int hookCalls = 0;
    // No migrationHook has been set yet, so this call must do nothing rather than invoke an empty
    // function.
    context.hook();
    processor->migrationHook = [&]
    { ++hookCalls; };
    // The context was created before the hook was assigned, yet this call reaches it. The hook is
    // therefore looked up when called, not copied when the context is made.
    context.hook();
    EXPECT_EQ (hookCalls, 1);

    // The counter is declared after the processor and so is destroyed first. Without this line the
    // processor would be left holding a dangling listener.
    processor->removeListener (&host);
}
