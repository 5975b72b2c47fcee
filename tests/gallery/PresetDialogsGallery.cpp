// Gallery pages "preset-dialogs": the preset panel's save (with the limiter column rows), re-save,
// delete, notice and confirm dialogs (wide and compact), the settings card over a backdrop and a
// filled table card; "preset-type-menu": the save dialog with its type list open.

#include "GalleryPage.h"

#include "presets/CustomConfirmDialog.h"
#include "presets/CustomNoticeDialog.h"
#include "presets/CustomPresetDeleteDialog.h"
#include "presets/CustomPresetResaveDialog.h"
#include "presets/CustomPresetSaveDialog.h"
#include "presets/PresetSettingsComponent.h"
#include "presets/StylizedTableContainer.h"
#include "support/BareProcessor.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"

namespace
{
/** Something behind the dialogs and for the settings card's glass to blur. */
struct PresetGalleryBackdrop : juce::Component
{
    // Coordinates are fixed page pixels and do not follow the component's size, so moving the
    // settings card means moving this art too. The glow spans y 380 to 840 and the text starts at
    // y 450, which puts both behind the card layer at (20, 440), 440 x 268.
    void paint (juce::Graphics& g) override
    {
        g.fillAll (Palette::get (Palette::editorBackground));
        const auto accent = Palette::get (Palette::accentColour);
        const auto second = Palette::get (Palette::baseAccentSecondary);
        // The last argument makes the gradient radial: full strength at (200, 600), fading out at
        // the distance to (600, 300), which is sqrt(400² + 300²) = 500 px.
        g.setGradientFill (juce::ColourGradient (accent.withAlpha (0.6f), 200.0f, 600.0f, second.withAlpha (0.0f), 600.0f, 300.0f, true));
        g.fillEllipse (-100.0f, 380.0f, 620.0f, 460.0f);
        g.setColour (KitColours::text (Palette::textPrimary, KitColours::surface()));
        g.setFont (InterfaceFonts::font (15.0f));
        for (int line = 0; line < 14; ++line)
            g.drawText ("FACTORY  /  Warm Studio  /  Vocal Air  /  Flat Reference", 30, 450 + line * 24, 600, 20, juce::Justification::left);
    }
};

// The column numbers tested here are the ids 1, 2 and 3 that the page gives the header when it
// builds the table; change them together.
struct PresetGalleryTableModel : juce::TableListBoxModel
{
    juce::StringArray names{ "Warm Studio", "Vocal Air", "Flat Reference", "Night Listening", "Bright Monitors", "Podcast Voice", "Club Low End", "Soft Highs" };

    int getNumRows() override { return names.size(); }

    void paintRowBackground (juce::Graphics& g, int row, int, int, bool selected) override
    {
        // Selection wins over the stripes. The stripe follows the row number, so row 0 is even and
        // row 1 odd.
        g.fillAll (Palette::get (selected ? Palette::tableRowHighlight : (row % 2 == 0 ? Palette::tableRowEven : Palette::tableRowOdd)));
    }

    void paintCell (juce::Graphics& g, int row, int column, int width, int height, bool selected) override
    {
        // Must stay the same choice as in paintRowBackground: the text colour below is judged
        // against this fill, so a mismatch would test it against a colour that is not behind it.
        const auto fill = Palette::get (selected ? Palette::tableRowHighlight : (row % 2 == 0 ? Palette::tableRowEven : Palette::tableRowOdd));
        // The row % 3 test is repeated in the cell text below, so colour and word agree: rows 0, 3
        // and 6 read USER, the others FACTORY. The TYPE column shares the source colour.
        const auto id = column == 1 ? Palette::presetNameText : (row % 3 == 0 ? Palette::userSourceText : Palette::factorySourceText);
        // Row colours may be translucent in a theme: judge the text on what they lie over.
        g.setColour (Readable::textColour (Palette::get (id), Readable::Fill::over (KitColours::surface(), fill)));
        g.setFont (InterfaceFonts::font (14.0f));
        const auto text = column == 1 ? names[row] : (column == 2 ? juce::String ("POSTDSPEQ") : juce::String (row % 3 == 0 ? "USER" : "FACTORY"));
        g.drawText (text, 9, 0, width - 18, height, juce::Justification::centredLeft, true);
    }
};

/** A small parameter tree with the language and the drive mode, for the settings card. */
struct PresetGalleryParameters
{
    // Static, because it runs in the initialiser of state, before the struct is fully built.
    static juce::AudioProcessorValueTreeState::ParameterLayout layout()
    {
        juce::AudioProcessorValueTreeState::ParameterLayout l;
        l.add (std::make_unique<juce::AudioParameterInt> (juce::ParameterID{ "current_language", 1 }, "Language", 0, 6, 0));
        // The last argument is an index into the choices, so the default is "Neutral".
        l.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID{ "factory_drive_mode", 1 }, "Factory Preset Drive", juce::StringArray{ "Baseline", "Neutral", "Personalized" }, 1));
        return l;
    }

    // Declared before state, which keeps a reference to it: members are built in this order and
    // destroyed in reverse, so the processor outlives its tree.
    BareProcessor owner;
    juce::AudioProcessorValueTreeState state{ owner, nullptr, "Parameters", layout() };
};

struct PresetDialogsGalleryPage : juce::Component
{
    explicit PresetDialogsGalleryPage (const GalleryOptions& options)
    {
        setSize (1550, 830);
        addAndMakeVisible (backdrop);
        backdrop.setBounds (getLocalBounds());
        // indexOf gives -1 for a language that is not in the list; jmax turns that into 0, the
        // first one.
        setCurrentLanguageIndex (parameters.state, juce::jmax (0, LocaleManager::getAvailableLanguages().indexOf (options.language)));

        save.selectPresetTypeById ("SIMPLE_L1");
        save.descriptionEditor.setText ("Brighter vocals for late sessions.", false);
        place (save, { 20, 20, 500, 400 });
        place (resave, { 540, 20, 520, 240 });
        place (remove, { 540, 280, 450, 250 });
        place (notice, { 1080, 20, 450, 230 });
        place (confirm, { 1080, 270, 450, 250 });
        // The same dialog class as confirm, 370 px wide instead of 450, to bring out its compact
        // layout.
        place (compactConfirm, { 1080, 540, 370, 250 });

        addAndMakeVisible (cardLayer);
        cardLayer.setBounds (20, 440, 440, 268);
        // The layer itself lets the mouse through, while the settings card inside it still
        // receives clicks.
        cardLayer.setInterceptsMouseClicks (false, true);
        cardLayer.addAndMakeVisible (settings);
        // Only the position is set; the card keeps the size it already has.
        settings.setTopLeftPosition (0, 0);

        // The table stores a bare pointer to model and does not own it, so model has to live at
        // least as long as the table.
        auto table = std::make_unique<juce::TableListBox> ("Presets", &model);
        table->getHeader().addColumn ("NAME", 1, 230);
        table->getHeader().addColumn ("TYPE", 2, 130);
        table->getHeader().addColumn ("SOURCE", 3, 120);
        // Marks NAME as the sorted column in the header. The model does not override
        // sortOrderChanged, so the rows stay in the order of names.
        table->getHeader().setSortColumnId (1, true);
        table->setRowHeight (26);
        // Row 2 is "Flat Reference"; it shows the highlight in place of its even stripe.
        table->selectRow (2);
        // Ownership passes to the card and the local pointer is null from here on, so all table
        // setup has to come before this line.
        tableCard.setTable (std::move (table));
        place (tableCard, { 540, 550, 520, 260 });
    }

    // Children added later are drawn on top, which is why the backdrop goes in before any dialog
    // is placed. Bounds are in page coordinates, and the dialogs' rectangles are chosen not to
    // overlap.
    void place (juce::Component& c, juce::Rectangle<int> bounds)
    {
        addAndMakeVisible (c);
        c.setBounds (bounds);
    }

    // Declaration order matters: parameters comes before settings, which is built from its tree,
    // and model before tableCard, which ends up owning the table that points at it. Destruction
    // runs in reverse, so the users go first.
    PresetGalleryBackdrop backdrop;
    PresetGalleryParameters parameters;
    PresetGalleryTableModel model;
    CustomPresetSaveDialog save{ LocaleManager::getInstance().translate ("presetdialog_save_title") };
    CustomPresetResaveDialog resave{ "Overwrite the POSTDSPEQ preset [Warm Studio]?\nThe saved settings are replaced." };
    CustomPresetDeleteDialog remove{ "Warm Studio" };
    CustomNoticeDialog notice{ "Preset saved", "\"Warm Studio\" was saved to your user presets." };
    CustomConfirmDialog confirm{ "Reset to factory defaults?", "Every setting returns to its default. Your presets are kept.", "RESET", "KEEP" };
    CustomConfirmDialog compactConfirm{ "Load preset?", "These sections change:\n- Input and output gain\n- Correction curve\n- Graph layout", "LOAD", "CANCEL" };
    juce::Component cardLayer;
    PresetSettingsComponent settings{ parameters.state };
    StylizedTableContainer tableCard;
};

struct PresetTypeMenuGalleryPage : juce::Component
{
    PresetTypeMenuGalleryPage()
    {
        // The dialog ends at y 420, which leaves 340 px of the page below it for the open list.
        setSize (760, 760);
        addAndMakeVisible (backdrop);
        backdrop.setBounds (getLocalBounds());
        addAndMakeVisible (save);
        save.setBounds (20, 20, 500, 400);
    }

    PresetGalleryBackdrop backdrop;
    CustomPresetSaveDialog save{ LocaleManager::getInstance().translate ("presetdialog_save_title") };
};

// The registration is a namespace-scope object, so it is constructed during static initialisation.
// The first lambda builds the page; the second receives that finished page, so the card's backdrop
// is refreshed once everything behind it has been laid out. The reference cast throws
// std::bad_cast for any other component type.
const GalleryPageRegistration presetDialogsPage (
    "preset-dialogs",
    GalleryPage{ [] (const GalleryOptions& options) -> std::unique_ptr<juce::Component>
                 { return std::make_unique<PresetDialogsGalleryPage> (options); },
                 [] (juce::Component& page)
                 { dynamic_cast<PresetDialogsGalleryPage&> (page).settings.refreshBackdrop(); } });

const GalleryPageRegistration presetTypeMenuPage (
    "preset-type-menu",
    GalleryPage{ [] (const GalleryOptions&) -> std::unique_ptr<juce::Component>
                 { return std::make_unique<PresetTypeMenuGalleryPage>(); },
                 [] (juce::Component& page)
                 {
                     auto& save = dynamic_cast<PresetTypeMenuGalleryPage&> (page).save;
                     // Set before the popup opens so that the list comes up with this entry
                     // already chosen. The 5 is an item id, not a position, and
                     // dontSendNotification keeps the change from being reported to listeners.
                     save.typeDropdown.setSelectedId (5, juce::dontSendNotification);
                     save.typeDropdown.showPopup();
                 } });
} // namespace
