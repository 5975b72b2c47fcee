// Gallery page "update-dialog": the update card over an editor-like backdrop, three times: with the
// release notes open, during a download at 42 % and, compact, for a forced update. The download is
// real but goes to a local socket that never answers, so nothing leaves the machine and it never
// ends while the page is shown; nothing is ever opened.

#include "GalleryPage.h"

#include "services/UpdateDialog.h"
#include "support/DownloadDoubles.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"

namespace
{
// Describes one made-up update for all three cards, which differ here only in the forced flag. The
// address goes into the Windows field alone, and isValid is set by hand because no version check
// fills this in.
VersionCheckService::VersionInfo galleryUpdateInfo (bool forced, const juce::String& address)
{
    VersionCheckService::VersionInfo info;
    info.currentVersion = "0.9.17";
    info.releaseDate = "2026-12-01";
    info.releaseNotes = "- FIR designs of 65536 taps finish in half the time.\n"
                        "- The loudness range no longer jumps when a measurement restarts.\n"
                        "- Curves with a preamp line import with their gain.\n"
                        "- The spectrogram keeps its colours after a theme change.\n"
                        "- Presets saved with older versions load their EQ section again.\n"
                        "- The vectorscope draws at the same speed at every window size.\n"
                        "- Japanese and Russian texts fit the drawers.";
    info.forceUpdate = forced;
    info.windowsDownloadUrl = address;
    info.isValid = true;
    return info;
}

/** Something for the glass to blur: the editor's background with panels, accents and text. */
struct UpdateGalleryBackdrop : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        g.fillAll (Palette::get (Palette::editorBackground));
        const auto accent = Palette::get (Palette::accentColour);
        const auto second = Palette::get (Palette::baseAccentSecondary);
        // The last argument makes the gradient radial: the colour fades from the first point to
        // nothing at the second, about 640 pixels away (500 across, 400 up).
        g.setGradientFill (juce::ColourGradient (accent.withAlpha (0.55f), 120.0f, 520.0f, second.withAlpha (0.0f), 620.0f, 120.0f, true));
        g.fillEllipse (-80.0f, 300.0f, 560.0f, 460.0f);
        g.setGradientFill (juce::ColourGradient (second.withAlpha (0.6f), 900.0f, 600.0f, accent.withAlpha (0.0f), 1300.0f, 300.0f, true));
        g.fillEllipse (700.0f, 380.0f, 520.0f, 420.0f);

        g.setColour (Palette::get (Palette::freePanelFill));
        // Four panels 300 wide at x = 40, 370, 700 and 1030, with 30 between them.
        for (int i = 0; i < 4; ++i)
            g.fillRoundedRectangle ((float) (40 + i * 330), 30.0f, 300.0f, 120.0f, 12.0f);

        g.setFont (InterfaceFonts::font (15.0f));
        g.setColour (KitColours::text (Palette::textPrimary, KitColours::surface()));
        // 24 lines, 22 apart: the last starts at 170 + 23 * 22 = 676 and ends at 696, inside the
        // page's height of 720.
        for (int line = 0; line < 24; ++line)
            g.drawText ("-18.0 LUFS   -1.0 dBTP   31 bands   48 kHz", 40, 170 + line * 22, 1300, 20, juce::Justification::left);
    }
};

struct UpdateGalleryPage : juce::Component
{
    UpdateGalleryPage()
    {
        // The size comes first because the backdrop copies it just below; there is no resized() to
        // correct it later. The backdrop is also added before the cards, so that it lies behind
        // them.
        setSize (1420, 720);
        addAndMakeVisible (backdrop);
        backdrop.setBounds (getLocalBounds());

        // Accepts connections and never answers: the download stays at its start.
        silentPeer.createListener (0, "127.0.0.1");
        // Listening on port 0 lets the system pick a free port, so the address can be put together
        // only once the listener exists.
        const auto address = "http://127.0.0.1:" + juce::String (silentPeer.getBoundPort()) + "/files/setup.exe";
        // The three cards are handed the same environment, and with it one shared launcher.
        const UpdateDialog::DownloadEnvironment environment{ downloads.getFile(), InstallerVerifier::platform(), std::make_shared<RecordingLauncher>() };

        notesOpen = std::make_unique<UpdateDialog> (galleryUpdateInfo (false, address), true);
        downloading = std::make_unique<UpdateDialog> (galleryUpdateInfo (false, address), false);
        forcedCompact = std::make_unique<UpdateDialog> (galleryUpdateInfo (true, address), false);

        // Every card has its environment before startDownload() can run, so the download uses the
        // temporary path and the recording launcher.
        for (auto* dialog : { notesOpen.get(), downloading.get(), forcedCompact.get() })
        {
            dialog->setDownloadEnvironment (environment);
            addAndMakeVisible (*dialog);
        }
        // All three cards end at y = 680. The forced one is 379 wide against 450 for the others,
        // which gives the compact form.
        notesOpen->setBounds (24, 200, 450, 480);
        downloading->setBounds (500, 460, 450, 220);
        forcedCompact->setBounds (980, 460, 379, 220);
    }

    // The body runs before any member is destroyed, so the socket closes while the cards still
    // exist.
    ~UpdateGalleryPage() override { silentPeer.close(); }

    // Starts the transfer first and then sets the figure by hand, since the peer sends no data
    // that could bring the bar to 42 %.
    void startDownload()
    {
        downloading->startDownload();
        downloading->setDownloadProgress (0.42);
    }

    // TemporaryFile only picks an unused path here, and removes a file left there when it is
    // destroyed. As the first member it goes last, after the cards that were given the path.
    juce::TemporaryFile downloads{ "trueform-gallery-downloads" };
    juce::StreamingSocket silentPeer;
    UpdateGalleryBackdrop backdrop;
    std::unique_ptr<UpdateDialog> notesOpen, downloading, forcedCompact;
};

// The first function builds the page, the second acts on the finished page. The cast to a
// reference throws std::bad_cast if it is handed any other component.
const GalleryPageRegistration updateDialogPage (
    "update-dialog",
    GalleryPage{ [] (const GalleryOptions&) -> std::unique_ptr<juce::Component>
                 { return std::make_unique<UpdateGalleryPage>(); },
                 [] (juce::Component& page)
                 { dynamic_cast<UpdateGalleryPage&> (page).startDownload(); } });
} // namespace
