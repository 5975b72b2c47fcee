#pragma once

// The bottom bar's menu card: a small rounded card with a close button "X" and one entry per
// drawer of the main editor: DATA (optimisation data), ACCOUNT, SETTINGS, COLOR, AUDIO SETTINGS
// (standalone program only) and MANUAL, which opens a user manual window in the interface
// language. An entry whose drawer is open closes it, else opens it; every click, "X" included,
// then calls onDismiss. The card finds the main editor among its parents; without one only MANUAL
// and "X" act. Message thread; localeChanged hops there when called elsewhere.

#include "ui/locale/LocaleListener.h"
#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/HorizontalButtonWToggle.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <vector>

class BottomMenuPopup : public RoundedPanelBase,
                        public Theme::ThemeRefreshable,
                        public juce::Button::Listener,
                        public LocaleListener
{
public:
    enum class Entry
    {
        data,
        account,
        settings,
        colour,
        audioSettings,
        manual
    };

    static constexpr int cardWidth = 240;
    static constexpr int standaloneCardHeight = 266;
    static constexpr int pluginCardHeight = 228;
    static constexpr float captionFontHeight = 14.0f;

    /** withAudioSettings: the standalone program's card, with the AUDIO SETTINGS entry. */
    BottomMenuPopup (juce::AudioProcessorValueTreeState& parameters, bool withAudioSettings);
    ~BottomMenuPopup() override;

    /** Called after every click in the card; set by the MENU control. */
    std::function<void()> onDismiss;

    static int cardHeight (bool withAudioSettings) noexcept { return withAudioSettings ? standaloneCardHeight : pluginCardHeight; }

    /** The entry's button, or null for AUDIO SETTINGS in a plug-in's card. */
    juce::Button* getEntryButton (Entry entry) const noexcept;
    HorizontalButton& getCloseButton() noexcept { return closeButton; }
    bool hasAudioSettingsEntry() const noexcept { return audioSettingsEntry != nullptr; }
    /** The entries that exist, top to bottom. */
    std::vector<juce::Button*> getEntryButtons() const;

    /** The layers draw the body; the rim is drawn over the children. */
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;
    void localeChanged() override;
    void refreshTheme() override;

private:
    void runEntry (Entry entry);
    std::unique_ptr<HorizontalButtonWToggle> makeIconEntry (const juce::String& icon);

    juce::AudioProcessorValueTreeState& parameters;
    RoundedPanelBase backLayer{ 15.0f }, frontLayer{ 15.0f };
    HorizontalButton closeButton{ "X" };
    std::unique_ptr<HorizontalButton> dataEntry;
    std::unique_ptr<HorizontalButtonWToggle> accountEntry, settingsEntry, colourEntry, audioSettingsEntry, manualEntry;

    const juce::Component::SafePointer<BottomMenuPopup> safeThis{ this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BottomMenuPopup)
};
