// Gallery page "manual-toolbar": the user manual window's toolbar at the window's default width
// (1000), its smallest (800) and narrower than the toolbar's full width (700), with a search term
// typed in the second. A recording browser stands in for the web view (the real one needs its own
// process: tests/webview), drawn as a plain area.
//
//   trueform_gallery manual-toolbar
//
// Set TRUEFORM_EQ_DATA_ROOT and XDG_RUNTIME_DIR to temporary folders: the dialogs write their
// page copies there.

#include "GalleryPage.h"

#include "ui/drawers/ManualBrowser.h"
#include "ui/drawers/UserManualDialog.h"

namespace
{
struct GalleryManualBrowser final : ManualBrowser
{
    void goToURL (const juce::String&) override {}
    void evaluateJavascript (const juce::String&, EvaluationCallback) override {}
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xFF808080)); }
};

struct ManualToolbarGalleryPage : juce::Component
{
    ManualToolbarGalleryPage()
    {
        const auto previous = ManualBrowser::setFactory ([]
                                                         { return std::make_unique<GalleryManualBrowser>(); });
        for (const auto width : { 1000, 800, 700 })
        {
            auto dialog = std::make_unique<UserManualDialog> ("jp");
            dialog->setSize (width, 90);
            addAndMakeVisible (*dialog);
            dialogs.push_back (std::move (dialog));
        }
        ManualBrowser::setFactory (previous);
        dialogs[1]->getSearchBox().setText ("Loudness");
        setSize (1020, 3 * 100 + 10);
    }

    void resized() override
    {
        int y = 10;
        for (auto& dialog : dialogs)
        {
            dialog->setTopLeftPosition (10, y);
            y += 100;
        }
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }

    std::vector<std::unique_ptr<UserManualDialog>> dialogs;
};

const GalleryPageRegistration manualToolbarPage ("manual-toolbar", [] (const GalleryOptions&)
                                                 { return std::make_unique<ManualToolbarGalleryPage>(); });
} // namespace
