// The editor page: the top-level editor on a real processor, as the standalone shows it.
//
//   trueform_gallery editor [column] [graphs] [help] [block] [blackout] [outline]
//
// column opens the right column, help shows the help panel, block shows the meters as the column
// block, blackout switches to the blackout view, outline draws and names the rectangle of every
// visible panel (most panels draw nothing of their own yet).
// Set TRUEFORM_EQ_DATA_ROOT to a temporary folder: the editor reads and writes the theme file.

#include "GalleryPage.h"

#include "analysis/MeterContainerWithSliders.h"
#include "analysis/MeterRowWithSliders.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/drawers/HelpPanel.h"
#include "ui/editor/BottomBarPanel.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/NavigationMasterPanel.h"
#include "ui/editor/OVELLimiterAudioProcessorEditorV2.h"
#include "ui/editor/TopBarPanel.h"
#include "ui/graphs/GraphDetailsPanel.h"
#include "ui/graphs/GraphPanel.h"
#include "ui/locale/LocaleManager.h"
#include "ui/posteq/PostDSPEQPanel.h"
#include "ui/theme/PaletteColours.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/ColumnResizeDividerComponent.h"

namespace
{
/** Names and outlines the visible panels of the main editor. */
struct PanelOutlines : juce::Component
{
    explicit PanelOutlines (MasterEditor& editorToShow)
        : editor (editorToShow)
    {
        setInterceptsMouseClicks (false, false);
    }

    void paint (juce::Graphics& g) override
    {
        auto* main = editor.getMainEditor();
        if (main == nullptr)
            return;

        const std::pair<juce::Component*, const char*> panels[] = {
            { main->getTopBar(), "top bar" },
            { main->getBottomBar(), "bottom bar" },
            { main->getNavigationMaster(), "navigation" },
            { main->getEqPanel(), "EQ panel" },
            { main->getGraphPanel(), "graph panel" },
            { main->getGraphInspector(), "inspector" },
            { main->getColumnDivider(), "" },
            { main->getHelpPanel(), "help" },
            { main->getMeterRow(), "meter row" },
            { main->getMeterColumn(), "meter column" },
        };

        g.setFont (juce::FontOptions (13.0f));
        for (const auto& [panel, name] : panels)
        {
            if (panel == nullptr || !panel->isVisible())
                continue;
            const auto area = panel->getBounds().toFloat().reduced (1.0f);
            g.setColour (Palette::get (Palette::selectionFill));
            g.drawRect (area, 2.0f);
            if (*name == 0)
                continue;
            const auto label = area.toNearestInt().removeFromTop (22).removeFromLeft (120).reduced (4, 3);
            g.setColour (Palette::get (Palette::menuBackground));
            g.fillRect (label);
            g.setColour (Palette::get (Palette::menuText));
            g.drawText (name, label.reduced (4, 0), juce::Justification::centredLeft, true);
        }
    }

    MasterEditor& editor;
};

struct EditorPage : juce::Component
{
    explicit EditorPage (const GalleryOptions& options)
    {
        // The gallery has chosen the theme; the editor copies it instead of loading the file's.
        Theme::ThemeManager::getInstance().initialisedForEditor = true;

        // The editor takes its language from the processor, as a saved session gives it.
        const auto language = LocaleManager::getAvailableLanguages().indexOf (options.language);
        if (auto* parameter = processor->apvts.getParameter ("current_language"); parameter != nullptr && language > 0)
            parameter->setValueNotifyingHost ((float) language / 6.0f);

        editor = std::make_unique<MasterEditor> (*processor);
        addAndMakeVisible (*editor);
        if (options.extra.contains ("outline"))
        {
            outlines = std::make_unique<PanelOutlines> (*editor);
            addAndMakeVisible (*outlines);
        }
        setSize (editor->getWidth(), editor->getHeight());

        if (auto* main = editor->getMainEditor())
        {
            if (options.extra.contains ("column"))
                main->setRightColumnOpen (true);
            if (options.extra.contains ("help"))
                main->setHelpPanelVisible (true);
            if (options.extra.contains ("graphs"))
                main->setGraphPanelVisible (true);
            if (options.extra.contains ("block"))
                main->toggleMeterLayout();
        }
        if (options.extra.contains ("blackout"))
            editor->switchToBlackout();
    }

    ~EditorPage() override
    {
        outlines.reset();
        editor.reset();
    }

    void resized() override
    {
        editor->setBounds (getLocalBounds());
        if (outlines != nullptr)
            outlines->setBounds (getLocalBounds());
    }

    std::unique_ptr<OVELLimiterAudioProcessor> processor = std::make_unique<OVELLimiterAudioProcessor>();
    std::unique_ptr<MasterEditor> editor;
    std::unique_ptr<PanelOutlines> outlines;
};

const GalleryPageRegistration page ("editor", [] (const GalleryOptions& options) -> std::unique_ptr<juce::Component>
                                    { return std::make_unique<EditorPage> (options); });
} // namespace
