#pragma once

// The tour target ids of the audio device selector's controls. The compact drawer and the desktop
// dialog show the same selector, so both register its controls under the same ids.

#include "ui/locale/UITargetIds.h"

struct AudioSettingsTargetIds
{
    juce::String viewportId, deviceSelectorId, muteInputId;
    juce::String outputDeviceId, inputDeviceId, sampleRateId, bufferSizeId;

    /** The ids the desktop audio settings use, wherever the selector is shown. */
    static AudioSettingsTargetIds desktop()
    {
        AudioSettingsTargetIds ids;
        ids.viewportId = UITargetIds::panelNativeAudioSettingsViewport;
        ids.deviceSelectorId = UITargetIds::panelNativeAudioSettingsDeviceSelector;
        ids.muteInputId = UITargetIds::controlNativeAudioSettingsMuteInput;
        ids.outputDeviceId = UITargetIds::controlNativeAudioSettingsOutputDevice;
        ids.inputDeviceId = UITargetIds::controlNativeAudioSettingsInputDevice;
        ids.sampleRateId = UITargetIds::controlNativeAudioSettingsSampleRate;
        ids.bufferSizeId = UITargetIds::controlNativeAudioSettingsBufferSize;
        return ids;
    }
};
