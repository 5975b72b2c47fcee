#pragma once

// The editor's themed drop-down: a juce::ComboBox inside a rounded box of its own, with upper-case
// bold text, a private look for the combo and its popup menu, colours that follow the theme, an
// optional choice-parameter binding and listeners told of user picks. Message thread only.

#include "ui/theme/ThemeRefreshable.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

class RoundedDropDownContainer : public juce::Component,
                                 public juce::SettableTooltipClient,
                                 public Theme::ThemeRefreshable
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void dropDownSelectionChanged (RoundedDropDownContainer* source, int selectedItemIndex) = 0;
    };

    /** Popup and combo look of the drop-down; fonts take the owner's font height. */
    class DropDownLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        explicit DropDownLookAndFeel (RoundedDropDownContainer& owner);

        void applyColourIds();

        void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
        void drawPopupMenuBackgroundWithOptions (juce::Graphics&, int width, int height, const juce::PopupMenu::Options&) override;
        void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText, const juce::Drawable* icon, const juce::Colour* textColour) override;
        juce::Font getPopupMenuFont() override;

        void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
        juce::Font getComboBoxFont (juce::ComboBox&) override;
        void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
        void drawLabel (juce::Graphics&, juce::Label&) override;
        juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox&, juce::Label&) override;

    private:
        juce::Font boldFont() const;

        RoundedDropDownContainer& owner;
    };

    static constexpr int standardStyle = 0;
    static constexpr int compactStyle = 2;

    RoundedDropDownContainer();
    ~RoundedDropDownContainer() override;

    /** Replaces the items: text i gets the id i + 1, empty texts leave a gap in the ids. The first
        entry is selected without notification. */
    void setItems (const juce::StringArray& texts);

    /** Selects the item at this position among the combo's items, without notification. */
    void setSelectedItemIndex (int index);

    void attachToParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId);
    void detachFromParameter();

    void setFontHeight (float height);
    float getFontHeight() const noexcept { return fontHeight; }
    void setCompactStyle();
    int getStyle() const noexcept { return style; }

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    /** The text given to setItems at this position, empty when out of range. */
    juce::String getItemText (int index) const;

    /** The text of the selected item, found by its id; empty when nothing is selected. */
    juce::String getSelectedItemText() const;

    juce::ComboBox& getComboBox() noexcept { return comboBox; }
    bool isAttached() const noexcept { return attachment != nullptr; }

    void setTooltip (const juce::String& newTooltip) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshTheme() override;

    void scheduleAsyncComboThemeSync();
    void applyComboThemeColours();

private:
    void setupComboBox();
    void setComboColourIds();

    std::unique_ptr<DropDownLookAndFeel> lookAndFeel;
    juce::ComboBox comboBox;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> attachment;
    float fontHeight = 16.0f;
    int style = standardStyle;
    juce::ListenerList<Listener> listeners;
    juce::StringArray itemTexts;

    JUCE_DECLARE_WEAK_REFERENCEABLE (RoundedDropDownContainer)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoundedDropDownContainer)
};
