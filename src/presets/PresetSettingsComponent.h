#pragma once

// The preset browser's settings card: how the drive stored in a factory preset is applied when
// that preset loads ("factory_drive_mode": Baseline, Neutral, Personalized), with a title, a
// heading, an explanation and a close cross. It paints a frosted snapshot of what lies behind it
// as its background. A change of the parameter (automation, a preset load, any thread) reaches the
// drop-down on a later message-loop turn and is never sent back. Message thread, except for the
// two listener callbacks, which only post.

#include "ui/locale/LocaleListener.h"
#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/FrostedGlassCard.h"
#include "ui/widgets/RoundedDropDownContainer.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

class TargetRegistry;

class PresetSettingsComponent : public juce::Component,
                                public Theme::ThemeRefreshable,
                                public RoundedDropDownContainer::Listener,
                                public juce::AudioProcessorValueTreeState::Listener,
                                public LocaleListener
{
public:
    explicit PresetSettingsComponent (juce::AudioProcessorValueTreeState& state);
    ~PresetSettingsComponent() override;

    /** Where the parts go in a card of this size. */
    struct Layout
    {
        juce::Rectangle<int> closeButton, title, heading, dropDown, description;
    };
    static Layout layoutFor (int width, int height);

    /** Sets every text from the current language's tables and refills the drop-down. */
    void updateTexts();

    /** Shows the parameter's current mode in the drop-down, without notification. */
    void refreshSelection();

    /** Snapshots what lies behind the card in the grandparent (the browser behind its dialog
        layer) for the frosted background; nothing without a parent and grandparent. */
    void refreshBackdrop();

    void registerDemoTargets (TargetRegistry& registry);

    void dropDownSelectionChanged (RoundedDropDownContainer* source, int selectedItemIndex) override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void localeChanged() override;
    void refreshTheme() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    ToggleIconButtonComponent* getCloseButton() const noexcept { return closeButton.get(); }
    RoundedDropDownContainer* getDropDown() const noexcept { return dropDown.get(); }
    const juce::Label& getTitleLabel() const noexcept { return titleLabel; }
    const juce::Label& getHeadingLabel() const noexcept { return headingLabel; }
    const juce::Label& getDescriptionLabel() const noexcept { return descriptionLabel; }
    FrostedGlassCard& getCard() noexcept { return card; }

    std::function<void()> onClose;

private:
    juce::AudioProcessorValueTreeState& state;
    FrostedGlassCard card;
    std::unique_ptr<ToggleIconButtonComponent> closeButton;
    juce::Label titleLabel, headingLabel;
    std::unique_ptr<RoundedDropDownContainer> dropDown;
    juce::Label descriptionLabel;

    // Made on the message thread at construction, so that other threads only copy it.
    juce::WeakReference<PresetSettingsComponent> selfReference;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetSettingsComponent)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetSettingsComponent)
};
