#pragma once

// The help strip: a rounded panel with a short title on its left and, beside it, a read-only text
// view showing the description of the control under the mouse (fed by the editor's tooltip
// relay), or a hint of the interface language while the pointer is over nothing described. The
// title and hint come from compiled-in tables picked by the "current_language" parameter.
//
// Message thread only.

#include "ui/locale/LocaleListener.h"
#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/DozEzoLookAndFeel.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

class OVELLimiterAudioProcessor;

class HelpPanel : public RoundedPanelBase,
                  public Theme::ThemeRefreshable,
                  public LocaleListener
{
public:
    static constexpr float cornerRadius = 15.0f;
    static constexpr float outlineWidth = 1.4f;
    static constexpr float titleFontHeight = 16.0f;
    static constexpr float textFontHeight = 16.0f;

    /** Uses only the parameter state; the processor is taken for the editor's uniform calls. */
    HelpPanel (juce::AudioProcessorValueTreeState& parameters, OVELLimiterAudioProcessor& processor);
    ~HelpPanel() override;

    /** Shows a control's description (no change notification) in the text colour. */
    void showHelpText (const juce::String& text);

    /** Returns to the hint of the current language. */
    void showDefaultHelpText();

    /** The description shown last; empty while the hint shows. */
    juce::String currentDescription;

    /** The title and the hint of a language index; any index outside 0..6 gives English. */
    static juce::String titleFor (int languageIndex);
    static juce::String hintFor (int languageIndex);

    /** Where the title and the text view go in a panel of this size. Pure. */
    static juce::Rectangle<int> titleArea (int width, int height) noexcept;
    static juce::Rectangle<int> textViewArea (int width, int height) noexcept;

    juce::TextEditor& getTextView() noexcept { return textView; }
    DozEzoLookAndFeel& getPanelLookAndFeel() noexcept { return panelLookAndFeel; }

    void resized() override;
    void paintOverlay (juce::Graphics& g) override;
    void refreshTheme() override;
    void localeChanged() override;

private:
    void applyHelpColours();
    void applyLookAndFeelColours();
    void applyTextColourToAll();
    int languageIndex() const;

    juce::AudioProcessorValueTreeState& parameters;
    DozEzoLookAndFeel panelLookAndFeel;
    juce::TextEditor textView;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HelpPanel)
};
