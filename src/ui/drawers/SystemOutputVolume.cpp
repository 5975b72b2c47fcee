/*
 * Turns output endpoints into plain volume and mute calls. The mute and volume functions go
 * through getEndpointVolume, which asks the back end in use for the named device first and then
 * for the default one. That back end is a process-wide pointer which ScopedOutputEndpointBackEnd
 * swaps; while it is null, the ALSA one serves.
 */
#include "ui/drawers/SystemOutputVolume.h"

#include "ui/drawers/AlsaOutputEndpoints.h"

#include <cmath>

juce::String targetOutputDeviceName;

namespace
{
OutputEndpointVolume::BackEnd*& installedOutputEndpointBackEnd()
{
    static OutputEndpointVolume::BackEnd* installed = nullptr;
    return installed;
}

OutputEndpointVolume::BackEnd& outputEndpointBackEnd()
{
    if (auto* replacement = installedOutputEndpointBackEnd())
        return *replacement;
    // Built on first use, so a run that installs a replacement before any call does not construct
    // the ALSA back end.
    static AlsaOutputEndpoints alsa;
    return alsa;
}
} // namespace

std::unique_ptr<OutputEndpointVolume> findEndpointVolumeByFriendlyName (const juce::String& friendlyName)
{
    if (friendlyName.isEmpty())
        return nullptr;
    return outputEndpointBackEnd().openByFriendlyName (friendlyName);
}

std::unique_ptr<OutputEndpointVolume> getEndpointVolume()
{
    if (targetOutputDeviceName.isNotEmpty())
        if (auto named = findEndpointVolumeByFriendlyName (targetOutputDeviceName))
            return named;
    return outputEndpointBackEnd().openDefault();
}

bool isSystemOutputMuted()
{
    auto endpoint = getEndpointVolume();
    return endpoint != nullptr && endpoint->isMuted();
}

float getSystemOutputVolume()
{
    auto endpoint = getEndpointVolume();
    float scalar = 0.0f;
    if (endpoint == nullptr || !endpoint->getScalar (scalar))
        return 0.0f;
    return juce::jlimit (0.0f, 1.0f, scalar);
}

void setSystemOutputVolume (float volume)
{
    // jlimit would let NaN through, since its comparisons with NaN are false.
    if (std::isnan (volume))
        return;
    if (auto endpoint = getEndpointVolume())
        endpoint->setScalar (juce::jlimit (0.0f, 1.0f, volume));
}

ScopedOutputEndpointBackEnd::ScopedOutputEndpointBackEnd (OutputEndpointVolume::BackEnd& replacement)
    : previous (std::exchange (installedOutputEndpointBackEnd(), &replacement))
{
}

ScopedOutputEndpointBackEnd::~ScopedOutputEndpointBackEnd()
{
    // Nested scopes must end in reverse order of creation, because each puts back the pointer it
    // found.
    installedOutputEndpointBackEnd() = previous;
}
