#pragma once

// The bottom bar's MENU control: a "MENU" toggle with an arrow that opens and closes the menu
// card (BottomMenuPopup). The card is laid on the main editor (the control's grandparent; the
// topmost component without one), 4 px above the control, or 4 px below it where there is no room
// above; the control keeps owning it. The arrow points down while the card is open and acts like
// MENU. Message thread; localeChanged hops there when called elsewhere.

#include "ui/editor/BottomMenuPopup.h"
#include "ui/locale/LocaleListener.h"
#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/ArrowButtonComponent.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class OVELLimiterAudioProcessor;

class BottomMenuComponent : public RoundedPanelBase,
                            public Theme::ThemeRefreshable,
                            public juce::Button::Listener,
                            public LocaleListener
{
public:
    static constexpr int popupGap = 4;
    static constexpr int arrowSize = 20;
    static constexpr float menuFontHeight = 12.0f;

    BottomMenuComponent (juce::AudioProcessorValueTreeState& parameters, OVELLimiterAudioProcessor& processor);
    ~BottomMenuComponent() override;

    /** Places the open card; nothing while it is closed. */
    void positionMenuPopup();

    bool isMenuOpen() const noexcept { return menuOpen; }
    HorizontalButton& getMenuButton() noexcept { return *menuButton; }
    ArrowButtonComponent& getMenuArrow() noexcept { return *menuArrow; }
    BottomMenuPopup& getPopup() noexcept { return *popup; }

    void resized() override;
    void buttonClicked (juce::Button*) override;
    void localeChanged() override;
    void refreshTheme() override;

private:
    void closeMenu();

    juce::AudioProcessorValueTreeState& parameters;
    const bool withAudioSettings;
    std::unique_ptr<HorizontalButton> menuButton;
    std::unique_ptr<ArrowButtonComponent> menuArrow;
    std::unique_ptr<BottomMenuPopup> popup;
    bool menuOpen = false;

    const juce::Component::SafePointer<BottomMenuComponent> safeThis{ this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BottomMenuComponent)
};
