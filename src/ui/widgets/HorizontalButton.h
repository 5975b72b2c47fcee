#pragma once

// The kit's text pill, used as toggle and as push button: a dark rounded bar, an accent fill while
// selected or hovered, a gradient outline and one bold centred line of text. The shown text
// follows setSelected and setStateTexts, not plain clicks. Message thread only.

#include "FittedText.h"
#include "ui/theme/ThemeRefreshable.h"

#include <juce_gui_basics/juce_gui_basics.h>

class HorizontalButton : public juce::Button,
                         public Theme::ThemeRefreshable
{
public:
    explicit HorizontalButton (const juce::String& name);

    void setStateTexts (const juce::String& off, const juce::String& on);
    void setSelected (bool selected, juce::NotificationType notification);
    void setFontHeight (float height);
    void showTabIndicator();
    /** Plain style: no fill or glow on hover or in the on state; outline and text stay. */
    void setPlainStyle (bool plain);
    bool isPlainStyle() const noexcept { return plainStyle; }
    /** The same as setPlainStyle (true). */
    void disableHighlightFill() { setPlainStyle (true); }
    void setSolidFill (bool solid);
    /** Pill look: a rounded pill with a 1 px outline and the text, whatever the toggle state.
        Highlighted, fill and outline take the accent (alphas 0x2E and 0x9E) and the text is 86 %
        white; otherwise the pill is neutral with 68 % white text. */
    void setPillStyle (bool pill);
    void setPillHighlighted (bool highlighted);
    bool isPillStyle() const noexcept { return pillStyle; }
    bool isPillHighlighted() const noexcept { return pillHighlighted; }

    float getFontHeight() const noexcept { return fontHeight; }

    /** The colour of the text for the current state and options, as painted: the palette's
        colour, or a readable one where the theme's fill would swallow it. */
    juce::Colour currentTextColour (bool hovered = false) const;

    /** How the text is drawn in the current size: narrowed or cut to fit its room in the pill. */
    FittedLine fitText() const;

    /** The narrowest width at which the current text shows whole at the given height, drawn at
        the given horizontal scale (1: natural width; minimumCaptionScale: the narrowest allowed). */
    int widthForText (int height, float horizontalScale = 1.0f) const;

    /** The tab underline's colour: the accent, or a readable one on the theme's surface. */
    static juce::Colour underlineColour();

    void refreshTheme() override { repaint(); }
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    void paintBody (juce::Graphics&, juce::Rectangle<float> area, bool hover, bool down);
    void paintPill (juce::Graphics&, juce::Rectangle<float> area, bool down);
    juce::Rectangle<float> bodyArea() const noexcept;
    PillOutline outline() const noexcept;
    juce::Rectangle<float> textRoom() const;
    juce::Font textFont() const;

    juce::String offText, onText;
    float fontHeight = 14.0f;
    bool tabIndicator = false;
    bool plainStyle = false;
    bool solidFill = false;
    bool pillStyle = false;
    bool pillHighlighted = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HorizontalButton)
};

/** The fill and outline of a pill-style button (see HorizontalButton::setPillStyle). */
juce::Colour pillStyleFill (bool highlighted);
juce::Colour pillStyleOutline (bool highlighted);

/** The drawing rule shared by the kit's pills: the opacity of a button that is disabled (0.5) or
    pressed (0.8), else 1. */
float pillOpacity (bool enabled, bool pressed) noexcept;
