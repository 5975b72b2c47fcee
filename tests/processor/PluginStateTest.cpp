/*
 * Saves and loads whole processor states as a host does, through getStateInformation and
 * setStateInformation, and checks what a load carries over, upgrades, drops or refuses. The usual
 * path is to edit a source processor, save it to a blob, perhaps alter that blob or its XML, load
 * it into another processor and look at parameters, tree properties, the correction curve and the
 * undo history. Each test makes its own processors. Part of a load's work can wait for the message
 * thread, so the tests that read the history afterwards first run the dispatch loop by hand.
 */
#include <gtest/gtest.h>

#include "processor/PluginStateFormat.h"
#include "processor/ProcessorTestSupport.h"

#include <cstring>
#include <thread>

namespace
{
juce::MemoryBlock saveState (OVELLimiterAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

void loadState (OVELLimiterAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

juce::MemoryBlock binaryXml (const juce::XmlElement& xml)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (xml, block);
    return block;
}

/** A binary XML blob around text as it stands, which the framework's writer would never produce. */
juce::MemoryBlock binaryXmlText (const char* text)
{
    // Counts bytes and not characters, so text that is not valid UTF-8 goes out unchanged, without
    // passing through a juce::String.
    const auto length = std::strlen (text);
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt (0x21324356);
    out.writeInt ((int) length);
    out.write (text, length);
    out.writeByte (0);
    return block;
}

std::unique_ptr<juce::XmlElement> documentOf (const juce::MemoryBlock& block)
{
    // Uses the framework's reader and not PluginStateFormat, so the saved form is judged
    // independently of our own parser.
    return juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
}

// Searches the main tree, then the EQ tree, and returns the value in the parameter's own units.
// The id must exist in one of them, as the second lookup is not checked.
float valueOf (OVELLimiterAudioProcessor& processor, const juce::String& id)
{
    auto* parameter = processor.apvts.getParameter (id);
    if (parameter == nullptr)
        parameter = processor.eqTree->getParameter (id);
    return parameter->convertFrom0to1 (parameter->getValue());
}

// Serves to compare curves as text; a property that was never set gives an empty string.
juce::String curveBlob (OVELLimiterAudioProcessor& processor)
{
    return processor.eqTree->state.getProperty ("postdsp_curve_blob").toString();
}

// Three points, at 100, 1000 and 10000. A gain of 4 gives the lists 4, 0, -4 and 0, 4, 0, so
// curves stored with different gains differ in both.
void storeTestCurve (OVELLimiterAudioProcessor& processor, float gainDb)
{
    processor.eqStage->storeCorrectionCurve ({ 100.0f, 1000.0f, 10000.0f }, { gainDb, 0.0f, -gainDb }, { 0.0f, gainDb, 0.0f }, "test curve");
}

/** What a host and a user could observe of the state: the blob it saves, and the history. */
struct Observed
{
    // Copies everything at once, so the snapshot stays as it was whatever is done to the processor
    // later.
    explicit Observed (OVELLimiterAudioProcessor& processor)
        : blob (saveState (processor))
        , historySize (processor.history.size())
        , position (processor.history.position)
    {
        for (const auto& entry : processor.history.entries)
            labels.add (entry.label);
    }

    // Comparing the blobs byte for byte works only if two saves of an unchanged processor are
    // identical, which the host-thread test below checks.
    bool operator== (const Observed& other) const
    {
        return blob == other.blob && historySize == other.historySize && position == other.position && labels == other.labels;
    }

    juce::MemoryBlock blob;
    int historySize, position;
    juce::StringArray labels;
};

/** A processor with a few changes, so a load that wrongly takes effect shows. */
std::unique_ptr<OVELLimiterAudioProcessor> editedProcessor()
{
    auto processor = makeProcessor();
    setParameter (*processor, "input", 6.0f);
    setParameter (*processor, "postdsp_gain_db", -3.0f);
    storeTestCurve (*processor, 4.0f);
    processor->apvts.state.setProperty ("ui_editor_last_main_route", "eq", nullptr);
    // Leaves the history with two entries, the count the history tests below start from.
    processor->recordHistoryEntry ("edit");
    return processor;
}
} // namespace

TEST (PluginState, RoundTripIntoAFreshProcessor)
{
    auto source = makeProcessor();
    setParameter (*source, "input", -7.5f);
    setParameter (*source, "backgroundStyle", 3.0f);
    setParameter (*source, "tone", 1.0f);
    setParameter (*source, "postdsp_gain_db", 4.5f);
    setParameter (*source, "postdsp_fir_size", 4.0f);
    storeTestCurve (*source, 6.0f);
    source->apvts.state.setProperty ("ui_editor_right_column_width", 480, nullptr);
    // This value is itself markup, so it must be escaped inside an attribute and come back whole.
    source->apvts.state.setProperty ("graph_layout_split", "<GraphLayout/>", nullptr);
    source->apvts.state.setProperty ("currentPresetName", "Studio", nullptr);

    auto target = makeProcessor();
    loadState (*target, saveState (*source));

    // Runs over the parameters of both trees, changed or not, so one that the save leaves out
    // shows wherever the source is off its default.
    for (auto* parameter : source->getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            EXPECT_FLOAT_EQ (valueOf (*target, ranged->paramID), valueOf (*source, ranged->paramID)) << ranged->paramID;

    const auto& sourceState = source->apvts.state;
    for (int i = 0; i < sourceState.getNumProperties(); ++i)
    {
        // Compared as text, because a property read back from an XML attribute is a string: the
        // width 480 returns as "480".
        const auto name = sourceState.getPropertyName (i);
        EXPECT_EQ (target->apvts.state.getProperty (name).toString(), sourceState.getProperty (name).toString()) << name.toString();
    }

    EXPECT_EQ (curveBlob (*target), curveBlob (*source));
    // The equal blobs only show that the property arrived; these show that the stage has taken up
    // the curve.
    EXPECT_TRUE (target->eqStage->hasCurve());
    EXPECT_EQ (target->eqStage->getCurveName(), "test curve");

    ParameterSnapshot routed;
    target->getParameterSnapshot (routed);
    EXPECT_FLOAT_EQ (routed.input.load(), -7.5f) << "the loaded values reach the working block";
}

TEST (PluginState, BlobHeaderAndDocumentLayout)
{
    auto processor = makeProcessor();
    const auto blob = saveState (*processor);
    const auto* bytes = static_cast<const juce::uint8*> (blob.getData());

    // Header and closing zero alone take nine bytes. Anything shorter would make the subtraction
    // below wrap around and the reads run past the end.
    ASSERT_GT (blob.getSize(), 9u);
    // The magic number 0x21324356 as it lies in memory, low byte first.
    const juce::uint8 magic[] = { 0x56, 0x43, 0x32, 0x21 };
    EXPECT_EQ (std::memcmp (bytes, magic, 4), 0);
    // The length covers the text alone: the block less four bytes of magic number, four of length
    // and the closing zero.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) blob.getSize() - 9);
    EXPECT_EQ (bytes[blob.getSize() - 1], 0);

    const juce::String text (juce::CharPointer_UTF8 (reinterpret_cast<const char*> (bytes + 8)));
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <OVELLimiterState><Parameters ")) << text.substring (0, 120);
    EXPECT_FALSE (text.containsAnyOf ("\r\n")) << "one line";

    const auto xml = documentOf (blob);
    // Exact counts, so anything added to the root has to be reflected here. The checks below also
    // rely on both children being there.
    ASSERT_EQ (xml->getNumAttributes(), 0);
    ASSERT_EQ (xml->getNumChildElements(), 2);
    EXPECT_TRUE (xml->getChildElement (0)->hasTagName ("Parameters"));
    EXPECT_TRUE (xml->getChildElement (1)->hasTagName ("PostDSPEQState"));
    EXPECT_NE (xml->getChildElement (0)->getChildByAttribute ("id", "input"), nullptr);
}

TEST (PluginState, DeviceChoiceIsSavedOnlyWhenTheUserAskedForIt)
{
    struct Case
    {
        const char* name;
        juce::var persist; // void: property absent
        bool saved;
    };
    // A property set to false must act like a missing one.
    const Case cases[] = { { "absent", {}, false }, { "false", false, false }, { "true", true, true } };

    for (const auto& c : cases)
    {
        auto processor = makeProcessor();
        auto& state = processor->apvts.state;
        // Both properties are in the live tree in each case, so the outcome depends on
        // persist_device_selection alone.
        state.setProperty ("selected_device_uuid", "uuid-1", nullptr);
        state.setProperty ("selected_device_name", "Speakers", nullptr);
        if (!c.persist.isVoid())
            state.setProperty ("persist_device_selection", c.persist, nullptr);

        const auto document = documentOf (saveState (*processor));
        const auto* main = document->getChildByName ("Parameters");
        EXPECT_EQ (main->hasAttribute ("selected_device_uuid"), c.saved) << c.name;
        EXPECT_EQ (main->hasAttribute ("selected_device_name"), c.saved) << c.name;
        EXPECT_TRUE (state.hasProperty ("selected_device_uuid")) << c.name << ": the live tree keeps it";
    }
}

TEST (PluginState, RevisionKeysUpgradeOlderDefaultsOnce)
{
    // Each key names the last revision of its defaults that a saved state has been through. A
    // state that lacks the id is upgraded on loading, and one that has it keeps the user's values.
    constexpr auto splitKey = "graph_layout_defaults_revision";
    constexpr auto driveKey = "forced_state_defaults_revision";
    constexpr auto splitId = "2026-09-30-split-column-width-600-v1";
    constexpr auto driveId = "2026-07-03-factory-drive-mode-default-v1";
    // Has to differ from the 2 that each source is given below, or an upgraded drive mode would
    // look like an untouched one.
    const auto driveDefault = valueOf (*makeProcessor(), "factory_drive_mode");

    struct Case
    {
        const char* name;
        bool hasSplitId, hasDriveId;
        int expectedWidth;
        float expectedDrive;
    };
    // The two revisions act separately: without the split id the stored width of 450 becomes 600,
    // and without the drive id the stored 2 goes back to the default.
    const Case cases[] = {
        { "both revisions known", true, true, 450, 2.0f },
        { "before the split-column revision", false, true, 600, 2.0f },
        { "before the drive-mode revision", true, false, 450, driveDefault },
        { "before both", false, false, 600, driveDefault },
    };

    for (const auto& c : cases)
    {
        auto source = makeProcessor();
        setParameter (*source, "factory_drive_mode", 2.0f);
        auto& state = source->apvts.state;
        state.setProperty ("ui_editor_right_column_width", 450, nullptr);
        // A new processor may hold the ids already, so a case that lacks one removes it
        // explicitly.
        for (const auto& [key, id, present] : { std::tuple (splitKey, splitId, c.hasSplitId), std::tuple (driveKey, driveId, c.hasDriveId) })
        {
            if (present)
                state.setProperty (key, id, nullptr);
            else
                state.removeProperty (key, nullptr);
        }

        auto target = makeProcessor();
        loadState (*target, saveState (*source));
        EXPECT_EQ ((int) target->apvts.state.getProperty ("ui_editor_right_column_width"), c.expectedWidth) << c.name;
        EXPECT_EQ (valueOf (*target, "factory_drive_mode"), c.expectedDrive) << c.name;

        // Saved again, the upgraded state keeps both ids and its values: a second load changes nothing.
        auto again = makeProcessor();
        loadState (*again, saveState (*target));
        EXPECT_EQ (again->apvts.state.getProperty (splitKey).toString(), splitId) << c.name;
        EXPECT_EQ (again->apvts.state.getProperty (driveKey).toString(), driveId) << c.name;
        EXPECT_EQ (valueOf (*again, "factory_drive_mode"), c.expectedDrive) << c.name;
    }
}

TEST (PluginState, OlderFormsLoadAndAreSavedAsTheCurrentForm)
{
    auto source = makeProcessor();
    setParameter (*source, "input", 9.0f);
    const auto mainTree = source->apvts.copyState();

    // A tree's type is fixed when it is created, so the older root name takes a new tree with the
    // contents copied in.
    auto renamed = juce::ValueTree ("OVELLimiterParams");
    renamed.copyPropertiesAndChildrenFrom (mainTree, nullptr);

    juce::MemoryBlock stream;
    {
        // The inner scope matters: the block has its final size only once the stream has been
        // destroyed.
        juce::MemoryOutputStream out (stream, false);
        mainTree.writeToStream (out);
    }

    struct Case
    {
        const char* name;
        juce::MemoryBlock blob;
    };
    const Case cases[] = {
        { "document rooted in the main tree", binaryXml (*mainTree.createXml()) },
        { "document under an older root name", binaryXml (*renamed.createXml()) },
        { "value-tree stream", stream },
    };

    for (const auto& c : cases)
    {
        auto target = makeProcessor();
        // None of the older forms has an EQ part. Giving the target a curve and a gain of its own
        // shows whether a load clears what the blob does not mention.
        storeTestCurve (*target, 3.0f);
        setParameter (*target, "postdsp_gain_db", 2.0f);
        const auto curveBefore = curveBlob (*target);

        loadState (*target, c.blob);
        EXPECT_FLOAT_EQ (valueOf (*target, "input"), 9.0f) << c.name;
        EXPECT_EQ (curveBlob (*target), curveBefore) << c.name << ": the EQ tree keeps its state";
        EXPECT_FLOAT_EQ (valueOf (*target, "postdsp_gain_db"), 2.0f) << c.name;
        EXPECT_TRUE (target->apvts.state.hasType ("Parameters")) << c.name;

        // The older name must not reach the next save, or that project would no longer load.
        auto reloaded = makeProcessor();
        loadState (*reloaded, saveState (*target));
        EXPECT_FLOAT_EQ (valueOf (*reloaded, "input"), 9.0f) << c.name;
        EXPECT_EQ (curveBlob (*reloaded), curveBefore) << c.name;
    }
}

TEST (PluginState, DamagedForeignAndUnknownBlobsChangeNothing)
{
    auto reference = makeProcessor();
    setParameter (*reference, "input", 5.0f);
    const auto good = saveState (*reference);

    auto truncated = good;
    // The header still claims the full length, while the document breaks off halfway with its
    // elements unclosed.
    truncated.setSize (good.getSize() / 2);

    auto corrupted = good;
    // Past the eight-byte header, so the wrapper stays valid and only the XML text is spoilt.
    for (size_t i = 200; i < 260; ++i)
        static_cast<char*> (corrupted.getData())[i] = '<';

    // Shares the PARAM form and the id "input" with our own state, so neither may be enough for a
    // blob to be accepted.
    juce::XmlElement foreign ("OtherPluginState");
    for (const auto* id : { "input", "gain", "mix", "width" })
    {
        auto* param = foreign.createNewChildElement ("PARAM");
        param->setAttribute ("id", id);
        param->setAttribute ("value", 0.5);
    }

    // Real parameters under a tag name this version does not know: the load must refuse the whole
    // rather than guess. The element is copied while the temporary document is still alive, and
    // the new root owns the copy.
    juce::XmlElement newer ("OVELLimiterState");
    newer.addChildElement (new juce::XmlElement (*documentOf (good)->getChildByName ("Parameters")));
    newer.getChildElement (0)->setTagName ("ParametersV2");

    // Here the root and child names are right and only the parameters are foreign, so the refusal
    // has to rest on the contents.
    juce::XmlElement foreignInside ("OVELLimiterState");
    foreignInside.addChildElement (new juce::XmlElement (foreign));
    foreignInside.getChildElement (0)->setTagName ("Parameters");

    juce::MemoryBlock foreignStream;
    {
        juce::MemoryOutputStream out (foreignStream, false);
        juce::ValueTree::fromXml (foreign).writeToStream (out);
    }

    // Entity b expands to four times eight letters, a mere 32, so it is the declaration itself
    // that has to be refused and not the size of the result.
    const auto bombBlob = binaryXmlText ("<!DOCTYPE r [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                                         "<OVELLimiterState><Parameters x=\"&b;\"><PARAM id=\"input\" value=\"1\"/></Parameters></OVELLimiterState>");
    // 0xCD opens a two-byte sequence that the next 0xCD does not continue.
    const auto malformedUtf8 = binaryXmlText ("<OVELLimiterState><Parameters x=\"\xcd\xcd\xcd\"><PARAM id=\"input\" value=\"1\"/></Parameters></OVELLimiterState>");
    // The first parameter is well formed and comes before the error, so a loader that applied
    // values while reading would already have set input to 1.
    const auto repeatedAttribute = binaryXmlText ("<OVELLimiterState><Parameters><PARAM id=\"input\" value=\"1\"/>"
                                                  "<PARAM id=\"output\" value=\"1\" value=\"x\"/></Parameters></OVELLimiterState>");

    struct Case
    {
        const char* name;
        juce::MemoryBlock blob;
    };
    const Case cases[] = {
        { "empty", {} },
        { "three bytes", juce::MemoryBlock ("abc", 3) },
        { "truncated", truncated },
        { "corrupted text", corrupted },
        { "another plug-in's document", binaryXml (foreign) },
        { "another plug-in's tree stream", foreignStream },
        { "another plug-in's parameters under our root", binaryXml (foreignInside) },
        { "a newer form we do not know", binaryXml (newer) },
        { "our root and nothing in it", binaryXml (juce::XmlElement ("OVELLimiterState")) },
        { "document type declaration", bombBlob },
        { "malformed UTF-8", malformedUtf8 },
        { "an attribute given twice", repeatedAttribute },
    };

    for (const auto& c : cases)
    {
        // Made anew for each blob, so a load that wrongly takes effect cannot shift the starting
        // point of the next case.
        auto processor = editedProcessor();
        const Observed before (*processor);
        loadState (*processor, c.blob);
        EXPECT_TRUE (Observed (*processor) == before) << c.name;
        EXPECT_FLOAT_EQ (valueOf (*processor, "input"), 6.0f) << c.name;
        EXPECT_TRUE (processor->eqStage->hasCurve()) << c.name;
    }

    auto processor = editedProcessor();
    const Observed before (*processor);
    // The size claims data that is not there, so checking the size alone would not be enough.
    processor->setStateInformation (nullptr, 100);
    EXPECT_TRUE (Observed (*processor) == before) << "null data";
}

TEST (PluginState, ValuesThatAreNotNumbersFallBackToTheDefault)
{
    auto source = makeProcessor();
    setParameter (*source, "input", 4.0f);
    setParameter (*source, "output", 3.0f);
    auto xml = documentOf (saveState (*source));
    xml->getChildByName ("Parameters")->getChildByAttribute ("id", "output")->setAttribute ("value", "nan");

    auto target = makeProcessor();
    // Keeps three outcomes apart: -2 would mean the target kept its old value, 3 that the source's
    // came through, and 0 is the default that is expected.
    setParameter (*target, "output", -2.0f);
    loadState (*target, binaryXml (*xml));

    EXPECT_FLOAT_EQ (valueOf (*target, "input"), 4.0f);
    EXPECT_FLOAT_EQ (valueOf (*target, "output"), 0.0f);
    // The block is filled by routing, so it is checked as well as the parameter: a NaN must not
    // get in that way.
    ParameterSnapshot routed;
    target->getParameterSnapshot (routed);
    EXPECT_TRUE (std::isfinite (routed.output.load()));
}

TEST (PluginState, ALoadRestartsTheHistoryWithOneEntry)
{
    auto source = makeProcessor();
    const auto blob = saveState (*source);

    auto processor = editedProcessor();
    ASSERT_EQ (processor->history.size(), 2);
    processor->apvts.state.setProperty ("cloud_sync_mode", false, nullptr); // queued, not yet recorded

    loadState (*processor, blob);
    // Gives a change queued before the load its chance to be recorded. Without this the count
    // could be right merely because nothing had run yet.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    ASSERT_EQ (processor->history.size(), 1) << "a change queued before the load is not recorded after it";
    EXPECT_EQ (processor->history.entries.front().label, "Loaded state");
    // The single entry is the loaded state itself, so there is nothing earlier to go back to.
    EXPECT_FALSE (processor->undoStateChange());
    EXPECT_FALSE (processor->history.isSuppressed());
}

TEST (PluginState, TheEqElementKeepsItsNameAcrossReloads)
{
    auto processor = makeProcessor();
    // The first save comes from the tree the processor was built with, the second from one that
    // has been through a load. A name picked up while loading would show only in the second round.
    for (int round = 0; round < 2; ++round)
    {
        const auto blob = saveState (*processor);
        const auto xml = documentOf (blob);
        ASSERT_NE (xml->getChildByName ("PostDSPEQState"), nullptr) << round;
        EXPECT_EQ (xml->getChildByName ("PostDSPEQ_VTS"), nullptr) << round;
        loadState (*processor, blob);
    }
}

TEST (PluginState, AHostThreadLoadHandsTheHistoryToTheMessageThread)
{
    auto source = makeProcessor();
    setParameter (*source, "input", -4.0f);
    const auto blob = saveState (*source);

    auto processor = editedProcessor();
    // Starts as false, so the check at the end fails both when the call comes on another thread
    // and when it never comes.
    struct ThreadRecorder : ProductState::ActionStateListener
    {
        void productStateActionStateChanged() override { onMessageThread = juce::MessageManager::existsAndIsCurrentThread(); }
        bool onMessageThread = false;
    } listener;
    processor->addActionStateListener (&listener);

    // This thread plays the message thread and is blocked in join, so a load that waited for it
    // would hang here. It also means that whatever the load posts stays queued until the dispatch
    // loop runs below.
    std::thread host ([&]
                      { loadState (*processor, blob); });
    host.join();

    // The trees are in place as soon as the call returns, so the host can save at once...
    EXPECT_FLOAT_EQ (valueOf (*processor, "input"), -4.0f);
    EXPECT_EQ (saveState (*processor), saveState (*processor));

    // ...while the history waits for the message thread, and nothing is recorded in between.
    EXPECT_EQ (processor->history.size(), 2);
    // A complete gesture, made while the load's history work is still waiting, must not add an
    // entry to the old history.
    auto* input = processor->apvts.getParameter ("input");
    input->beginChangeGesture();
    input->setValueNotifyingHost (0.9f);
    input->endChangeGesture();
    EXPECT_EQ (processor->history.size(), 2);

    // Only now can the queued work run: it replaces the two old entries with one and notifies the
    // listener.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    ASSERT_EQ (processor->history.size(), 1);
    EXPECT_EQ (processor->history.entries.front().label, "Loaded state");
    EXPECT_TRUE (listener.onMessageThread);
    EXPECT_FALSE (processor->history.isSuppressed());
    // The listener is declared after the processor and so destroyed before it; left registered, it
    // would be a dangling pointer.
    processor->removeActionStateListener (&listener);
}

TEST (PluginState, AStreamNameThatXmlCannotHoldIsDroppedSoTheNextSaveLoads)
{
    auto source = makeProcessor();
    setParameter (*source, "input", -2.0f);
    auto mainTree = source->apvts.copyState();
    // A space and a slash cannot stand in an XML name, though the binary stream carries them
    // without trouble.
    mainTree.setProperty ("column width/old", 480, nullptr);
    // An ordinary property next to the bad one, to show that only the bad names are dropped.
    mainTree.setProperty ("ui_editor_last_main_route", "eq", nullptr);
    mainTree.appendChild (juce::ValueTree ("bad child"), nullptr);

    juce::MemoryBlock stream;
    {
        juce::MemoryOutputStream out (stream, false);
        mainTree.writeToStream (out);
    }

    auto target = makeProcessor();
    loadState (*target, stream);
    EXPECT_FLOAT_EQ (valueOf (*target, "input"), -2.0f);
    EXPECT_FALSE (target->apvts.state.hasProperty ("column width/old"));
    EXPECT_FALSE (target->apvts.state.getChildWithName ("bad child").isValid());

    // The second trip goes through XML, where a bad name kept from the stream would spoil the
    // document.
    auto reloaded = makeProcessor();
    loadState (*reloaded, saveState (*target));
    EXPECT_FLOAT_EQ (valueOf (*reloaded, "input"), -2.0f);
    EXPECT_EQ (reloaded->apvts.state.getProperty ("ui_editor_last_main_route").toString(), "eq");
}
