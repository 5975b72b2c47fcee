// The top bar page: the bar as the standalone program shows it (with the audio-settings gear), as
// a plug-in shows it (its preset modified), the standalone's with the input muted, and narrowed on
// a graph category, on the editor's background.
//
//   trueform_gallery topbar [menu]
//
// menu opens the category menu of the first bar. Set TRUEFORM_EQ_DATA_ROOT to a temporary folder:
// the page writes one correction preset there, so that the display shows its name.

#include "GalleryPage.h"

#include "presets/PresetFolders.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/editor/TopBarPanel.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/theme/PaletteColours.h"

namespace
{
constexpr int topBarPageWidth = 980;

struct TopBarGalleryRow
{
    std::unique_ptr<OVELLimiterAudioProcessor> processor;
    std::unique_ptr<TopBarPanel> bar;
    int width = 960;
};

struct TopBarGalleryPage : juce::Component
{
    explicit TopBarGalleryPage (const GalleryOptions& options)
        : openMenu (options.extra.contains ("menu"))
    {
        const auto languageIndex = juce::jmax (0, juce::StringArray ({ "en", "ru", "jp", "pt", "de", "es", "fr" }).indexOf (options.language));
        writeGalleryPreset();
        const std::pair<juce::AudioProcessor::WrapperType, int> kinds[] = {
            { juce::AudioProcessor::wrapperType_Standalone, 960 },
            { juce::AudioProcessor::wrapperType_VST3, 960 },
            { juce::AudioProcessor::wrapperType_Standalone, 960 },
            { juce::AudioProcessor::wrapperType_Standalone, 700 },
        };
        for (const auto& [type, width] : kinds)
        {
            TopBarGalleryRow row;
            juce::AudioProcessor::setTypeOfNextNewPlugin (type);
            row.processor = std::make_unique<OVELLimiterAudioProcessor>();
            juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
            setCurrentLanguageIndex (row.processor->apvts, languageIndex);
            row.processor->apvts.state.setProperty ("currentPresetName", "Warm Room", nullptr);
            row.processor->apvts.state.setProperty ("currentPresetCategory", "POSTDSPEQ", nullptr);
            row.bar = std::make_unique<TopBarPanel> (row.processor->apvts, *row.processor);
            row.bar->localeChanged();
            row.width = width;
            addAndMakeVisible (*row.bar);
            rows.push_back (std::move (row));
        }

        // The first bar with a copy armed and slot B active; the second one dimmed as modified.
        rows[0].bar->handleProductStateAction (HorizontalButtonWDualToggle::slotB);
        rows[0].bar->handleProductStateAction (HorizontalButtonWDualToggle::copy);
        rows[1].processor->apvts.state.setProperty ("currentPresetDirty", true, nullptr);
        // The third with the input muted: the indicator at the right edge, the gear left of it.
        rows[2].bar->muteInputStateChanged (true);
        // The narrow one on a graph category, whose name is translated.
        rows[3].processor->apvts.state.setProperty ("selectedPresetCategory", "GRAPHS_FULL", nullptr);
        setSize (topBarPageWidth, openMenu ? 320 : 222);
    }

    ~TopBarGalleryPage() override
    {
        for (auto& row : rows)
            row.bar.reset();
    }

    /** "Warm Room" among the factory correction presets, only under a temporary data root. */
    static void writeGalleryPreset()
    {
        if (juce::SystemStats::getEnvironmentVariable ("TRUEFORM_EQ_DATA_ROOT", {}).isEmpty())
            return;
        const auto folder = getEqPresetRoot().getChildFile ("FACTORY").getChildFile ("POSTDSPEQ");
        folder.createDirectory();
        juce::XmlElement preset ("PARAMETERS");
        preset.setAttribute ("name", "Warm Room");
        preset.setAttribute ("parameterGroupId", "POSTDSPEQ");
        preset.setAttribute ("postdsp_gain_db", -2.0);
        preset.writeTo (folder.getChildFile ("Warm Room.xml"));
    }

    void paint (juce::Graphics& g) override { g.fillAll (Palette::get (Palette::windowBackground)); }

    void resized() override
    {
        auto y = 10;
        for (auto& row : rows)
        {
            row.bar->setBounds (10, y, row.width, 40);
            y += 52;
        }
    }

    void parentHierarchyChanged() override
    {
        if (openMenu && isShowing() && !menuOpened)
        {
            menuOpened = true;
            juce::Component::SafePointer<TopBarGalleryPage> safe (this);
            juce::Timer::callAfterDelay (300, [safe]
                                         {
                if (safe != nullptr)
                    safe->rows[0].bar->showPresetCategoryPopupMenu(); });
        }
    }

    std::vector<TopBarGalleryRow> rows;
    bool openMenu = false;
    bool menuOpened = false;
};

const GalleryPageRegistration page ("topbar", [] (const GalleryOptions& options) -> std::unique_ptr<juce::Component>
                                    { return std::make_unique<TopBarGalleryPage> (options); });
} // namespace
