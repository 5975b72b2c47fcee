#pragma once

// One playback endpoint's volume control as the desktop sees it: a scalar 0..1 and a mute state.
// A back end finds endpoints (the system's default one, or one by the friendly name the audio
// device type shows); every object is opened for one call and closed again, so nothing outlives a
// change of devices. Message thread.

#include <juce_core/juce_core.h>

#include <memory>

class OutputEndpointVolume
{
public:
    virtual ~OutputEndpointVolume() = default;

    /** The volume, 0..1; false when it cannot be read. */
    virtual bool getScalar (float& scalar) = 0;

    /** Sets the volume (already clamped to 0..1); false when it cannot be written. */
    virtual bool setScalar (float scalar) = 0;

    /** Whether the endpoint is muted; false when it cannot be read. */
    virtual bool isMuted() = 0;

    /** Where endpoints come from. */
    class BackEnd
    {
    public:
        virtual ~BackEnd() = default;

        /** The endpoint whose friendly name equals the name exactly, or null. */
        virtual std::unique_ptr<OutputEndpointVolume> openByFriendlyName (const juce::String& friendlyName) = 0;

        /** The system's default playback endpoint, or null. */
        virtual std::unique_ptr<OutputEndpointVolume> openDefault() = 0;
    };
};
