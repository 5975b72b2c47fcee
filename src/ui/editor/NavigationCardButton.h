#pragma once

// One card of the navigation rail: a toggle button whose on state means its area of the editor
// is shown. It shows an upper-case title and, full size, a one-line description that may take up
// to three lines once the pointer has rested on the card for 560 ms (the card reports the
// expansion and its owner gives it more height). A card may carry a small power toggle and an
// icon drawn from SVG path data.
//
// The card draws nothing itself: a child surface that ignores the mouse fills it and draws the
// selection, the hover glow and the texts. Hover is polled with the card's own 33 ms timer from
// the pointer position and the card's screen bounds, so moving onto the power toggle does not end
// it. The clock and the pointer position can be replaced (tests drive both by hand).
// Message thread only.

#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/ReadableColours.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class ToggleIconButtonComponent;

class NavigationCardButton : public juce::Button,
                             public Theme::ThemeRefreshable,
                             public juce::Timer
{
public:
    enum class Mode
    {
        Full = 0,    // title line and description; expands after a hover rest
        Compact = 1, // one title line
        Tile = 3     // icon or power toggle at the top, centred title below
    };

    struct CardContent
    {
        juce::String title, description;
    };

    /** Fixed layout numbers of a card and its surface. */
    struct CardStyle
    {
        int paddingX = 12;
        int paddingY = 7;
        int titleHeight = 20;
        int descriptionGap = 3;
        int toggleSize = 25;
        int toggleMarginRight = 8;
        int toggleGap = 6;
        float toggleIconPadding = 6.0f;
        float titleFontSize = 14.0f;
        float smallFontSize = 12.0f;
        int descriptionLines = 1;
    };

    /** Where the surface draws the texts of a card (pure layout maths). */
    struct TextLayout
    {
        juce::Rectangle<int> title;
        juce::Rectangle<int> description; // empty when no description is drawn
        int descriptionLines = 0;
        float titleMinimumScale = 0.78f;
        juce::Justification titleJustification = juce::Justification::centredLeft;
    };

    /** The text rectangles of a card of size w x h in a mode (rounded with juce::roundToInt). */
    static TextLayout layoutTexts (Mode mode, float w, float h, bool showsToggle, bool hasIcon, bool expandedDetail, bool hasDescription);

    /** The power toggle: centred at the top of a tile, else at the right of the title line;
        empty when the toggle is not shown. */
    static juce::Rectangle<int> powerToggleBounds (Mode mode, int w, bool showsToggle);

    /** The icon view: centred at the top. */
    static juce::Rectangle<int> iconBounds (int w);

    /** The one-line SVG document that wraps icon path data of a 24 x 24 box. */
    static juce::String iconSvg (const juce::String& pathData);

    /** Alpha at the bottom of the selection's gradient, where the theme lets the texts read on it. */
    static constexpr juce::uint8 fullSelectionGradientAlpha = 0x8C;

    /** What an ink lying on the rows inkRows of a card cardHeight high can show beneath it: the
        card body over the rail, with the selection (its gradient reaching gradientAlpha at the
        bottom) and the hover glow when shown. The selection's gradient only tints the lower half
        of the card, so only the part of it under the ink's rows counts. */
    static Readable::Fill surfaceFill (bool selected, bool hovered, float cardHeight, juce::Range<float> inkRows, juce::uint8 gradientAlpha = fullSelectionGradientAlpha);

    /** The drawn body; fills the card, ignores the mouse, draws from a copy of the card's state. */
    class CardSurface : public RoundedPanelBase,
                        public Theme::ThemeRefreshable
    {
    public:
        explicit CardSurface (NavigationCardButton& owner);

        void paintOverlay (juce::Graphics&) override;
        void refreshTheme() override
        {
            inkCache.reset();
            repaint();
        }

        /** The colours the texts are drawn in, and the selection gradient's alpha at the bottom,
            as painted. A bright accent can make the lower half of a selected card a mid tone
            that no text reads on: the gradient then stays lighter, just enough for the texts. */
        juce::Colour titleColour() const { return inks().title; }
        juce::Colour descriptionColour() const { return inks().description; }
        juce::uint8 selectionGradientAlpha() const { return inks().gradientAlpha; }

        NavigationCardButton* owner;
        CardContent content;
        juce::String displayTitle;
        CardStyle style;
        juce::Font titleFont, descriptionFont, tileFont;
        bool expandedDetail = false;
        bool showsToggle = true;
        bool hovered = false;
        bool hasIcon = false;
        Mode mode = Mode::Full;

    private:
        struct Inks
        {
            juce::uint8 gradientAlpha = fullSelectionGradientAlpha;
            juce::Colour title, description;
        };

        // What the inks depend on besides the palette (a theme change clears the cache).
        struct InkKey
        {
            bool selected = false, hovered = false, expandedDetail = false, showsToggle = false, hasIcon = false;
            Mode mode = Mode::Full;
            int width = 0, height = 0;
            bool operator== (const InkKey&) const = default;
        };

        bool ownerSelected() const;
        const Inks& inks() const;

        mutable std::optional<std::pair<InkKey, Inks>> inkCache;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CardSurface)
    };

    explicit NavigationCardButton (const juce::String& name);
    ~NavigationCardButton() override;

    void setContent (const juce::String& title, const juce::String& description);
    void setShowsToggle (bool shouldShow);
    void setPowerState (bool on, bool notify);
    void setMode (Mode newMode);
    void setIconPath (const juce::String& path);

    Mode getMode() const noexcept { return mode; }
    bool isHovered() const noexcept { return hovered; }
    bool isExpanded() const noexcept { return expanded; }
    bool isCollapsePending() const noexcept { return collapsePending; }
    bool getPowerState() const;
    const CardContent& getContent() const noexcept { return content; }
    CardSurface* getSurface() const noexcept { return surface.get(); }
    ToggleIconButtonComponent* getPowerToggle() const noexcept { return powerToggle.get(); }
    ToggleIconButtonComponent* getIconView() const noexcept { return iconView.get(); }

    /** Whether the pointer lies inside the card's screen bounds (left and top edges included). */
    bool isPointerOverCard() const;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void resized() override;
    void paintButton (juce::Graphics&, bool, bool) override {}
    void timerCallback() override;
    void refreshTheme() override;

    // Read by the owner's layout; written by the owner.
    bool hoverExpansionAllowed = true;
    int collapsedHeight = 62;
    int expandedHeight = 96;

    std::function<void (bool)> onToggle;
    std::function<void (bool)> onExpandedChanged;

    /** The millisecond clock (juce::Time::getMillisecondCounter by default). */
    std::function<juce::uint32()> clock;

    /** The pointer position in logical screen coordinates (the desktop's main mouse source,
        divided by the global scale factor, by default). */
    std::function<juce::Point<float>()> pointerPosition;

    static constexpr int hoverPollMs = 33;
    const int expandDelayMs = 560;
    const int collapseDelayMs = 150;

private:
    void syncSurface();
    void updateToggleVisibility();
    void updateIcon();
    juce::Rectangle<int> getPowerToggleBounds() const;
    void setExpanded (bool shouldExpand);

    CardContent content;
    CardStyle style;
    std::unique_ptr<CardSurface> surface;
    std::unique_ptr<ToggleIconButtonComponent> powerToggle;
    std::unique_ptr<ToggleIconButtonComponent> iconView;

    Mode mode = Mode::Full;
    bool showsToggle = true;
    bool hasIcon = false;
    juce::String iconPath;
    bool expanded = false;
    bool collapsePending = false;
    bool hovered = false;
    juce::uint32 enterTimeMs = 0;
    juce::uint32 exitTimeMs = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NavigationCardButton)
};
