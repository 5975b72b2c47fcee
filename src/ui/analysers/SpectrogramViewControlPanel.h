#pragma once

// The translucent card behind the spectrogram's five view-control rows (its children). Message
// thread only.

#include <juce_gui_basics/juce_gui_basics.h>

class SpectrogramViewControlPanel : public juce::Component
{
public:
    void paint (juce::Graphics& g) override;
};
