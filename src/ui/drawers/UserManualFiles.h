#pragma once

// The user manual's files: where an installed manual lives, the page shown in its place when none
// is installed, and the copies the manual window writes for the web view and for an outside
// browser. The copies go to the user's own temporary folder (UserTempFolder.h).
//
// Reading and writing files: the manual window calls these off the message thread. The page
// colours are read from the palette on the message thread (ManualPageColours::fromPalette) and
// handed over by value.

#include <juce_graphics/juce_graphics.h>

/** The palette colours the manual-not-installed page is written with, as CSS colours. */
struct ManualPageColours
{
    juce::Colour background{ 0xFF0A0A0A };
    juce::Colour text{ 0xFFFFFFFF };
    juce::Colour secondaryText{ 0xFFD3D3D3 };
    juce::Colour noticePanel{ 0xFF1A1A1A };
    juce::Colour linkAccent{ 0xFF4A90E2 };
    /** The button link's text: the text colour where it reads on the link accent and its hover
        colour, else the readable choice for both. */
    juce::Colour buttonText{ 0xFFFFFFFF };

    /** The current palette's colours, each ink made readable on its fill. Message thread. */
    static ManualPageColours fromPalette();

    /** The link accent with red, green and blue each multiplied by 0.86956525 and truncated,
        alpha kept (#407DC4 for the default #4A90E2). */
    juce::Colour linkHover() const;
};

/** "#RRGGBB" for an opaque colour, "#RRGGBBAA" otherwise (upper-case hexadecimal). */
juce::String colourToCssHex (juce::Colour colour);

/** "TrueformEQ_UserManual_" + code + "_Embed.html". */
juce::String manualFileNameFor (const juce::String& code);

/** The installed manual for a language: getProductDataFolder() / "data" / "manual" / its name. */
juce::File getManualFile (const juce::String& code);

/** The page for a language: the installed manual's whole text, else (for a code other than "en")
    the English manual's, else the manual-not-installed page naming the file looked for. */
juce::String buildManualHtml (const juce::String& code, const ManualPageColours& colours);

/** The manual-not-installed page for a code (also used by buildManualHtml). */
juce::String buildManualNotInstalledHtml (const juce::String& code, const ManualPageColours& colours);

/** The page with the search script placed before every "</head>" (a page without one gets none). */
juce::String insertManualSearchScript (const juce::String& html);

/** The copy the manual window shows: "VelmoraLimiter_UserManual_<code>_temp.html" in the user's
    temporary folder; an empty File when that folder cannot be had. */
juce::File getShownManualCopy (const juce::String& code);

/** The copy opened in an outside browser: "VelmoraLimiter_UserManual_<code>.html" beside it. */
juce::File getBrowserManualCopy (const juce::String& code);

/** The bytes a copy holds: the text as UTF-8 without byte-order mark, every line feed that no
    carriage return precedes written as CR LF. */
juce::MemoryBlock manualCopyBytes (const juce::String& html);

/** Replaces target with the text (manualCopyBytes) through a hidden temporary file in the same
    folder, so a reader never sees half a file. False, with the target untouched, when anything
    fails (an empty target among them). */
bool writeManualCopy (const juce::File& target, const juce::String& html);

/** The script call that searches the shown page for a term: juceSearchManual("…") with the term
    as a JavaScript string literal (backslash, double quote, carriage return, line feed and the
    two Unicode line separators escaped). */
juce::String manualSearchCall (const juce::String& term);

/** The page shown when the shown copy cannot be written. */
juce::String manualLoadErrorUrl (const juce::String& code);
