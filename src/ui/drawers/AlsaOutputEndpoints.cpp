/*
 * Reaches the playback volume and mute state of a sound card through ALSA's simple mixer
 * interface. A friendly name is looked up among the playback devices of the cards present, which
 * gives the mixer to open; the mixer is then attached, registered and loaded, in that order,
 * before its element can be searched for. On success an AlsaMixerEndpoint takes over the open
 * mixer, and on failure it is closed here and the caller gets null.
 */
#include "ui/drawers/AlsaOutputEndpoints.h"

#include <alsa/asoundlib.h>

namespace
{
/** One opened mixer with its playback element; closes the mixer when destroyed. */
class AlsaMixerEndpoint : public OutputEndpointVolume
{
public:
    // Takes ownership of the mixer. The element belongs to the mixer, so it is valid only until
    // the destructor closes it.
    AlsaMixerEndpoint (snd_mixer_t* mixerToOwn, snd_mixer_elem_t* elementToUse)
        : mixer (mixerToOwn)
        , element (elementToUse)
    {
    }

    ~AlsaMixerEndpoint() override { snd_mixer_close (mixer); }

    bool getScalar (float& scalar) override
    {
        long low = 0, high = 0;
        // An empty range is refused because the mean below divides by high - low. On failure
        // scalar is left as it was.
        if (snd_mixer_selem_get_playback_volume_range (element, &low, &high) < 0 || high <= low)
            return false;

        double sum = 0.0;
        int channels = 0;
        for (int channel = 0; channel <= (int) SND_MIXER_SCHN_LAST; ++channel)
        {
            const auto id = (snd_mixer_selem_channel_id_t) channel;
            long value = 0;
            if (snd_mixer_selem_has_playback_channel (element, id) && snd_mixer_selem_get_playback_volume (element, id, &value) >= 0)
            {
                // Each channel counts as its share of the range. With a range of 0 to 200,
                // channels at 100 and 50 give 0.5 and 0.25, so the result is 0.375.
                sum += (double) (value - low) / (double) (high - low);
                ++channels;
            }
        }
        if (channels == 0)
            return false;
        scalar = juce::jlimit (0.0f, 1.0f, (float) (sum / channels));
        return true;
    }

    bool setScalar (float scalar) override
    {
        long low = 0, high = 0;
        // Unlike in getScalar, a range with high equal to low is accepted: nothing is divided, and
        // the value written is low.
        if (snd_mixer_selem_get_playback_volume_range (element, &low, &high) < 0 || high < low)
            return false;
        // The scalar is measured from low, which need not be 0: with a range of 10 to 50, 0.5
        // gives 10 + 20 = 30.
        const auto value = low + juce::roundToInt ((double) juce::jlimit (0.0f, 1.0f, scalar) * (double) (high - low));
        return snd_mixer_selem_set_playback_volume_all (element, value) >= 0;
    }

    bool isMuted() override
    {
        if (!snd_mixer_selem_has_playback_switch (element))
            return false;

        bool anySwitch = false;
        for (int channel = 0; channel <= (int) SND_MIXER_SCHN_LAST; ++channel)
        {
            const auto id = (snd_mixer_selem_channel_id_t) channel;
            int on = 0;
            if (snd_mixer_selem_has_playback_channel (element, id) && snd_mixer_selem_get_playback_switch (element, id, &on) >= 0)
            {
                // One channel that is switched on is enough to count as not muted.
                if (on != 0)
                    return false;
                anySwitch = true;
            }
        }
        // Still false when no channel's switch could be read, so an unreadable state counts as not
        // muted.
        return anySwitch;
    }

private:
    snd_mixer_t* mixer;
    snd_mixer_elem_t* element;
};

snd_mixer_elem_t* findAlsaPlaybackElement (snd_mixer_t* mixer)
{
    // The order sets the preference. An element that exists but has no playback volume is passed
    // over as well.
    for (const auto* name : { "Master", "PCM" })
    {
        snd_mixer_selem_id_t* id = nullptr;
        if (snd_mixer_selem_id_malloc (&id) < 0)
            return nullptr;
        snd_mixer_selem_id_set_index (id, 0);
        snd_mixer_selem_id_set_name (id, name);
        auto* element = snd_mixer_find_selem (mixer, id);
        snd_mixer_selem_id_free (id);
        if (element != nullptr && snd_mixer_selem_has_playback_volume (element))
            return element;
    }
    return nullptr;
}
} // namespace

juce::String AlsaOutputEndpoints::mixerNameFor (const juce::String& friendlyName, const std::vector<PlaybackDevice>& devices)
{
    // Where two devices share a name, the first in the list wins.
    if (friendlyName.isNotEmpty())
        for (const auto& device : devices)
            if (device.cardIndex >= 0 && device.friendlyName() == friendlyName)
                return "hw:" + juce::String (device.cardIndex);
    return "default";
}

std::vector<AlsaOutputEndpoints::PlaybackDevice> AlsaOutputEndpoints::listPlaybackDevices()
{
    std::vector<PlaybackDevice> devices;
    int card = -1;
    // ALSA starts the walk at -1 and sets card back to -1 after the last one.
    while (snd_card_next (&card) >= 0 && card >= 0)
    {
        snd_ctl_t* control = nullptr;
        if (snd_ctl_open (&control, ("hw:" + juce::String (card)).toRawUTF8(), SND_CTL_NONBLOCK) < 0)
            continue;

        snd_ctl_card_info_t* cardInfo = nullptr;
        snd_pcm_info_t* pcmInfo = nullptr;
        // If the first allocation fails the second is not tried, so either pointer can still be
        // null at the clean-up below.
        if (snd_ctl_card_info_malloc (&cardInfo) >= 0 && snd_pcm_info_malloc (&pcmInfo) >= 0
            && snd_ctl_card_info (control, cardInfo) >= 0)
        {
            // The device type names a card by its id when it has no name.
            juce::String cardName (juce::CharPointer_UTF8 (snd_ctl_card_info_get_name (cardInfo)));
            if (cardName.isEmpty())
            {
                cardName = juce::String (juce::CharPointer_UTF8 (snd_ctl_card_info_get_id (cardInfo)));
                // An id made up only of digits is replaced by the card number.
                if (cardName.removeCharacters ("0123456789").isEmpty())
                    cardName = juce::String (card);
            }

            int pcm = -1;
            while (snd_ctl_pcm_next_device (control, &pcm) >= 0 && pcm >= 0)
            {
                snd_pcm_info_set_device (pcmInfo, (unsigned int) pcm);
                snd_pcm_info_set_subdevice (pcmInfo, 0);
                snd_pcm_info_set_stream (pcmInfo, SND_PCM_STREAM_PLAYBACK);
                // The query fails for a device without a playback stream, which keeps capture-only
                // devices out of the list.
                if (snd_ctl_pcm_info (control, pcmInfo) >= 0)
                    devices.push_back ({ card, cardName, juce::String (juce::CharPointer_UTF8 (snd_pcm_info_get_name (pcmInfo))) });
            }
        }
        if (pcmInfo != nullptr)
            snd_pcm_info_free (pcmInfo);
        if (cardInfo != nullptr)
            snd_ctl_card_info_free (cardInfo);
        snd_ctl_close (control);
    }
    return devices;
}

std::unique_ptr<OutputEndpointVolume> AlsaOutputEndpoints::openMixer (const juce::String& mixerName)
{
    snd_mixer_t* mixer = nullptr;
    if (snd_mixer_open (&mixer, 0) < 0 || mixer == nullptr)
        return nullptr;

    if (snd_mixer_attach (mixer, mixerName.toRawUTF8()) < 0
        || snd_mixer_selem_register (mixer, nullptr, nullptr) < 0
        || snd_mixer_load (mixer) < 0)
    {
        // No endpoint owns the mixer yet, so it has to be closed by hand.
        snd_mixer_close (mixer);
        return nullptr;
    }

    if (auto* element = findAlsaPlaybackElement (mixer))
        return std::make_unique<AlsaMixerEndpoint> (mixer, element);

    snd_mixer_close (mixer);
    return nullptr;
}

std::unique_ptr<OutputEndpointVolume> AlsaOutputEndpoints::openByFriendlyName (const juce::String& friendlyName)
{
    const auto mixerName = mixerNameFor (friendlyName, listPlaybackDevices());
    // An unmatched name gives null instead of the default mixer, which only openDefault opens.
    if (mixerName == "default")
        return nullptr;
    return openMixer (mixerName);
}

std::unique_ptr<OutputEndpointVolume> AlsaOutputEndpoints::openDefault()
{
    return openMixer ("default");
}
