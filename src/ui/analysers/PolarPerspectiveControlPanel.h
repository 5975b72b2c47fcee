#pragma once

// The small translucent card of sliders that the polar sample view shows in its 3-D mode: yaw,
// pitch, roll, a fixed view depth and perspective. Moving any of the four live rows reports all
// four values through onChange. Message thread only.

#include "PolarPerspectiveControlRow.h"
#include "PolarPerspectiveSliderLookAndFeel.h"
#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/ReadableColours.h"

#include <functional>

class PolarPerspectiveControlPanel : public juce::Component, public Theme::ThemeRefreshable
{
public:
    using ChangeCallback = std::function<void (float yaw, float pitch, float roll, float perspective)>;

    PolarPerspectiveControlPanel (float yaw, float pitch, float roll, float perspective, ChangeCallback onChange);
    ~PolarPerspectiveControlPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void refreshTheme() override;

    /** The width at which every row's name and widest value fit side by side. */
    int getPreferredWidth();

    /** What the rows' texts lie on: the card body over the editor's surface. */
    static Readable::Fill bodyFill();

    /** The translucent card with its gradient border, as the panel paints it; the spectrogram's
        view controls sit on the same card. */
    static void paintCard (juce::Graphics& g, float w, float h);

private:
    PolarPerspectiveSliderLookAndFeel sliderLookAndFeel;

public:
    PolarPerspectiveControlRow yawRow{ "Yaw", sliderLookAndFeel };
    PolarPerspectiveControlRow pitchRow{ "Pitch", sliderLookAndFeel };
    PolarPerspectiveControlRow rollRow{ "Roll", sliderLookAndFeel };
    PolarPerspectiveControlRow viewDepthRow{ "View Depth", sliderLookAndFeel };
    PolarPerspectiveControlRow perspectiveRow{ "Perspective", sliderLookAndFeel };

    ChangeCallback onChange;

private:
    std::array<PolarPerspectiveControlRow*, 5> rows() noexcept { return { &yawRow, &pitchRow, &rollRow, &viewDepthRow, &perspectiveRow }; }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolarPerspectiveControlPanel)
};
