/*
 * Runs the processor on the audio device and keeps its state, the device settings and the last
 * used state file on disk. The constructor creates the processor, opens the device with the saved
 * settings, restores the processor's state and prepares it. Each device block then passes from the
 * device inputs through processBuffer and the processor to the device outputs. Preparing,
 * releasing and processing share one lock, and isPrepared tells the audio callback whether it may
 * call the processor. The mute choice is held twice: in a Value for the controls and in a copy
 * that the audio thread reads.
 */
#include "standalone/CustomStandalonePluginHolder.h"

#include "processor/DataFolders.h"

namespace
{
constexpr auto muteAttribute = "shouldMuteInput";
constexpr auto lastStateFileAttribute = "lastStateFile";
// The main window stores its position in the same file under the same tag, so whoever writes it
// must keep the other's attributes.
constexpr auto windowStateTag = "WindowState";
// Written in place of the device manager's element while it has no chosen settings, so the mute
// choice survives; any root tag but "DEVICESETUP" makes the next start open the default devices.
constexpr auto muteOnlyTag = "INPUTMUTE";
constexpr int settingsWidth = 500;
constexpr int settingsHeight = 550;
constexpr int midiPollIntervalMs = 500;

juce::String filePatternsFor (const juce::String& suffix)
{
    // An empty suffix sets no filter. Both "bin" and ".bin" give "*.bin".
    if (suffix.isEmpty())
        return {};
    return suffix.startsWithChar ('.') ? "*" + suffix : "*." + suffix;
}

std::unique_ptr<juce::XmlElement> parseXmlFile (const juce::File& file)
{
    // Null for a missing file as well as for one that does not parse; the callers treat both as
    // nothing saved.
    return file.existsAsFile() ? juce::XmlDocument::parse (file) : nullptr;
}
} // namespace

CustomStandalonePluginHolder::CustomStandalonePluginHolder (const juce::String& preferredDefaultDeviceName,
                                                            const juce::AudioDeviceManager::AudioDeviceSetup* preferredSetupOptions,
                                                            bool autoOpenMidi,
                                                            Overrides overrides)
    : autoOpenMidiDevices (autoOpenMidi)
    , processorFactory (std::move (overrides.createProcessor))
{
    if (preferredSetupOptions != nullptr)
        options = std::make_unique<juce::AudioDeviceManager::AudioDeviceSetup> (*preferredSetupOptions);

    // Registered before the manager is initialised, so the given type is there when a device is
    // chosen.
    if (overrides.deviceType != nullptr)
        deviceManager.addAudioDeviceType (std::move (overrides.deviceType));

    getProductStateFolder();

    shouldMuteInput.addListener (this);
    // Muted until the saved choice has been read in reloadAudioDeviceState. With nothing saved it
    // stays so, which keeps a first start from feeding the speakers back into a microphone.
    setShouldMuteInput (true);

    // The processor must exist before the device is opened, since its main buses decide how many
    // channels to ask for.
    createPlugin();

    const auto enableAudioInput = mainBusChannels (true) > 0;

    // Registered before the device opens, so the opening itself reaches audioDeviceAboutToStart.
    deviceManager.addAudioCallback (this);
    deviceManager.addMidiInputDeviceCallback ({}, &midiCollector);

    reloadAudioDeviceState (enableAudioInput, preferredDefaultDeviceName, options.get());
    // Opening the device may already have prepared the processor with its default state.
    // startPlaying releases and prepares it once more, so that prepareToPlay runs with the
    // restored state in place.
    reloadPluginState();
    startPlaying();

    if (autoOpenMidiDevices)
        startTimer (midiPollIntervalMs);
}

CustomStandalonePluginHolder::~CustomStandalonePluginHolder()
{
    // Stops the polling first, then the processor. The processor's state is not written here:
    // whoever owns the holder calls savePluginState before deleting it. The device settings are
    // saved while the device manager still has its device.
    stopTimer();
    deletePlugin();
    saveAudioDeviceState();

    deviceManager.removeMidiInputDeviceCallback ({}, &midiCollector);
    deviceManager.removeAudioCallback (this);
    shouldMuteInput.removeListener (this);
}

//==============================================================================
void CustomStandalonePluginHolder::createPlugin()
{
    // The old processor goes before the new one is made, so the two never exist side by side.
    processor.reset();

    // The processor learns it runs as the standalone program, as a host would tell a plug-in.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    // The wrapper type is read in the processor's constructor and must be set around this call
    // only; put back afterwards, it does not mark processors made later. A given factory must not
    // return null, as the result is used at once.
    processor = processorFactory ? processorFactory() : std::make_unique<OVELLimiterAudioProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

    processor->disableNonMainBuses();
    // Only provisional values: the processor is not prepared until startPlaying or the start of a
    // device calls prepareForDevice.
    processor->setRateAndBufferSizeDetails (initialSampleRate, initialBlockSize);
    // With both a main input and a main output, sound from the speakers can return through a
    // microphone. The settings view offers its mute button only in this case.
    processorHasPotentialFeedbackLoop = mainBusChannels (true) > 0 && mainBusChannels (false) > 0;
}

void CustomStandalonePluginHolder::deletePlugin()
{
    // Releases the processor's resources and clears isPrepared under the lock before the processor
    // is deleted.
    stopPlaying();
    processor.reset();
}

void CustomStandalonePluginHolder::startPlaying()
{
    const juce::ScopedLock sl (lock);
    // Releasing first forces a new prepareToPlay even when rate and block size have not changed.
    // Without a device the processor stays unprepared until audioDeviceAboutToStart.
    unprepare();
    prepareForDevice (deviceManager.getCurrentAudioDevice());
}

void CustomStandalonePluginHolder::stopPlaying()
{
    const juce::ScopedLock sl (lock);
    unprepare();
}

void CustomStandalonePluginHolder::unprepare()
{
    // The caller holds the lock. Since isPrepared is cleared below, a second call in a row does
    // nothing more, and each prepareToPlay is matched by one releaseResources.
    if (processor != nullptr && isPrepared)
        processor->releaseResources();

    isPrepared = false;
    lastSampleRate = 0.0;
    lastBlockSize = 0;
}

void CustomStandalonePluginHolder::setShouldMuteInput (bool shouldMute)
{
    // Both copies are written here. A control bound to the Value changes only the Value, and
    // valueChanged then passes the new setting on to muteInput.
    shouldMuteInput = shouldMute;
    muteInput = shouldMute; // the Value tells its listeners later; the audio thread must not wait
}

void CustomStandalonePluginHolder::valueChanged (juce::Value& value)
{
    muteInput = (bool) value.getValue();
}

//==============================================================================
int CustomStandalonePluginHolder::mainBusChannels (bool isInput) const
{
    // Gives the real channel count of the main bus, 0 when there is none. Use this to learn
    // whether the processor has an input or output; processorInputCount and processorOutputCount
    // never go below 2.
    if (processor == nullptr)
        return 0;

    auto* bus = processor->getBus (isInput, 0);
    return bus != nullptr ? bus->getNumberOfChannels() : 0;
}

int CustomStandalonePluginHolder::processorInputCount() const
{
    if (processor == nullptr)
        return 2;

    auto* bus = processor->getBus (true, 0);
    // A mono bus (1) counts as 2, a bus of 6 stays 6. Without a main bus the processor's total is
    // used, again with 2 as the least.
    return juce::jmax (2, bus != nullptr ? bus->getNumberOfChannels() : processor->getTotalNumInputChannels());
}

int CustomStandalonePluginHolder::processorOutputCount() const
{
    if (processor == nullptr)
        return 2;

    auto* bus = processor->getBus (false, 0);
    return juce::jmax (2, bus != nullptr ? bus->getNumberOfChannels() : processor->getTotalNumOutputChannels());
}

void CustomStandalonePluginHolder::prepareForDevice (juce::AudioIODevice* device)
{
    // The caller holds the lock. A null device means that none is open, and nothing is prepared.
    if (device == nullptr)
        return;

    const auto rate = device->getCurrentSampleRate();
    const auto block = device->getCurrentBufferSizeSamples();
    const auto ins = processorInputCount();
    const auto outs = processorOutputCount();

    // The processor works in place, so one buffer must hold the larger side: 2 inputs and 6
    // outputs need 6 channels. The last flag keeps memory that is already large enough.
    processBuffer.setSize (juce::jmax (ins, outs), block, false, false, true);
    processBuffer.clear();
    // The collector needs the rate to turn arrival times into sample positions, so it is reset
    // before any block is taken from it.
    midiCollector.reset (rate);

    // A running processor is released only when the device really changed. Going from 512 to 256
    // samples releases it here and prepares it again below; the same block size and a rate within
    // the tolerance leave it running.
    if (processor != nullptr && isPrepared
        && (block != lastBlockSize || std::abs (rate - lastSampleRate) > rateChangeTolerance))
    {
        processor->releaseResources();
        isPrepared = false;
    }

    if (processor == nullptr || isPrepared)
        return;

    processor->setRateAndBufferSizeDetails (rate, block);
    // The channel counts and the rate are set before prepareToPlay, so the processor can size its
    // buffers from them.
    processor->setPlayConfigDetails (ins, outs, rate, block);
    processor->prepareToPlay (rate, block);
    isPrepared = true;
    lastSampleRate = rate;
    lastBlockSize = block;
}

void CustomStandalonePluginHolder::audioDeviceAboutToStart (juce::AudioIODevice* device)
{
    const juce::ScopedLock sl (lock);
    prepareForDevice (device);
}

void CustomStandalonePluginHolder::audioDeviceStopped()
{
    const juce::ScopedLock sl (lock);
    // The processor is released before the buffer is emptied. The next start of a device gives the
    // buffer its size again.
    unprepare();
    processBuffer.setSize (0, 0);
}

void CustomStandalonePluginHolder::audioDeviceIOCallbackWithContext (const float* const* inputChannelData,
                                                                     int numInputChannels,
                                                                     float* const* outputChannelData,
                                                                     int numOutputChannels,
                                                                     int numSamples,
                                                                     const juce::AudioIODeviceCallbackContext&)
{
    // Cleared first, so an early return below gives silence and not old memory, and so device
    // channels beyond those the processor fills stay silent.
    for (int ch = 0; ch < numOutputChannels; ++ch)
        if (outputChannelData[ch] != nullptr)
            juce::FloatVectorOperations::clear (outputChannelData[ch], numSamples);

    // Held for the whole block: the message thread takes it only to stop or re-prepare.
    const juce::ScopedLock sl (lock);

    if (processor == nullptr || !isPrepared || numOutputChannels <= 0 || numSamples <= 0)
        return;

    juce::MidiBuffer midi;
    // Taken in every processed block, muted or not, since the mute concerns audio only.
    midiCollector.removeNextBlockOfMessages (midi, numSamples);

    const auto ins = processorInputCount();
    const auto channels = juce::jmax (ins, processorOutputCount());

    // A device may deliver a block of another size than it announced. After preparing for 512, a
    // block of 480 shrinks the buffer to 480 without a new allocation, and the processor, which
    // takes the length from the buffer, sees just those samples.
    if (channels != processBuffer.getNumChannels() || numSamples != processBuffer.getNumSamples())
        processBuffer.setSize (channels, numSamples, false, false, true);
    // Inputs that are muted, or that the device does not supply, must reach the processor as
    // silence, not as the output of the last block.
    processBuffer.clear();

    // Only the input is held back; the processor still runs, so its tails and its MIDI go on.
    if (!muteInput.load() && numInputChannels > 0 && inputChannelData != nullptr)
    {
        // Surplus device inputs are dropped: with 8 device channels and 2 processor inputs, only
        // the first 2 are copied.
        for (int ch = 0; ch < juce::jmin (ins, numInputChannels); ++ch)
            if (inputChannelData[ch] != nullptr)
                processBuffer.copyFrom (ch, 0, inputChannelData[ch], numSamples);

        // A mono input feeds both sides.
        if (numInputChannels == 1 && ins >= 2 && inputChannelData[0] != nullptr)
            processBuffer.copyFrom (1, 0, inputChannelData[0], numSamples);
    }

    // Input is replaced by output in the same buffer, and midi afterwards holds what the processor
    // left or added.
    processor->processBlock (processBuffer, midi);

    // Processor channels beyond the device's outputs are not played; null output channels are
    // skipped.
    for (int ch = 0; ch < juce::jmin (channels, numOutputChannels); ++ch)
        if (outputChannelData[ch] != nullptr)
            juce::FloatVectorOperations::copy (outputChannelData[ch], processBuffer.getReadPointer (ch), numSamples);

    // The events go out at once, without waiting for their sample positions in the block.
    if (!midi.isEmpty())
        if (auto* midiOut = deviceManager.getDefaultMidiOutput())
            midiOut->sendBlockOfMessagesNow (midi);
}

void CustomStandalonePluginHolder::timerCallback()
{
    // Only differences between two polls are acted on. With A and B known and B and C present, A
    // is disabled, C enabled and B left alone, so an input the user switched off stays off while
    // it remains plugged in. On the first run the known list is empty, so every device found is
    // enabled.
    const auto available = juce::MidiInput::getAvailableDevices();
    if (available == lastMidiDevices)
        return;

    for (const auto& device : lastMidiDevices)
        if (!available.contains (device))
            deviceManager.setMidiInputDeviceEnabled (device.identifier, false);

    for (const auto& device : available)
        if (!lastMidiDevices.contains (device))
            deviceManager.setMidiInputDeviceEnabled (device.identifier, true);

    lastMidiDevices = available;
}

//==============================================================================
juce::File CustomStandalonePluginHolder::getPluginStateFile()
{
    return getProductStateFolder().getChildFile ("plugin_state.bin");
}

juce::File CustomStandalonePluginHolder::getAudioDeviceStateFile()
{
    return getProductStateFolder().getChildFile ("audio_device_state.xml");
}

juce::File CustomStandalonePluginHolder::getWindowStateFile()
{
    return getProductStateFolder().getChildFile ("window_state.xml");
}

bool CustomStandalonePluginHolder::writePluginStateTo (const juce::File& file)
{
    if (processor == nullptr)
        return false;

    juce::MemoryBlock data;
    processor->getStateInformation (data);

    // An empty block would delete the file and still count as written.
    if (data.isEmpty())
        return false;

    // The data goes to a temporary file that then replaces the target, so a failed write does not
    // leave a half-written state behind.
    return file.replaceWithData (data.getData(), data.getSize());
}

bool CustomStandalonePluginHolder::savePluginState()
{
    return writePluginStateTo (getPluginStateFile());
}

void CustomStandalonePluginHolder::reloadPluginState()
{
    const auto file = getPluginStateFile();
    // A missing, unreadable or empty file leaves the processor in its default state.
    if (processor == nullptr || !file.existsAsFile())
        return;

    juce::MemoryBlock data;
    if (file.loadFileAsData (data) && data.getSize() > 0)
        processor->setStateInformation (data.getData(), (int) data.getSize());
}

juce::AudioDeviceManager::AudioDeviceSetup CustomStandalonePluginHolder::withMinimumBufferSize (juce::AudioDeviceManager::AudioDeviceSetup setup)
{
    // A setup made without options has size 0, JUCE's sign for the device's own default, and is
    // raised to the minimum too; larger sizes pass unchanged.
    setup.bufferSize = juce::jmax (setup.bufferSize, minimumBufferSize);
    return setup;
}

void CustomStandalonePluginHolder::reloadAudioDeviceState (bool enableAudioInput,
                                                           const juce::String& preferredDefaultDeviceName,
                                                           const juce::AudioDeviceManager::AudioDeviceSetup* preferredSetupOptions)
{
    const auto savedState = parseXmlFile (getAudioDeviceStateFile());
    // A file without the attribute reads as muted. With no file the setting from the constructor
    // stands.
    if (savedState != nullptr)
        setShouldMuteInput (savedState->getBoolAttribute (muteAttribute, true));

    const auto inputs = mainBusChannels (true);
    auto outputs = mainBusChannels (false);
    // A MIDI effect has no audio channels, but its blocks are driven by the audio callback. Asking
    // for one output gives the device something to open, so the callback runs.
    if (inputs == 0 && outputs == 0 && processor != nullptr && processor->isMidiEffect())
        outputs = 1;

    const auto setup = withMinimumBufferSize (preferredSetupOptions != nullptr ? *preferredSetupOptions
                                                                               : juce::AudioDeviceManager::AudioDeviceSetup{});

    // With no usable device the manager stays without one and the program runs on; a device can
    // be chosen later in any settings view.
    deviceManager.initialise (enableAudioInput ? inputs : 0,
                              outputs,
                              savedState.get(),
                              true,
                              preferredDefaultDeviceName,
                              &setup);
}

void CustomStandalonePluginHolder::saveAudioDeviceState()
{
    // The manager returns null while no device settings have been chosen explicitly.
    auto xml = deviceManager.createStateXml();
    if (xml == nullptr)
        xml = std::make_unique<juce::XmlElement> (muteOnlyTag);

    xml->setAttribute (muteAttribute, (bool) shouldMuteInput.getValue() ? "1" : "0");
    xml->writeTo (getAudioDeviceStateFile());
}

//==============================================================================
juce::File CustomStandalonePluginHolder::getLastFile() const
{
    // The folder where the file choosers open: the last state file used, or the documents folder
    // when none is recorded.
    if (const auto xml = parseXmlFile (getWindowStateFile()); xml != nullptr && xml->hasAttribute (lastStateFileAttribute))
        return juce::File (xml->getStringAttribute (lastStateFileAttribute));

    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
}

void CustomStandalonePluginHolder::setLastFile (const juce::FileChooser& chooser)
{
    setLastFile (chooser.getResult());
}

void CustomStandalonePluginHolder::setLastFile (const juce::File& file)
{
    // The element is read back and changed, so the window position stored beside this attribute is
    // kept.
    auto xml = parseXmlFile (getWindowStateFile());
    if (xml == nullptr)
        xml = std::make_unique<juce::XmlElement> (windowStateTag);

    xml->setAttribute (lastStateFileAttribute, file.getFullPathName());
    xml->writeTo (getWindowStateFile());
}

void CustomStandalonePluginHolder::showStateFileError (const juce::String& title, const juce::String& message)
{
    // The box closes when its handle is destroyed, so the handle is kept in a member. A new error
    // replaces a box that is still open.
    messageBox = juce::AlertWindow::showScopedAsync (juce::MessageBoxOptions::makeOptionsOk (juce::MessageBoxIconType::WarningIcon,
                                                                                             juce::translate (title),
                                                                                             juce::translate (message)),
                                                     nullptr);
}

void CustomStandalonePluginHolder::askUserToSaveState (const juce::String& fileSuffix)
{
    // The chooser is a member because it must outlive this call; destroying it drops the pending
    // callback. Since the holder owns it, the callback can use this.
    stateFileChooser = std::make_unique<juce::FileChooser> (juce::translate ("Save current state"), getLastFile(), filePatternsFor (fileSuffix));

    const auto flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                       | juce::FileBrowserComponent::warnAboutOverwriting;
    stateFileChooser->launchAsync (flags, [this] (const juce::FileChooser& chooser)
                                   {
                                       // An empty file means that the user cancelled; the last
                                       // file then stays as it was.
                                       if (chooser.getResult() == juce::File())
                                           return;

                                       // Recorded before writing, so the next chooser opens at
                                       // this place even when the write fails.
                                       setLastFile (chooser);
                                       if (! writePluginStateTo (chooser.getResult()))
                                           showStateFileError ("Error whilst saving", "Couldn't write to the specified file!"); });
}

void CustomStandalonePluginHolder::askUserToLoadState (const juce::String& fileSuffix)
{
    stateFileChooser = std::make_unique<juce::FileChooser> (juce::translate ("Load a saved state"), getLastFile(), filePatternsFor (fileSuffix));

    const auto flags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
    stateFileChooser->launchAsync (flags, [this] (const juce::FileChooser& chooser)
                                   {
                                       if (chooser.getResult() == juce::File())
                                           return;

                                       setLastFile (chooser);
                                       juce::MemoryBlock data;
                                       // A processor that is missing is reported with the same
                                       // message as a file that cannot be read.
                                       if (chooser.getResult().loadFileAsData (data) && processor != nullptr)
                                           processor->setStateInformation (data.getData(), (int) data.getSize());
                                       else
                                           showStateFileError ("Error whilst loading", "Couldn't read from the specified file!"); });
}

void CustomStandalonePluginHolder::showAudioSettingsDialog()
{
    const auto defaultLayoutSize = [this] (bool isInput)
    {
        // The default layout is used, not the current one, so the selector offers the full channel
        // count even while the processor runs with fewer.
        auto* bus = processor != nullptr ? processor->getBus (isInput, 0) : nullptr;
        return bus != nullptr ? juce::jmax (0, bus->getDefaultLayout().size()) : 0;
    };

    auto content = std::make_unique<SettingsComponent> (*this, deviceManager, defaultLayoutSize (true), defaultLayoutSize (false));
    content->setSize (settingsWidth, settingsHeight);

    juce::DialogWindow::LaunchOptions launch;
    launch.dialogTitle = juce::translate ("Audio/MIDI Settings");
    launch.dialogBackgroundColour = content->getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
    // The dialog takes over the content and deletes it on closing. The colour above is read first,
    // because content is null after release. The content refers back to this holder, which must
    // therefore outlive the dialog.
    launch.content.setOwned (content.release());
    launch.escapeKeyTriggersCloseButton = true;
    launch.useNativeTitleBar = true;
    launch.resizable = false;
    launch.launchAsync();
}

//==============================================================================
CustomStandalonePluginHolder::SettingsComponent::SettingsComponent (CustomStandalonePluginHolder& holder,
                                                                    juce::AudioDeviceManager& manager,
                                                                    int maxInputs,
                                                                    int maxOutputs)
    : owner (holder)
    , deviceSelector (manager,
                      0,
                      maxInputs,
                      0,
                      maxOutputs,
                      true,
                      holder.processor != nullptr && holder.processor->producesMidi(),
                      true,
                      false)
    , shouldMuteLabel ("Feedback Loop:", "Feedback Loop:")
    , shouldMuteButton ("Mute audio input")
{
    // Opaque promises that paint covers the whole area, so what lies behind is not drawn; paint
    // must go on filling everything.
    setOpaque (true);

    shouldMuteButton.setClickingTogglesState (true);
    // The button shares the holder's Value: a click changes shouldMuteInput directly, and a change
    // made elsewhere moves the tick.
    shouldMuteButton.getToggleStateValue().referTo (owner.shouldMuteInput);

    addAndMakeVisible (deviceSelector);

    // The same test is made in resized, which reserves room for the row only when it is shown.
    if (owner.processorHasPotentialFeedbackLoop)
    {
        addAndMakeVisible (shouldMuteButton);
        addAndMakeVisible (shouldMuteLabel);
        shouldMuteLabel.attachToComponent (&shouldMuteButton, true);
    }
}

void CustomStandalonePluginHolder::SettingsComponent::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void CustomStandalonePluginHolder::SettingsComponent::resized()
{
    auto r = getLocalBounds();
    const auto itemHeight = deviceSelector.getItemHeight();

    if (owner.processorHasPotentialFeedbackLoop)
    {
        // With a width of 500 and items 24 high, the button sits at x 175, y 12 and is 300 wide.
        // The free 35 percent on its left holds the attached label. The two cuts below take 24 +
        // 12, so the selector starts at 36, right under the button; jmin keeps them within the
        // remaining height.
        shouldMuteButton.setBounds (juce::Rectangle<int> ((int) (0.35 * getWidth()), itemHeight / 2, (int) (0.6 * getWidth()), itemHeight));
        r.removeFromTop (juce::jmin (r.getHeight(), itemHeight));
        r.removeFromTop (juce::jmin (r.getHeight(), itemHeight / 2));
    }

    deviceSelector.setBounds (r);
}
