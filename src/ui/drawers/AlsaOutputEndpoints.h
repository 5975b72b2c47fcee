#pragma once

// Output endpoints over the ALSA mixer. A friendly name is what the audio device type shows for a
// playback device ("<card name>, <pcm name>"); an exact match addresses that card's own mixer
// ("hw:<card index>"). Anything else (no name, a JACK device, "default", "pulse") and the default
// endpoint address the "default" mixer, which the sound server provides when it owns the default
// device. The element is "Master", else "PCM"; the scalar is linear over the element's playback
// range (mean of its channels); muted means every playback switch is off. Opening fails cleanly
// without a sound card. Message thread.

#include "ui/drawers/OutputEndpointVolume.h"

#include <vector>

class AlsaOutputEndpoints : public OutputEndpointVolume::BackEnd
{
public:
    /** One playback device of a card, as the device type names it. */
    struct PlaybackDevice
    {
        int cardIndex = -1;
        juce::String cardName, pcmName;

        juce::String friendlyName() const { return cardName + ", " + pcmName; }
    };

    /** The mixer that serves a friendly name among these devices: "hw:<index>" of the first
        device whose name matches exactly, else "default". Pure. */
    static juce::String mixerNameFor (const juce::String& friendlyName, const std::vector<PlaybackDevice>& devices);

    /** The playback devices of every card now present (none without a sound card). */
    static std::vector<PlaybackDevice> listPlaybackDevices();

    /** The endpoint of one mixer ("default", "hw:0"), or null when it cannot be opened or has no
        usable playback element. */
    static std::unique_ptr<OutputEndpointVolume> openMixer (const juce::String& mixerName);

    std::unique_ptr<OutputEndpointVolume> openByFriendlyName (const juce::String& friendlyName) override;
    std::unique_ptr<OutputEndpointVolume> openDefault() override;
};
