// The bottom bar page: the standalone's bar showing the settling message and the done pill, a
// plug-in's bar with blocked migrations waiting (plain pill), and a narrow one, on the editor's
// background.
//
//   trueform_gallery bottombar [menu] [language]
//
// menu opens the MENU card of the first bar (drawn in the page); language opens the language menu
// of the last bar (a menu window: take the picture from the screen with --hold-ms).

#include "GalleryPage.h"

#include "migration/Registry.h"
#include "support/CountedMigration.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/editor/BottomBarPanel.h"
#include "ui/editor/BottomMenuComponent.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/theme/PaletteColours.h"

namespace
{
constexpr int bottomBarPageWidth = 1000;

struct BottomBarGalleryRow
{
    std::unique_ptr<OVELLimiterAudioProcessor> processor;
    std::unique_ptr<BottomBarPanel> bar;
    int width = 980;
};

struct BottomBarGalleryPage : juce::Component
{
    explicit BottomBarGalleryPage (const GalleryOptions& options)
        : openMenu (options.extra.contains ("menu"))
        , openLanguage (options.extra.contains ("language"))
    {
        const auto languageIndex = juce::jmax (0, juce::StringArray ({ "en", "ru", "jp", "pt", "de", "es", "fr" }).indexOf (options.language));
        const std::pair<juce::AudioProcessor::WrapperType, int> kinds[] = {
            { juce::AudioProcessor::wrapperType_Standalone, 980 },
            { juce::AudioProcessor::wrapperType_VST3, 980 },
            { juce::AudioProcessor::wrapperType_VST3, 560 },
        };
        for (const auto& [type, width] : kinds)
        {
            BottomBarGalleryRow row;
            juce::AudioProcessor::setTypeOfNextNewPlugin (type);
            row.processor = std::make_unique<OVELLimiterAudioProcessor>();
            juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
            setCurrentLanguageIndex (row.processor->apvts, languageIndex);
            row.bar = std::make_unique<BottomBarPanel> (row.processor->apvts, *row.processor);
            row.width = width;
            addAndMakeVisible (*row.bar);
            rows.push_back (std::move (row));
        }

        // The first: settling, and an automatic migration just applied.
        rows[0].processor->beginSettling();
        rows[0].bar->updateDspWarning();
        rows[0].processor->migrationRegistry.add (countedMigration ("gallery.automatic", Migration::automatic, std::make_shared<int> (3)));
        rows[0].processor->migrationRegistry.runAutomatic();
        // The second: migrations waiting for a sign-in.
        rows[1].processor->migrationRegistry.add (countedMigration ("gallery.blocked", Migration::manual, std::make_shared<int> (2), true));
        rows[1].processor->migrationRegistry.refreshPending();
        // The narrow one: settling too, with a ready migration.
        rows[2].processor->beginSettling();
        rows[2].bar->updateDspWarning();
        rows[2].processor->migrationRegistry.add (countedMigration ("gallery.ready", Migration::manual, std::make_shared<int> (1)));
        rows[2].processor->migrationRegistry.refreshPending();

        setSize (bottomBarPageWidth, 440);
    }

    ~BottomBarGalleryPage() override
    {
        for (auto& row : rows)
            row.bar.reset();
    }

    void paint (juce::Graphics& g) override { g.fillAll (Palette::get (Palette::windowBackground)); }

    void resized() override
    {
        auto y = getHeight() - 3 * 52;
        for (auto& row : rows)
        {
            row.bar->setBounds (10, y, row.width, 40);
            y += 52;
        }
    }

    void parentHierarchyChanged() override
    {
        if (!isShowing() || opened)
            return;
        opened = true;
        juce::Component::SafePointer<BottomBarGalleryPage> safe (this);
        juce::Timer::callAfterDelay (300, [safe]
                                     {
            if (safe == nullptr)
                return;
            if (safe->openMenu)
                safe->rows[0].bar->getMenuComponent()->getMenuButton().setSelected (true, juce::sendNotificationSync);
            if (safe->openLanguage)
                safe->rows[2].bar->showLanguagePopupMenu(); });
    }

    std::vector<BottomBarGalleryRow> rows;
    bool openMenu = false;
    bool openLanguage = false;
    bool opened = false;
};

const GalleryPageRegistration page ("bottombar", [] (const GalleryOptions& options) -> std::unique_ptr<juce::Component>
                                    { return std::make_unique<BottomBarGalleryPage> (options); });
} // namespace
