/*
 * Runs CustomStandalonePluginHolder against a fake audio device and an observed processor, and
 * checks block handling, preparation, saved settings and state files. Tests that need a holder get
 * it from makeHolder, act on the holder or its device, then read what the processor recorded or
 * what stands on disk. The files outlive a holder, so within one test a second makeHolder plays
 * the part of a restart. That makes order matter: the first holder is scoped to be destroyed
 * before its file is read or the next one is built.
 */
#include <gtest/gtest.h>

#include "standalone/CustomStandalonePluginHolder.h"
#include "standalone/FakeAudioDevice.h"
#include "support/ScopedDataRoot.h"

namespace
{
/** The real processor, observed: what it is prepared with and what each block hands it. Its
    processing is replaced by a pass-through so the output shows what it received. */
class ObservedProcessor : public OVELLimiterAudioProcessor
{
public:
    // Records the arguments and then still runs the real preparation, so tests can compare counts
    // before and after an event without changing how the processor is set up.
    void prepareToPlay (double rate, int block) override
    {
        ++prepareCount;
        preparedRate = rate;
        preparedBlock = block;
        OVELLimiterAudioProcessor::prepareToPlay (rate, block);
    }

    void releaseResources() override
    {
        ++releaseCount;
        OVELLimiterAudioProcessor::releaseResources();
    }

    // The base class is not called, so the buffer goes back unchanged and the device output equals
    // the processor input. The copy takes on the block's channel count and length, which the
    // channel test checks too.
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override
    {
        received.makeCopyOf (buffer);
    }

    void getStateInformation (juce::MemoryBlock& destData) override
    {
        // When the flag is set, destData is left untouched, so a caller that passes an empty block
        // gets zero bytes back.
        if (!giveEmptyState)
            OVELLimiterAudioProcessor::getStateInformation (destData);
    }

    int prepareCount = 0, releaseCount = 0, preparedBlock = 0;
    double preparedRate = 0.0;
    juce::AudioBuffer<float> received;
    bool giveEmptyState = false;
};

struct HolderFixture : ::testing::Test
{
    // A fixture member is built before the test body and destroyed after it, so it outlives the
    // holders, which are locals of the tests.
    ScopedDataRoot root;

    // Each call makes a new device type and a new processor, so two holders in one test share only
    // what was saved to disk. The overrides own the device type through a unique_ptr and therefore
    // have to be moved.
    std::unique_ptr<CustomStandalonePluginHolder> makeHolder (int deviceInputs = 2, int deviceOutputs = 2)
    {
        CustomStandalonePluginHolder::Overrides overrides;
        overrides.deviceType = std::make_unique<FakeAudioDeviceType> (deviceInputs, deviceOutputs);
        overrides.createProcessor = []
        { return std::make_unique<ObservedProcessor>(); };
        return std::make_unique<CustomStandalonePluginHolder> (juce::String(), nullptr, false, std::move (overrides));
    }

    // The reference is valid only while the holder lives. A processor of another type would throw
    // std::bad_cast instead of giving a wrong reading.
    static ObservedProcessor& observed (CustomStandalonePluginHolder& holder)
    {
        return dynamic_cast<ObservedProcessor&> (*holder.processor);
    }

    // Needs an open device: the current device pointer is dereferenced without a null check.
    static FakeAudioDevice& device (CustomStandalonePluginHolder& holder)
    {
        return dynamic_cast<FakeAudioDevice&> (*holder.deviceManager.getCurrentAudioDevice());
    }

    // Reads the file without parsing it, so a test can compare the exact content, line endings
    // included.
    static juce::String bytesOf (const juce::File& file)
    {
        juce::MemoryBlock block;
        file.loadFileAsData (block);
        return block.toString();
    }
};

TEST_F (HolderFixture, CallbackChannelHandling)
{
    constexpr int numSamples = 64;
    // One distinct value per input channel, so a received sample tells which input it came from. A
    // case with more than four device inputs needs more values here.
    constexpr float inputValues[] = { 0.1f, 0.2f, 0.3f, 0.4f };

    struct Case
    {
        const char* name;
        int deviceInputs, deviceOutputs;
        bool muted;
        float expectedLeft, expectedRight;
    };
    // With one input, 0.1 must reach both sides. With four, only the first two (0.1 and 0.2) may
    // arrive, and outputs 2 and 3 must be zeroed.
    const Case cases[] = {
        { "mono input feeds both sides", 1, 2, false, 0.1f, 0.1f },
        { "extra inputs ignored, extra outputs silent", 4, 4, false, 0.1f, 0.2f },
        { "muted input gives silence", 2, 2, true, 0.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        auto holder = makeHolder (c.deviceInputs, c.deviceOutputs);
        holder->setShouldMuteInput (c.muted); // the previous case's holder saved its own choice

        std::vector<std::vector<float>> in, out;
        std::vector<const float*> inPointers;
        std::vector<float*> outPointers;
        for (int ch = 0; ch < c.deviceInputs; ++ch)
            in.emplace_back (numSamples, inputValues[ch]);
        for (int ch = 0; ch < c.deviceOutputs; ++ch)
            out.emplace_back (numSamples, 9.0f); // stale data the callback must overwrite
        for (auto& v : in)
            inPointers.push_back (v.data());
        for (auto& v : out)
            outPointers.push_back (v.data());

        device (*holder).process (inPointers.data(), c.deviceInputs, outPointers.data(), c.deviceOutputs, numSamples);

        const auto& received = observed (*holder).received;
        // These two are assertions because the sample reads below would be out of range on a
        // smaller buffer.
        ASSERT_EQ (received.getNumSamples(), numSamples) << c.name;
        ASSERT_EQ (received.getNumChannels(), 2) << c.name;
        // The last sample is read here, so a block that was only partly filled would fail.
        EXPECT_FLOAT_EQ (received.getSample (0, numSamples - 1), c.expectedLeft) << c.name;
        EXPECT_FLOAT_EQ (received.getSample (1, numSamples - 1), c.expectedRight) << c.name;
        EXPECT_FLOAT_EQ (out[0][0], c.expectedLeft) << c.name;
        EXPECT_FLOAT_EQ (out[1][0], c.expectedRight) << c.name;
        for (size_t ch = 2; ch < out.size(); ++ch)
            EXPECT_EQ (out[ch], std::vector<float> (numSamples, 0.0f)) << c.name << " output " << ch;
    }
}

TEST_F (HolderFixture, InputIsMutedByDefault)
{
    auto holder = makeHolder();
    // The flag and the value object are separate members, so both are checked for agreement.
    EXPECT_TRUE (holder->muteInput.load());
    EXPECT_TRUE ((bool) holder->shouldMuteInput.getValue());
}

TEST_F (HolderFixture, StartsPreparedForTheDevice)
{
    auto holder = makeHolder();
    auto& processor = observed (*holder);
    // 512 is the fake device's default buffer size. The rate is compared with what the device
    // reports, because the device manager picks it.
    EXPECT_EQ (processor.preparedBlock, 512);
    EXPECT_EQ (processor.preparedRate, device (*holder).getCurrentSampleRate());
    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
}

TEST_F (HolderFixture, RePreparesOnlyOnBlockSizeOrRealRateChange)
{
    struct Case
    {
        const char* name;
        double rate;
        int block;
        bool rePrepared;
    };
    const Case cases[] = {
        { "0.5 Hz off at the same block", 48000.5, 512, false },
        { "rate change", 44100.0, 512, true },
        { "block size change", 48000.0, 1024, true },
    };

    for (const auto& c : cases)
    {
        auto holder = makeHolder();
        FakeAudioDevice restarted (2, 2);
        // The first start brings the processor to a known 48000 Hz and 512 samples, whatever
        // format makeHolder's device opened with. The counts are taken after it, so they show only
        // the effect of the second start.
        restarted.setCurrentFormat (48000.0, 512);
        holder->audioDeviceAboutToStart (&restarted);
        auto& processor = observed (*holder);
        const auto prepares = processor.prepareCount;
        const auto releases = processor.releaseCount;

        restarted.setCurrentFormat (c.rate, c.block);
        holder->audioDeviceAboutToStart (&restarted);

        EXPECT_EQ (processor.prepareCount - prepares, c.rePrepared ? 1 : 0) << c.name;
        EXPECT_EQ (processor.releaseCount - releases, c.rePrepared ? 1 : 0) << c.name;
        if (c.rePrepared)
        {
            EXPECT_EQ (processor.preparedRate, c.rate) << c.name;
            EXPECT_EQ (processor.preparedBlock, c.block) << c.name;
        }
    }
}

TEST_F (HolderFixture, PreferredBufferSizeIsAtLeast512)
{
    // 256 is raised to 512, while 512 and 1024 stay as they are. Only the first entry names
    // std::pair; the element type is deduced from it.
    for (const auto& [preferred, expected] : { std::pair{ 256, 512 }, { 512, 512 }, { 1024, 1024 } })
    {
        juce::AudioDeviceManager::AudioDeviceSetup setup;
        setup.bufferSize = preferred;
        EXPECT_EQ (CustomStandalonePluginHolder::withMinimumBufferSize (setup).bufferSize, expected);
    }
}

TEST_F (HolderFixture, ChosenDeviceSettingsAreSavedWithTheMuteChoice)
{
    {
        auto holder = makeHolder();
        auto setup = holder->deviceManager.getAudioDeviceSetup();
        setup.bufferSize = 1024;
        // Passing true marks the setup as chosen by the user; without that the device manager has
        // no state XML to save. An empty string means no error.
        ASSERT_TRUE (holder->deviceManager.setAudioDeviceSetup (setup, true).isEmpty());
        holder->setShouldMuteInput (false);
    }

    const auto file = CustomStandalonePluginHolder::getAudioDeviceStateFile();
    const auto text = bytesOf (file);
    // Checked on the raw text, since parsing drops the declaration and its line ending.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    const auto xml = juce::XmlDocument::parse (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "DEVICESETUP");
    EXPECT_EQ (xml->getStringAttribute ("deviceType"), "Fake");
    EXPECT_EQ (xml->getStringAttribute ("audioOutputDeviceName"), "Fake Device");
    EXPECT_EQ (xml->getIntAttribute ("audioDeviceBufferSize"), 1024);
    EXPECT_EQ (xml->getStringAttribute ("shouldMuteInput"), "0");

    auto next = makeHolder();
    EXPECT_FALSE (next->muteInput.load());
    // 1024 differs from the default of 512, so it can only have come from the saved file.
    EXPECT_EQ (device (*next).getCurrentBufferSizeSamples(), 1024);
}

TEST_F (HolderFixture, MuteChoiceIsKeptWhenNoDeviceSettingsWereChosen)
{
    {
        auto holder = makeHolder();
        // Establishes the precondition: without an explicit choice the device manager returns no
        // XML, so the mute flag has to be stored without it.
        ASSERT_EQ (holder->deviceManager.createStateXml(), nullptr);
        holder->setShouldMuteInput (false);
    }

    const auto xml = juce::XmlDocument::parse (CustomStandalonePluginHolder::getAudioDeviceStateFile());
    ASSERT_NE (xml, nullptr);
    // The device manager takes a DEVICESETUP root for saved device settings, so a file holding
    // only the mute flag needs another root name.
    EXPECT_NE (xml->getTagName(), "DEVICESETUP");
    EXPECT_EQ (xml->getStringAttribute ("shouldMuteInput"), "0");

    auto next = makeHolder();
    EXPECT_FALSE (next->muteInput.load());
    EXPECT_NE (next->deviceManager.getCurrentAudioDevice(), nullptr); // default device, not none
}

TEST_F (HolderFixture, UnusableDeviceStateFallsBackToDefaults)
{
    struct Case
    {
        const char* name;
        const char* content;
        bool muted;
    };
    // Only the first case carries a readable flag, so it alone starts unmuted; the other two fall
    // back to muted. A device must open in all three.
    const Case cases[] = {
        { "foreign root keeps its mute flag", "<OTHER shouldMuteInput=\"0\"/>", false },
        { "garbage", "not xml at all", true },
        { "saved device that is gone", "<DEVICESETUP deviceType=\"Gone\" audioOutputDeviceName=\"Gone\"/>", true },
    };

    for (const auto& c : cases)
    {
        // Rewritten for each case, which also replaces anything the previous case's holder saved.
        ASSERT_TRUE (CustomStandalonePluginHolder::getAudioDeviceStateFile().replaceWithText (c.content));
        auto holder = makeHolder();
        EXPECT_EQ (holder->muteInput.load(), c.muted) << c.name;
        EXPECT_NE (holder->deviceManager.getCurrentAudioDevice(), nullptr) << c.name;
    }
}

TEST_F (HolderFixture, ProcessorStateSurvivesARestart)
{
    {
        auto holder = makeHolder();
        auto* style = holder->processor->apvts.getParameter ("backgroundStyle");
        ASSERT_NE (style, nullptr);
        // Parameters are set in the 0 to 1 range, so the plain value 3 is converted first. The
        // check after the restart converts back and rounds, as the float round trip may not be
        // exact.
        style->setValueNotifyingHost (style->convertTo0to1 (3.0f));
        ASSERT_TRUE (holder->savePluginState());
    }

    auto next = makeHolder();
    auto* style = next->processor->apvts.getParameter ("backgroundStyle");
    EXPECT_EQ (juce::roundToInt (style->convertFrom0to1 (style->getValue())), 3);
}

TEST_F (HolderFixture, EmptyStateIsAFailureThatKeepsTheOldFile)
{
    auto holder = makeHolder();
    const auto stateFile = CustomStandalonePluginHolder::getPluginStateFile();
    const auto userFile = root.getFolder().getChildFile ("my.state");
    // Both files get known content first, so a failed save that truncated or replaced either one
    // would show.
    ASSERT_TRUE (stateFile.replaceWithText ("earlier state"));
    ASSERT_TRUE (userFile.replaceWithText ("user's state"));

    observed (*holder).giveEmptyState = true;

    EXPECT_FALSE (holder->savePluginState());
    EXPECT_FALSE (holder->writePluginStateTo (userFile));
    EXPECT_EQ (bytesOf (stateFile), "earlier state");
    EXPECT_EQ (bytesOf (userFile), "user's state");

    // The same call now succeeds on the same file, which ties the earlier failure to the empty
    // state and not to the path.
    observed (*holder).giveEmptyState = false;
    EXPECT_TRUE (holder->writePluginStateTo (userFile));
    EXPECT_NE (bytesOf (userFile), "user's state");
}

TEST_F (HolderFixture, LastStateFileIsRememberedBesideTheWindowPosition)
{
    auto holder = makeHolder();
    const auto windowState = CustomStandalonePluginHolder::getWindowStateFile();
    // With nothing remembered yet, the documents folder is the answer.
    EXPECT_EQ (holder->getLastFile(), juce::File::getSpecialLocation (juce::File::userDocumentsDirectory));

    const auto chosen = root.getFolder().getChildFile ("chosen.state");
    holder->setLastFile (chosen);
    EXPECT_EQ (juce::XmlDocument::parse (windowState)->getTagName(), "WindowState");

    // An existing file with another root name and a window position must be extended, not rebuilt:
    // the root stays Saved and windowX stays 12 after the next setLastFile.
    ASSERT_TRUE (windowState.replaceWithText ("<Saved windowX=\"12\" windowY=\"34\"/>"));
    holder->setLastFile (chosen);

    EXPECT_EQ (holder->getLastFile(), chosen);
    const auto reread = juce::XmlDocument::parse (windowState);
    EXPECT_EQ (reread->getTagName(), "Saved");
    EXPECT_EQ (reread->getIntAttribute ("windowX"), 12);
}

} // namespace
