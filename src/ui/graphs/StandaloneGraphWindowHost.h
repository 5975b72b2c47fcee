#pragma once

// The frame of an analyser window's content: the selected background style as a still picture,
// a rounded surface over it and, 6 px inside the surface, a rounded card that holds the analyser
// container. The host does not own the container: the window that built both deletes the host
// first (which only detaches the container) and the container afterwards. The card holds it
// weakly, so a container deleted first is simply skipped. Message thread only.

#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class DynamicBackgroundContainer;

namespace OVELWindowing
{
class StandaloneGraphWindowHost : public juce::Component,
                                  public Theme::ThemeRefreshable
{
public:
    static constexpr float layerCornerRadius = 15.0f;
    static constexpr float layerOutlineWidth = 1.4f;
    static constexpr int cardInset = 6;

    class CardLayer : public RoundedPanelBase,
                      public Theme::ThemeRefreshable
    {
    public:
        CardLayer();

        /** Holds c weakly as the card's only child, sized to the whole card; the previous one is
            removed, not deleted. The same component again changes nothing; null detaches. */
        void setContentComponent (juce::Component* c);
        juce::Component* getContentComponent() const noexcept { return content.getComponent(); }

        void resized() override;
        void refreshTheme() override;

    private:
        juce::Component::SafePointer<juce::Component> content;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CardLayer)
    };

    class SurfaceLayer : public RoundedPanelBase,
                         public Theme::ThemeRefreshable
    {
    public:
        SurfaceLayer();

        CardLayer& getCard() noexcept { return card; }

        void resized() override;
        void refreshTheme() override;

    private:
        CardLayer card;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SurfaceLayer)
    };

    /** The tree must outlive the host; content may be null. */
    StandaloneGraphWindowHost (juce::AudioProcessorValueTreeState& parameters, juce::Component* content);
    ~StandaloneGraphWindowHost() override;

    SurfaceLayer& getSurface() noexcept { return surface; }
    CardLayer& getCard() noexcept { return surface.getCard(); }
    DynamicBackgroundContainer& getBackground() noexcept { return *background; }

    void resized() override;
    void refreshTheme() override;

private:
    std::unique_ptr<DynamicBackgroundContainer> background;
    SurfaceLayer surface;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandaloneGraphWindowHost)
};
} // namespace OVELWindowing
