// Gallery page "meters": the level-meter column (315 x 295) and row (80 px high) fed with steady
// synthetic levels (peaks -6 dBFS, RMS -12 dBFS, 3 dB of drive), the column's layout arrow on
// DRIVE, one lock on, and a window column whose peaks pass 0 dB to show the alert colour.

#include "GalleryPage.h"

#include "analysis/MeterContainerWithSliders.h"
#include "analysis/MeterRowWithSliders.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/DozEzoLookAndFeel.h"

namespace
{
// Lays out a meter column, a meter row and a second column in the window style, all reading levels
// that the page writes into the processor's display record. No audio is processed: the levels are
// published once, before the meters are built. A timer then refreshes the first column and the
// row, while the second column looks after itself.
constexpr int metersPageWidth = 1000;
constexpr int metersPageHeight = 460;

void publishLevels (MeteringDisplayBlock& block, float peak, float rms, float reduction)
{
    // With peak -6, RMS -12 and reduction 3 this gives -6, -6.4, -12, -12.6, -5.2, -6, -11, -12,
    // 3, 3.5, 1.8 and 2.1. The loop below indexes it up to numValues, so the list must have at
    // least that many entries.
    const float values[] = { peak, peak - 0.4f, rms, rms - 0.6f, peak + 0.8f, peak, rms + 1.0f, rms, reduction, reduction + 0.5f, reduction * 0.6f, reduction * 0.7f };
    for (int v = 0; v < MeteringDisplayBlock::numValues; ++v)
        block.values[(size_t) v].store (values[v]);
    // Set last, so a reader that sees the flag finds the values already stored.
    block.ready.store (true);
}

struct MetersPage : juce::Component, private juce::Timer
{
    explicit MetersPage (const GalleryOptions& options)
    {
        setLookAndFeel (&lookAndFeel);
        auto& parameters = processor.apvts;
        setCurrentLanguageIndex (parameters, LocaleManager::getAvailableLanguages().indexOf (options.language));
        for (const auto& [id, value] : { std::pair{ "input", -3.5f }, std::pair{ "output", 1.2f }, std::pair{ "drive", 3.0f }, std::pair{ "output_lock", 1.0f } })
        {
            auto* p = parameters.getParameter (id);
            // The host call takes a value from 0 to 1, so the plain values in the list are
            // converted through each parameter's own range.
            p->setValueNotifyingHost (p->convertTo0to1 (value));
        }

        auto* record = processor.visualizationHub->getDisplayRecordPointer();
        publishLevels (record->meteringB, -6.0f, -12.0f, 3.0f);
        // A peak of 0.5 makes the first two entries 0.5 and 0.1, both above 0 dB.
        publishLevels (record->meteringC, 0.5f, -3.0f, 0.0f);

        column = std::make_unique<MeterContainerWithSliders> ("", processor, parameters, nullptr, MeterContainerWithSliders::Source::editor);
        column->setLayoutToggleCallback ([] {});
        row = std::make_unique<MeterRowWithSliders> ("", processor, parameters, nullptr, MeterRowWithSliders::Source::editor);
        alertColumn = std::make_unique<MeterContainerWithSliders> ("METERS", processor, parameters, nullptr, MeterContainerWithSliders::Source::window);
        for (auto* c : { static_cast<juce::Component*> (column.get()), static_cast<juce::Component*> (row.get()), static_cast<juce::Component*> (alertColumn.get()) })
            addAndMakeVisible (c);

        // Must follow the creation of all three meters, because setSize calls resized(), which
        // dereferences them.
        setSize (metersPageWidth, metersPageHeight);
        startTimer (MeterContainerWithSliders::refreshIntervalMs);
    }

    ~MetersPage() override
    {
        stopTimer();
        // The look-and-feel is a member and dies before the Component base, which must not keep a
        // pointer to it.
        setLookAndFeel (nullptr);
    }

    void timerCallback() override
    {
        // The editor drives its column and row; the window column runs its own timer.
        column->refreshMeters();
        row->refreshMeters();
    }

    void paint (juce::Graphics& g) override { g.fillAll (Palette::get (Palette::background)); }

    void resized() override
    {
        column->setBounds (20, 20, 315, 295);
        alertColumn->setBounds (375, 10, 335, 315);
        // 912 px wide, so the row ends at x = 932 and y = 430, inside the 1000 x 460 page.
        row->setBounds (20, 350, 3 * 300 + 12, 80);
    }

    DozEzoLookAndFeel lookAndFeel;
    OVELLimiterAudioProcessor processor;
    std::unique_ptr<MeterContainerWithSliders> column, alertColumn;
    std::unique_ptr<MeterRowWithSliders> row;
};

const GalleryPageRegistration metersPage ("meters", [] (const GalleryOptions& options)
                                          { return std::make_unique<MetersPage> (options); });
} // namespace
