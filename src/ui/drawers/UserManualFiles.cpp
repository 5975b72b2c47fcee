/*
 * Finds or builds the manual's HTML and turns it into files and addresses that a browser can load.
 * buildManualHtml supplies the page, insertManualSearchScript prepares the version for the window,
 * and writeManualCopy stores a page at the path chosen by getShownManualCopy or
 * getBrowserManualCopy. Colours come in as a ManualPageColours value, so building a page on a
 * worker thread needs no palette access. A missing temp folder is passed along as an empty File,
 * which writeManualCopy answers with false.
 */
#include "ui/drawers/UserManualFiles.h"

#include "processor/DataFolders.h"
#include "services/ServiceSettings.h"
#include "ui/drawers/ManualSearchScript.h"
#include "ui/drawers/UserTempFolder.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/ReadableColours.h"

namespace
{
constexpr auto manualProductName = "Velmora Trueform EQ";
constexpr auto manualCopyPrefix = "VelmoraLimiter_UserManual_";
constexpr float manualLinkHoverFactor = 0.86956525f;

juce::String manualEscapeHtml (const juce::String& text)
{
    // The ampersand goes first; replaced later, it would escape the ampersands that the other
    // replacements add. Both kinds of quote are covered, so the result also fits inside an
    // attribute value.
    return text.replace ("&", "&amp;")
        .replace ("<", "&lt;")
        .replace (">", "&gt;")
        .replace ("\"", "&quot;")
        .replace ("'", "&#39;");
}
} // namespace

ManualPageColours ManualPageColours::fromPalette()
{
    ManualPageColours colours;
    colours.background = Palette::get (Palette::background);
    colours.noticePanel = Palette::get (Palette::noticePanel);
    colours.linkAccent = Palette::get (Palette::linkAccent);
    // The fills must be set before this point. Body text has to be readable on both the page
    // background and the notice panel, and button text on both the normal and the hover colour,
    // which linkHover derives from linkAccent.
    colours.text = Readable::textColour (Palette::get (Palette::textPrimary), Readable::Fill ({ colours.background, colours.noticePanel }));
    colours.secondaryText = Readable::textColour (Palette::get (Palette::baseLightGrey), colours.noticePanel);
    colours.buttonText = Readable::textColour (Palette::get (Palette::textPrimary), Readable::Fill ({ colours.linkAccent, colours.linkHover() }));
    return colours;
}

juce::Colour ManualPageColours::linkHover() const
{
    // The product is cut off, not rounded: 200 gives 173.9 and becomes 173. Alpha is left as it
    // is.
    const auto scale = [] (juce::uint8 component)
    { return (juce::uint8) (int) ((float) component * manualLinkHoverFactor); };
    return juce::Colour (scale (linkAccent.getRed()), scale (linkAccent.getGreen()), scale (linkAccent.getBlue()), linkAccent.getAlpha());
}

juce::String colourToCssHex (juce::Colour colour)
{
    // Padding keeps two digits per channel: 10 becomes "0A", where a lone "A" would shift the
    // digits after it.
    const auto hex = [] (juce::uint8 value)
    { return juce::String::toHexString ((int) value).paddedLeft ('0', 2).toUpperCase(); };

    auto css = "#" + hex (colour.getRed()) + hex (colour.getGreen()) + hex (colour.getBlue());
    // CSS expects alpha last, unlike the ARGB order of a JUCE colour. Opaque red gives #FF0000,
    // and with alpha 128 it gives #FF000080.
    if (colour.getAlpha() != 255)
        css << hex (colour.getAlpha());
    return css;
}

juce::String manualFileNameFor (const juce::String& code)
{
    return "TrueformEQ_UserManual_" + code + "_Embed.html";
}

juce::File getManualFile (const juce::String& code)
{
    return getProductDataFolder().getChildFile ("data").getChildFile ("manual").getChildFile (manualFileNameFor (code));
}

// Tries the language's own file, then the English one, then the generated notice. A file that
// exists decides the matter even if it is empty or unreadable: the result is then an empty string,
// not the next choice.
juce::String buildManualHtml (const juce::String& code, const ManualPageColours& colours)
{
    if (const auto file = getManualFile (code); file.existsAsFile())
        return file.loadFileAsString();

    if (code != "en")
        if (const auto english = getManualFile ("en"); english.existsAsFile())
            return english.loadFileAsString();

    return buildManualNotInstalledHtml (code, colours);
}

// The styles are inline, so the page needs no other file beside its copy. The expected path names
// the file of the requested language, even though the English one was looked for too.
juce::String buildManualNotInstalledHtml (const juce::String& code, const ManualPageColours& colours)
{
    const juce::String title = juce::String (manualProductName) + " User Manual";
    const auto background = colourToCssHex (colours.background);
    const auto text = colourToCssHex (colours.text);
    const auto link = colourToCssHex (colours.linkAccent);

    juce::String html;
    html << "<!DOCTYPE html>\n"
         << "<html>\n<head>\n<meta charset=\"utf-8\">\n"
         << "<title>" << title << "</title>\n"
         << "<style>\n"
         << "body { font-family: -apple-system, sans-serif; padding: 40px; max-width: 800px; margin: 0 auto; background: "
         << background << "; color: " << text << "; }\n"
         << ".notice { background: " << colourToCssHex (colours.noticePanel) << "; border: 2px solid " << link
         << "; padding: 20px; border-radius: 8px; }\n"
         << "h1 { color: " << text << "; }\n"
         << "p { line-height: 1.6; }\n"
         << ".btn { display: inline-block; background: " << link << "; color: " << colourToCssHex (colours.buttonText)
         << "; padding: 12px 24px; border-radius: 6px; text-decoration: none; font-weight: 600; margin-top: 10px; }\n"
         << ".btn:hover { background: " << colourToCssHex (colours.linkHover()) << "; }\n"
         << "</style>\n</head>\n<body>\n"
         << "<h1>" << title << "</h1>\n"
         << "<div class=\"notice\">\n"
         << "<h2>Manual Not Installed</h2>\n"
         << "<p>The local user manual was not found. This can happen if the application was not installed using the official installer.</p>\n"
         << "<p>You can view the manual online:</p>\n"
         << "<a class=\"btn\" href=\"" << manualEscapeHtml (ServiceSettings::onlineManualUrl) << "\" target=\"_blank\">Open Manual Online</a>\n"
         << "<p style=\"margin-top: 20px; color: " << colourToCssHex (colours.secondaryText) << ";\">Expected path: <code>"
         << manualEscapeHtml (getManualFile (code).getFullPathName()) << "</code></p>\n"
         << "</div>\n</body>\n</html>\n";
    return html;
}

juce::String insertManualSearchScript (const juce::String& html)
{
    // The match is case-sensitive, and a page without a lower-case closing head tag comes back
    // unchanged, without the search script.
    return html.replace ("</head>", manualSearchScript() + "</head>");
}

juce::File getShownManualCopy (const juce::String& code)
{
    const auto folder = getUserTempFolder();
    return folder == juce::File() ? juce::File() : folder.getChildFile (manualCopyPrefix + code + "_temp.html");
}

juce::File getBrowserManualCopy (const juce::String& code)
{
    const auto folder = getUserTempFolder();
    // The name differs from that of the shown copy, so opening a manual outside does not overwrite
    // the file the window displays.
    return folder == juce::File() ? juce::File() : folder.getChildFile (manualCopyPrefix + code + ".html");
}

// Gives the UTF-8 bytes with CRLF line ends. Existing CRLF pairs stay as they are, so "a\nb\r\n"
// becomes "a\r\nb\r\n".
juce::MemoryBlock manualCopyBytes (const juce::String& html)
{
    const auto utf8 = html.toStdString();
    juce::MemoryOutputStream out;
    // Leaves room for one added CR per 32 bytes: 3200 bytes reserve 3300. Beyond that the stream
    // grows by itself.
    out.preallocate (utf8.size() + utf8.size() / 32);

    char previous = 0;
    for (const auto c : utf8)
    {
        if (c == '\n' && previous != '\r')
            out.writeByte ('\r');
        out.writeByte (c);
        // Holds the source byte, not an added CR, so the second of two bare line feeds gets its
        // own CR as well.
        previous = c;
    }
    return out.getMemoryBlock();
}

bool writeManualCopy (const juce::File& target, const juce::String& html)
{
    // The folder must already exist; it is not created here.
    if (target == juce::File() || !target.getParentDirectory().isDirectory())
        return false;

    // The page goes to a temporary file first and replaces the target only when complete, so a
    // failed write leaves an earlier copy intact. The temporary file is deleted on early return.
    const juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
    {
        // The inner block closes the stream before the replacement below, which needs the file no
        // longer open.
        juce::FileOutputStream out (temporary.getFile());
        if (!out.openedOk())
            return false;

        // An empty page has no bytes, and the stream must not be handed a null buffer for them.
        const auto bytes = manualCopyBytes (html);
        if (bytes.getSize() > 0 && !out.write (bytes.getData(), bytes.getSize()))
            return false;

        // The stream buffers its data, so a failure such as a full disk may show only after the
        // flush.
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    return temporary.overwriteTargetFileWithTemporary();
}

juce::String manualSearchCall (const juce::String& term)
{
    // Backslashes go first, or those added by the later steps would be doubled and a quote would
    // end the literal early. U+2028 and U+2029 count as line ends in older JavaScript and would
    // break a string literal.
    const auto literal = term.replace ("\\", "\\\\")
                             .replace ("\"", "\\\"")
                             .replace ("\r", "\\r")
                             .replace ("\n", "\\n")
                             .replace (juce::String::charToString ((juce::juce_wchar) 0x2028), "\\u2028")
                             .replace (juce::String::charToString ((juce::juce_wchar) 0x2029), "\\u2029");
    return "juceSearchManual(\"" + literal + "\")";
}

juce::String manualLoadErrorUrl (const juce::String& code)
{
    const auto page = "<html><body><h1>Manual Load Error</h1><p>Could not load manual content for language: "
                      + manualEscapeHtml (code) + "</p></body></html>";
    // Percent-encoded, so a "#" or "%" in the page cannot end or corrupt the address.
    return "data:text/html;charset=utf-8," + juce::URL::addEscapeChars (page, false);
}
