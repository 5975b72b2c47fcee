// The ALSA endpoints: which mixer a device name addresses, and that a machine without a sound card
// (as in CI) answers "no endpoint" everywhere without writing anything or failing.

#include "ui/drawers/AlsaOutputEndpoints.h"
#include "ui/drawers/SystemOutputVolume.h"

#include <gtest/gtest.h>

TEST (AlsaOutputEndpoints, AnExactDeviceNameAddressesItsCardAndAnythingElseTheDefaultMixer)
{
    const std::vector<AlsaOutputEndpoints::PlaybackDevice> devices = {
        { 0, "HDA Intel PCH", "ALC892 Analog" },
        { 0, "HDA Intel PCH", "ALC892 Digital" },
        { 2, "USB Audio Device", "USB Audio" },
    };
    struct Case
    {
        const char* name;
        const char* mixer;
    };
    const Case cases[] = {
        { "HDA Intel PCH, ALC892 Analog", "hw:0" },
        { "HDA Intel PCH, ALC892 Digital", "hw:0" },
        { "USB Audio Device, USB Audio", "hw:2" },
        { "usb audio device, usb audio", "default" }, // the match is case-sensitive
        { "USB Audio Device, USB Audio {sub 0}", "default" },
        { "USB Audio Device", "default" },
        { "", "default" },
        { "default", "default" },
        { "pulse", "default" },
        { "Pulseaudio output", "default" },
        { "system", "default" }, // a JACK device
    };
    for (const auto& c : cases)
        EXPECT_EQ (AlsaOutputEndpoints::mixerNameFor (c.name, devices), c.mixer) << c.name;

    EXPECT_EQ (AlsaOutputEndpoints::mixerNameFor ("HDA Intel PCH, ALC892 Analog", {}), "default") << "no cards";
}

TEST (AlsaOutputEndpoints, WithoutASoundCardThereIsNoEndpointAndNothingIsWritten)
{
    if (!AlsaOutputEndpoints::listPlaybackDevices().empty() || AlsaOutputEndpoints::openMixer ("default") != nullptr)
        GTEST_SKIP() << "this machine has a playback mixer";

    // The real back end is the one installed by default.
    const auto previousTarget = targetOutputDeviceName;
    for (const auto* target : { "", "HDA Intel PCH, ALC892 Analog", "default" })
    {
        SCOPED_TRACE (target);
        targetOutputDeviceName = target;
        EXPECT_EQ (getEndpointVolume(), nullptr);
        EXPECT_EQ (findEndpointVolumeByFriendlyName (target), nullptr);
        EXPECT_EQ (getSystemOutputVolume(), 0.0f);
        EXPECT_FALSE (isSystemOutputMuted());
        setSystemOutputVolume (0.5f);
        EXPECT_EQ (getSystemOutputVolume(), 0.0f);
    }
    EXPECT_EQ (AlsaOutputEndpoints::openMixer ("hw:7"), nullptr);
    EXPECT_EQ (AlsaOutputEndpoints::openMixer ("no such device"), nullptr);
    targetOutputDeviceName = previousTarget;
}
