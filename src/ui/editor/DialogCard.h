#pragma once

// What the error and notification dialogs share: where they sit in their parent, where their OK
// button and message go, the type sizes of narrow and wide cards, and the card itself (dark
// rounded body, three-colour gradient outline, soft violet glow). The layout functions are pure
// integer maths on sizes; painting and colours read the palette (message thread).

#include "ui/widgets/ReadableColours.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace DialogCard
{
/** Cards narrower than this use the small type and insets. */
inline constexpr int narrowBelow = 380;

inline bool isNarrow (int width) noexcept { return width < narrowBelow; }

/** The error dialog in a parent of this size: 280..400 x 180..250, centred on the parent's
    integer middle, so it may reach past the edges of a small parent. */
juce::Rectangle<int> errorBounds (int parentWidth, int parentHeight) noexcept;

/** The notification dialog in a parent of this size: at most 400 x 200 and at most the parent
    less 32 each way, centred (never negative). */
juce::Rectangle<int> notificationBounds (int parentWidth, int parentHeight) noexcept;

/** The error dialog's OK button: margin max(16, w / 8), 40 high, 60 above the bottom. */
juce::Rectangle<int> errorOkBounds (int width, int height) noexcept;

/** The notification dialog's content area: the card inset by max(12, w / 20). */
juce::Rectangle<int> notificationContentArea (int width, int height) noexcept;

/** The notification dialog's OK button: at most 120 wide, centred in the content area, 50 above
    its bottom. */
juce::Rectangle<int> notificationOkBounds (int width, int height) noexcept;

/** The notification dialog's message box, above the OK button whose top is okTop. */
juce::Rectangle<int> notificationMessageBox (int width, int okTop) noexcept;

/** Type sizes and insets of one card width. */
struct Type
{
    float title;       // bold title height
    float message;     // plain message height
    int titleInset;    // t: the title box starts at (t, t)
    int messageX;      // left edge of the message
    int messageTop;    // error: first baseline; notification: top of the message box
    int messageMargin; // error: the message wraps at width - messageMargin
};

Type errorType (int width) noexcept;
Type notificationType (int width) noexcept;

/** Body, outline and glow of a card of this size. The error card's glow fills a rounded
    rectangle inside the outline; the notification card's fills its whole bounds. */
void paintCard (juce::Graphics& g, int width, int height, bool glowFillsBounds);

/** What text on the card lies on: the body, with and without its glow. */
Readable::Fill cardFill();

/** Text on the card: contrastingTextColour of the dialog background with this alpha, made
    readable on the body and its glow. */
juce::Colour textColour (float alpha);
} // namespace DialogCard
