#pragma once

// The desktop output volume of the playback device the standalone sends to. Each function
// resolves the endpoint afresh through the installed back end (the ALSA mixer unless a test
// installs another), uses it and lets it go; nothing is cached. A failure anywhere counts as "no
// endpoint": volume 0, not muted, nothing written. Message thread.

#include "ui/drawers/OutputEndpointVolume.h"

/** The friendly name of the playback device the endpoint functions address; empty for the
    system's default. Replaced as a whole string. */
extern juce::String targetOutputDeviceName;

/** The endpoint named by targetOutputDeviceName when one of that exact name exists, else the
    default endpoint; null when there is none. */
std::unique_ptr<OutputEndpointVolume> getEndpointVolume();

/** The endpoint of exactly this friendly name, or null. */
std::unique_ptr<OutputEndpointVolume> findEndpointVolumeByFriendlyName (const juce::String& friendlyName);

/** True only when an endpoint exists and reports muted. */
bool isSystemOutputMuted();

/** The endpoint's volume 0..1; 0 without an endpoint or when it cannot be read. */
float getSystemOutputVolume();

/** Clamps to 0..1 and writes the volume; nothing without an endpoint. */
void setSystemOutputVolume (float volume);

/** Replaces the back end the functions use for as long as it lives (tests, galleries); the one
    installed before comes back when it is destroyed. */
class ScopedOutputEndpointBackEnd
{
public:
    explicit ScopedOutputEndpointBackEnd (OutputEndpointVolume::BackEnd& replacement);
    ~ScopedOutputEndpointBackEnd();

private:
    OutputEndpointVolume::BackEnd* previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedOutputEndpointBackEnd)
};
