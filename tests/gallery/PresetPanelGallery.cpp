// Gallery page "preset-panel": the preset browser over a data root with presets in every master
// category.
//
//   trueform_gallery preset-panel           hosted (as a library page), 942 x 600, a preset selected
//   trueform_gallery preset-panel graphs    hosted, the GRAPHS category with its split layouts
//   trueform_gallery preset-panel limiter   hosted, the LIMITER category with its full-state presets
//   trueform_gallery preset-panel drawer    drawer mode over a backdrop, frozen halfway down
//
// Set TRUEFORM_EQ_DATA_ROOT to a temporary folder: the page writes its sample presets there (and
// writes nothing when the variable is not set).

#include "GalleryPage.h"

#include "presets/PresetFolderIndex.h"
#include "presets/PresetFolders.h"
#include "presets/PresetPanel.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"

#include <cstdlib>

namespace
{
// Writes a preset that is only a root element with attributes and no settings inside. The root tag
// differs by family: "PARAMETERS" by default, "GRAPHS_PRESET" for graphs and "Parameters" for the
// limiter. XML tags are case-sensitive, so the first and last are not interchangeable. File names
// are fixed, so a second run replaces the files instead of adding more.
void writeGalleryPreset (const juce::File& file, const juce::String& name, const juce::String& uuid, const juce::String& root = "PARAMETERS")
{
    juce::XmlElement xml (root);
    xml.setAttribute ("name", name);
    // An empty uuid leaves the attribute out altogether, as the factory samples below do.
    if (uuid.isNotEmpty())
        xml.setAttribute ("preset_uuid", uuid);
    // Writing a file does not create its folders, so they have to exist first.
    file.getParentDirectory().createDirectory();
    xml.writeTo (file);
}

void writeGalleryPresets()
{
    // Has to come before any folder is looked up or written, so that a run without the variable
    // leaves the preset folders alone.
    if (std::getenv ("TRUEFORM_EQ_DATA_ROOT") == nullptr)
        return;

    const auto eq = getEqPresetRoot();
    const char* factoryEq[] = { "Flat Reference", "Warm Studio", "Vocal Air", "Night Listening", "Bright Monitors",
                                "A long preset name that scrolls when it does not fit its cell", "Podcast Voice" };
    // Numbers the files f0.xml to f6.xml; the readable name goes only into the name attribute.
    int n = 0;
    for (const auto* name : factoryEq)
        writeGalleryPreset (eq.getChildFile ("FACTORY/POSTDSPEQ/f" + juce::String (n++) + ".xml"), name, {});
    writeGalleryPreset (eq.getChildFile ("USER/POSTDSPEQ/u1.xml"), "My Headphones", "0f8fad5b-d9cb-469f-a165-70867728950e");
    writeGalleryPreset (eq.getChildFile ("USER/POSTDSPEQ/u2.xml"), "Late Session", "7c9e6679-7425-40de-944b-e07fc1f90ae7");

    writeGalleryPreset (presetFactoryFolder ("FULL").getChildFile ("g1.xml"), "Four Analysers", {}, "GRAPHS_PRESET");
    writeGalleryPreset (presetFactoryFolder ("SPLIT").getChildFile ("g2.xml"), "Spectrum Over Scope", {}, "GRAPHS_PRESET");
    writeGalleryPreset (userPresetSubfolder ("SPLIT").getChildFile ("g3.xml"), "Meters Left", "16fd2706-8baf-433b-82eb-8c7fada847da", "GRAPHS_PRESET");
    writeGalleryPreset (factoryColorPresetFolder().getChildFile ("c1.xml"), "Violet Night", {});

    auto& limiter = PresetFolderIndex::getInstance();
    // The index is a shared singleton, so it is rebuilt before the two folder lookups below rely
    // on it.
    limiter.rebuild();
    writeGalleryPreset (limiter.getGroupFolder ("FULL_STATE").getChildFile ("l1.xml"), "Studio Full", "2c5ea4c0-4067-41e9-8bad-9b1deb4d3b7d", "Parameters");
    writeGalleryPreset (limiter.getFolder (PresetFolderIndex::firstFactoryGroupIndex).getChildFile ("l2.xml"), "Broadcast Safe", {}, "Parameters");
}

/** Something to slide over and blur. */
struct PresetPanelGalleryBackdrop : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        g.fillAll (Palette::get (Palette::editorBackground));
        // The hosted variants stop at the plain fill; only the drawer leaves part of the backdrop
        // in view.
        if (!art)
            return;
        const auto accent = Palette::get (Palette::accentColour);
        g.setGradientFill (juce::ColourGradient (accent.withAlpha (0.7f), 250.0f, 500.0f, accent.withAlpha (0.0f), 650.0f, 250.0f, true));
        g.fillEllipse (-80.0f, 260.0f, 700.0f, 480.0f);
        g.setColour (KitColours::text (Palette::textPrimary, KitColours::surface()));
        g.setFont (InterfaceFonts::font (16.0f));
        // The last line starts at 60 + 23 * 26 = 658 and ends at 678, just inside the drawer
        // page's 700 px height.
        for (int line = 0; line < 24; ++line)
            g.drawText ("INPUT  -12.4 dB   OUTPUT  -9.8 dB   CORRECTION  ON", 40, 60 + line * 26, 700, 20, juce::Justification::left);
    }

    bool art = false;
};

// Construction only prepares the panel. settle() then opens it and starts the timer, and
// timerCallback() brings it to the state to be shown, so the steps have to run in that order.
struct PresetPanelGalleryPage : juce::Component, juce::Timer
{
    explicit PresetPanelGalleryPage (const GalleryOptions& options)
        : variant (options.extra.isEmpty() ? juce::String() : options.extra[0])
    {
        // Runs before the panel is created, so the sample files are already on disk when it reads
        // its presets.
        writeGalleryPresets();
        setCurrentLanguageIndex (processor->apvts, juce::jmax (0, LocaleManager::getAvailableLanguages().indexOf (options.language)));

        addAndMakeVisible (backdrop);
        panel = std::make_unique<PresetPanel> (processor->apvts, *processor);

        if (variant == "drawer")
        {
            backdrop.art = true;
            setSize (1000, 700);
            // Added without being made visible: the drawer stays hidden until settle() slides it
            // in.
            addChildComponent (*panel);
        }
        else
        {
            setSize (942, 600);
            // Puts the panel in its closed state first, so that showAnimated() in settle() starts
            // from there.
            panel->closeImmediately();
            addAndMakeVisible (*panel);
            panel->setBounds (getLocalBounds());
        }
        // Comes after the branches because each sets a different page size, 1000 x 700 or 942 x
        // 600.
        backdrop.setBounds (getLocalBounds());
    }

    void settle()
    {
        panel->localeChanged();
        panel->showAnimated();
        if (variant == "drawer")
        {
            startTimer (5); // watches the slide until it is halfway down
            return;
        }
        // Gives the opened panel 300 ms before the timer picks a category and a row.
        startTimer (300);
    }

    void timerCallback() override
    {
        // The timer has two uses: for the drawer it polls every 5 ms until the slide is far
        // enough, for the hosted variants it fires once.
        if (variant == "drawer")
        {
            // Tested with >= because progress moves in steps and may jump past 0.55; the frozen
            // position can therefore lie slightly beyond it.
            if (panel->getSlideProgress() >= 0.55f)
            {
                stopTimer();
                // This is the panel's own timer, not the page's, which the line above stops. Both
                // calls are needed: one ends the polling, the other the slide.
                panel->stopTimer(); // freeze the slide where it is
            }
            return;
        }
        // Without this the callback would come back every 300 ms and force the selection again.
        stopTimer();
        if (variant == "limiter")
            showCategory ("LIMITER", "FULL_STATE", 0);
        else if (variant == "graphs")
            showCategory ("GRAPHS", "GRAPHS_SPLIT", 1);
        // Runs after any category change, so the index applies to the rebuilt list. Rows count
        // from 0, so this asks for the third.
        if (variant != "graphs")
            if (auto* table = panel->getPresetTable().getTable())
                table->selectRow (2);
    }

    /** Shows a master category with one of its sub-categories selected. */
    void showCategory (const juce::String& master, const juce::String& sub, int subRow)
    {
        // Both names are set before the rebuilds, so that the rows are made for the new category.
        // The table row is selected last, since its index refers to the rebuilt list. sub and
        // subRow must describe the same entry, as in "GRAPHS_SPLIT" with row 1.
        panel->selectedMasterCategory = master;
        panel->selectedSubcategory = sub;
        panel->rebuildSubcategoryRows();
        panel->rebuildPresetRows();
        if (auto* table = panel->getSubcategoryTable().getTable())
            table->selectRow (subRow);
    }

    const juce::String variant;
    // Declared before panel, which is built on this processor and its tree, so the panel is
    // destroyed first.
    std::unique_ptr<OVELLimiterAudioProcessor> processor = std::make_unique<OVELLimiterAudioProcessor>();
    PresetPanelGalleryBackdrop backdrop;
    std::unique_ptr<PresetPanel> panel;
};

const GalleryPageRegistration presetPanelPage ("preset-panel", GalleryPage{ [] (const GalleryOptions& options) -> std::unique_ptr<juce::Component>
                                                                            { return std::make_unique<PresetPanelGalleryPage> (options); },
                                                                            [] (juce::Component& c)
                                                                            {
                                                                                // The pointer cast yields null for another component
                                                                                // type, and the page is then simply left alone.
                                                                                if (auto* page = dynamic_cast<PresetPanelGalleryPage*> (&c))
                                                                                    page->settle();
                                                                            } });
} // namespace
